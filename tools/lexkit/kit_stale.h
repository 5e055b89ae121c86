// Rebuilding a kit into a folder that holds an older build: the files of
// that build (its SETUP.KIT and the files its entries name) that the new
// build does not write (a payload that was renamed or dropped, the flat
// files of a one-disk build now laid out as DISK1 ... DISKn) would stay on
// the medium, and an installation or `lexkit verify` would meet them.
// `lexkit build` refuses such a folder unless --force, which removes them.
// Files no kit there names are never touched: OUTDIR may be a folder that
// holds other things.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/lexkit/kit_plan.h"

namespace lexkit {

// Every file of an older build below `root` that writing `plan` there would
// not write, sorted.
std::vector<std::filesystem::path> StaleFiles(const KitPlan& plan, const std::filesystem::path& root);

// Removes `files`, then the folders below `root` they leave empty. False,
// with `error` naming the first file that could not be removed.
bool RemoveStaleFiles(const std::vector<std::filesystem::path>& files, const std::filesystem::path& root,
                      std::string& error);

}  // namespace lexkit
