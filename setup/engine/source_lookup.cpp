#include "setup/engine/source_lookup.h"

#include "platform/lz/host_file.h"

bool FindHostSourceFolder(const std::string& windowsFolder, std::string& hostFolder) {
  return FolderNameIndex::Sources().HostFolderOf(windowsFolder, hostFolder);
}

bool LocateHostSource(const std::string& source, LocatedName& found, std::string* foundAs) {
  std::size_t slash = source.size();
  while (slash > 0 && source[slash - 1] != '\\' && source[slash - 1] != '/') --slash;
  if (slash == 0 || slash == source.size()) return false;
  --slash;  // at the separator
  const std::string folder = source.substr(0, slash + 1);
  const std::string name = source.substr(slash + 1);
  FolderNameIndex& sources = FolderNameIndex::Sources();
  if (!sources.Locate(folder, name, found)) return false;
  bool compressed = false;
  if (found.onDisk.empty()) {
    sources.FindIn(*found.folder, platform::CompressedFileName(name), found);
    compressed = true;
  }
  if (found.onDisk.empty()) return false;
  if (foundAs != nullptr) *foundAs = compressed ? platform::CompressedFileName(source) : source;
  return true;
}

bool FindHostSource(const std::string& source, std::string& hostPath, std::string* foundAs) {
  LocatedName found;
  if (!LocateHostSource(source, found, foundAs)) return false;
  hostPath = found.folder->Host() + "/" + found.onDisk;
  return true;
}
