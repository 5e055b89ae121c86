// For tests of what is started through Wine: a shell script called "wine" in
// a fresh folder that alone makes up PATH while the object lives. Each run
// records its arguments and WINEPREFIX, one per line, in a file of that
// folder (written whole, then renamed, so a reader never sees half of it).
//
//   platform::testing::StandInWine wine;
//   ... code that calls WinExec ...
//   std::vector<std::string> lines = wine.WaitForRecord();
//   // {"WINEPREFIX=/tmp/...", "ARG=C:\\Office\\winword.exe", "ARG=C:\\Office\\danish.doc"}
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace platform::testing {

class StandInWine {
 public:
  // `executable` false leaves the script without its execute permission, so
  // it is not a program PATH can find.
  explicit StandInWine(bool executable = true) {
    std::string pattern = (std::filesystem::temp_directory_path() / "lex-wine-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) folder_ = pattern;
    record_ = folder_ / "record.txt";
    const std::filesystem::path script = folder_ / "wine";
    std::ofstream(script) << "#!/bin/sh\n"
                          << "{\n"
                          << "  printf 'WINEPREFIX=%s\\n' \"$WINEPREFIX\"\n"
                          << "  for a in \"$@\"; do printf 'ARG=%s\\n' \"$a\"; done\n"
                          << "} > '" << record_.string() << ".part'\n"
                          << "exec /bin/mv '" << record_.string() << ".part' '" << record_.string() << "'\n";
    chmod(script.c_str(), executable ? 0755 : 0644);
    if (const char* path = std::getenv("PATH")) savedPath_ = path;
    setenv("PATH", folder_.c_str(), 1);
  }
  ~StandInWine() {
    if (savedPath_) {
      setenv("PATH", savedPath_->c_str(), 1);
    } else {
      unsetenv("PATH");
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  StandInWine(const StandInWine&) = delete;
  StandInWine& operator=(const StandInWine&) = delete;

  const std::filesystem::path& Folder() const { return folder_; }
  bool WasRun() const { return std::filesystem::exists(record_); }

  // The record's lines once the started script has written it; empty when
  // it has not after a generous wait (the script runs detached).
  std::vector<std::string> WaitForRecord() const {
    for (int tries = 0; tries < 3000 && !WasRun(); ++tries) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::vector<std::string> lines;
    std::ifstream in(record_);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

 private:
  std::filesystem::path folder_;
  std::filesystem::path record_;
  std::optional<std::string> savedPath_;
};

}  // namespace platform::testing
