// The Windows machine the programs work on: a folder in Wine's prefix layout
// (drive_c/, dosdevices/ with its drive links and unc/, the registry hives
// system.reg and user.reg). Every platform layer finds its files through the
// image that is current for the process.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

class MachineImage {
 public:
  // Opens the image at `root` (a host folder). Fails, with a message naming
  // the folder in `error`, when the folder is missing or is not an image
  // (no dosdevices/ or no system.reg).
  static std::optional<MachineImage> Open(const std::string& root, std::string& error);

  // Which folder a program uses: `--machine DIR` when given, else the
  // environment's WINEPREFIX, else ~/.wine.
  static std::string ChooseRoot(const std::optional<std::string>& machineOption);

  // The image every platform call of this process works on; null until one is
  // made current. Tests make their own temporary image current. Making an
  // image current also chooses the ANSI code page (platform/text/code_page.h)
  // from the locale; no image means Windows-1252.
  static const MachineImage* Current();
  static void SetCurrent(std::optional<MachineImage> image);
  // Moves whenever an image is made current (or none): while it stands
  // still, Current() gives the same image, so a caller that asks often can
  // keep what it found (the registry asks at every change).
  static std::uint64_t CurrentGeneration();

  const std::string& Root() const { return root_; }           // host path, no trailing slash
  std::string DosDevices() const { return root_ + "/dosdevices"; }
  std::string SystemHive() const { return root_ + "/system.reg"; }  // HKEY_LOCAL_MACHINE
  std::string UserHive() const { return root_ + "/user.reg"; }      // HKEY_CURRENT_USER

 private:
  explicit MachineImage(std::string root) : root_(std::move(root)) {}
  std::string root_;
};

}  // namespace platform
