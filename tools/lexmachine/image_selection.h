// Which machine image a command works on: `--machine DIR`, else the
// environment's WINEPREFIX, else ~/.wine.
#pragma once

#include <optional>
#include <string>

namespace lexmachine {

// Opens the chosen image and makes it current. False, with a message naming
// the folder in `error`, when it is missing or not a machine image.
bool UseChosenImage(const std::optional<std::string>& machineOption, std::string& error);

}  // namespace lexmachine
