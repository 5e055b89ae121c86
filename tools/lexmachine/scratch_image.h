// For tests: a machine image made by InitMachine in a fresh temporary folder,
// current while the object lives, removed with everything in it afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/machine/machine_image.h"
#include "platform/registry/registry.h"
#include "tools/lexmachine/machine_init.h"

namespace lexmachine {

// Creates a temporary folder, initialises a machine image in its subfolder and keeps the outcome
// for the test to inspect. The destructor unsets the current image, flushes the registry cache and
// then deletes the folder; the error_code overload keeps a failed deletion from throwing there.
// Copying is disabled because two owners would delete the same folder. Since the destructor clears
// the current image for the whole process, let one object end before the next begins. The file
// helpers create parent folders as needed and work in binary, and reading a file that cannot be
// opened gives an empty string.
class ScratchImage {
 public:
  explicit ScratchImage(const MachineInitOptions& options = MachineInitOptions()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "lexmachine-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) folder_ = pattern;
    platform::RegistryFlushCache();
    outcome_ = InitMachine(Root(), options);
  }
  ~ScratchImage() {
    platform::MachineImage::SetCurrent(std::nullopt);
    platform::RegistryFlushCache();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  ScratchImage(const ScratchImage&) = delete;
  ScratchImage& operator=(const ScratchImage&) = delete;

  // The temporary folder; the image is its subfolder "m".
  const std::filesystem::path& Folder() const { return folder_; }
  std::string Root() const { return (folder_ / "m").string(); }
  const Outcome& InitOutcome() const { return outcome_; }

  std::filesystem::path MakeFolder(const std::string& relative) const {
    std::filesystem::create_directories(folder_ / relative);
    return folder_ / relative;
  }
  void WriteFile(const std::filesystem::path& path, const std::string& bytes) const {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

 private:
  std::filesystem::path folder_;
  Outcome outcome_;
};

}  // namespace lexmachine
