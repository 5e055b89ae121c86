/*
 * Turns the user's choice of folder into the current machine image, which the commands then work
 * on.
 */
#include "tools/lexmachine/image_selection.h"

#include <cstdlib>

#include "platform/machine/machine_image.h"

namespace lexmachine {

bool UseChosenImage(const std::optional<std::string>& machineOption, std::string& error) {
  const std::string root = platform::MachineImage::ChooseRoot(machineOption);
  auto image = platform::MachineImage::Open(root, error);
  if (!image) {
    // Without the option the user never typed the folder named in the error, so the message adds
    // where it came from.
    if (!machineOption) error += " (chosen from " + std::string(std::getenv("WINEPREFIX") ? "WINEPREFIX" : "~/.wine") +
                                 "; give --machine DIR or make one with lexmachine init DIR)";
    return false;
  }
  platform::MachineImage::SetCurrent(std::move(image));
  return true;
}

}  // namespace lexmachine
