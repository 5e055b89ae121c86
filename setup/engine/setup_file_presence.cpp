// How much room a kit file entry needs at its destination, and whether it is
// there already.
#include "platform/files/file.h"
#include "setup/engine/path_text.h"
#include "setup/kit/setup_file.h"

std::uint32_t CSetupFile::SpaceNeeded(bool full) const {
  std::uint64_t existing = 0;
  if (!full) {
    std::string dest;
    GetDestPath(dest);
    platform::File file;
    if (file.Open(dest, platform::FileMode::Read)) existing = file.GetLength();
  }
  return existing < m_dwSize ? static_cast<std::uint32_t>(m_dwSize - existing) : 0;
}

// Shared engine libraries never count: another product may have put them
// there.
bool CSetupFile::IsPresent() const {
  std::string dest;
  GetDestPath(dest);
  if (PathExtension(dest) == ".DLL") return false;
  platform::File file;
  return file.Open(dest, platform::FileMode::Read);
}
