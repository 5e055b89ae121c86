// Where the wizard's screenshot tests put their pictures (screenshots/ in
// the build tree), and whether one was really written.
#pragma once

#include <filesystem>
#include <string>

namespace wizard_test {

inline std::string ShotPath(const std::string& name) {
  std::filesystem::create_directories(LEX_WIZARD_SCREENSHOT_DIR);
  return std::string(LEX_WIZARD_SCREENSHOT_DIR) + "/" + name;
}

inline bool Written(const std::string& path) {
  std::error_code error;
  return std::filesystem::file_size(path, error) > 100 && !error;
}

}  // namespace wizard_test
