// A kit laid out as a real medium: each disk is a folder holding the files
// stored on it, and disk 1 holds SETUP.KIT. A one-disk kit is the output
// folder itself; a kit of several disks is the sibling folders DISK1 ...
// DISKn below it, the layout the setup program moves through on its own.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "tools/lexkit/kit_plan.h"

namespace lexkit {

// The folder of disk `disk` (1-based) of a kit with `diskCount` disks below `root`.
std::filesystem::path DiskFolder(const std::filesystem::path& root, std::size_t diskCount,
                                 std::size_t disk);

// Writes every planned entry's stored file into its disk's folder (copied, or
// SZDD-compressed when the plan says so) and the kit file into disk 1,
// creating the folders. Files already there under other names are left alone.
// Fails with one line naming the file that could not be written.
bool WriteKitMedium(const KitPlan& plan, const std::filesystem::path& root, std::string& error);

}  // namespace lexkit
