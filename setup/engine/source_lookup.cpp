#include "setup/engine/source_lookup.h"

#include "platform/lz/host_file.h"
#include "setup/engine/folder_name_index.h"

bool FindHostSourceFolder(const std::string& windowsFolder, std::string& hostFolder) {
  return FolderNameIndex::Sources().HostFolderOf(windowsFolder, hostFolder);
}

bool FindHostSource(const std::string& source, std::string& hostPath, std::string* foundAs) {
  const std::size_t slash = source.find_last_of("\\/");
  if (slash == std::string::npos || slash + 1 == source.size()) return false;
  const std::string folder = source.substr(0, slash + 1);
  const std::string name = source.substr(slash + 1);
  std::string hostFolder;
  std::string onDisk;
  FolderNameIndex& sources = FolderNameIndex::Sources();
  if (!sources.Locate(folder, name, hostFolder, onDisk)) return false;
  bool compressed = false;
  if (onDisk.empty()) {
    onDisk = sources.Find(hostFolder, platform::CompressedFileName(name));
    compressed = true;
  }
  if (onDisk.empty()) return false;
  hostPath = hostFolder + "/" + onDisk;
  if (foundAs != nullptr) *foundAs = compressed ? platform::CompressedFileName(source) : source;
  return true;
}
