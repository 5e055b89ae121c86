/*
 * Derives the next disk's folder from the text of the current one alone, without looking whether
 * that folder exists.
 */
#include "setup/engine/disk_folders.h"

#include "platform/text/ansi.h"
#include "setup/engine/install_locations.h"
#include "setup/engine/run_context.h"

namespace {

constexpr std::size_t kTailLength = 6;  // "DISKn\"

}  // namespace

bool NextDiskFolder(const std::string& sourceDir, std::uint16_t disk, std::string& next) {
  if (sourceDir.size() < kTailLength) return false;
  const std::string tail = platform::AnsiToUpper(sourceDir.substr(sourceDir.size() - kTailLength));
  if (tail.compare(0, 4, "DISK") != 0) return false;
  if (disk > 9) return false;
  if (tail[4] - '0' + 1 != disk) return false;  // not the folder of the disk before
  next = sourceDir.substr(0, sourceDir.size() - kTailLength) + "DISK" +
         static_cast<char>('0' + disk) + "\\";
  return true;
}

bool TryNextDiskFolder(RunContext& run, std::uint16_t disk) {
  std::string source;
  GetSourceDir(run, source);
  std::string next;
  if (!NextDiskFolder(source, disk, next)) return false;
  run.m_strSourceDir = next;
  return true;
}
