// How much room a kit file entry needs at its destination, and whether it is
// there already.
#include "platform/files/file.h"
#include "setup/engine/file_entry.h"
#include "setup/kit/path_text.h"
#include "setup/kit/setup_file.h"

std::uint32_t EntrySpaceNeeded(const CSetupFile& entry, bool full) {
  const std::uint32_t size = entry.GetSize();
  std::uint64_t existing = 0;
  if (!full) {
    std::string dest;
    entry.GetDestPath(dest);
    platform::File file;
    if (file.Open(dest, platform::FileMode::Read)) existing = file.GetLength();
  }
  return existing < size ? static_cast<std::uint32_t>(size - existing) : 0;
}

// Shared engine libraries never count: another product may have put them
// there.
bool IsEntryPresent(const CSetupFile& entry) {
  std::string dest;
  entry.GetDestPath(dest);
  if (PathExtension(dest) == ".DLL") return false;
  platform::File file;
  return file.Open(dest, platform::FileMode::Read);
}
