// Opens a built kit for the tools that read one back: the kit file is at the
// top of the folder named or in its DISK1.
#pragma once

#include <filesystem>
#include <string>

#include "setup/kit/setup_kit.h"

namespace lexkit {

// Finds the kit file below `kitDir` and loads it into `kit`; false with
// `error` set when there is none or it cannot be read.
bool OpenKitMedium(const std::filesystem::path& kitDir, CSetupKit& kit, std::filesystem::path& kitFile,
                   std::string& error);

}  // namespace lexkit
