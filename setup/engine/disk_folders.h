// Source disks copied to a hard disk or a server lie in sibling folders
// DISK1 ... DISK9. When a file of disk d is missing from ...\DISK<d-1>\, the
// run moves on to ...\DISK<d>\ by itself instead of asking for the disk.
#pragma once

#include <cstdint>
#include <string>

struct RunContext;

// The folder of disk `disk` beside `sourceDir` (which ends with a backslash)
// when `sourceDir` is the folder of disk `disk` - 1; false otherwise (not a
// DISKn folder, another digit, or a disk beyond 9).
bool NextDiskFolder(const std::string& sourceDir, std::uint16_t disk, std::string& next);

// NextDiskFolder on the run's source folder, which it replaces on success.
bool TryNextDiskFolder(RunContext& run, std::uint16_t disk);
