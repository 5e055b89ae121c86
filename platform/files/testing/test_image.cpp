/*
 * Builds a small machine image on disk and opens it as the process's current one. The constructor
 * lays out folders, drive links and hive files under a fresh root_, then calls MakeCurrent, which
 * also resets the current directory. File helpers work on host paths below root_, while the value
 * setters go through the registry layer. Set-up failures are thrown as exceptions; the destructor
 * ignores errors when it removes the folder.
 */
#include "platform/files/testing/test_image.h"

#include <stdlib.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/files/current_directory.h"
#include "platform/files/drives.h"
#include "platform/files/registry_text.h"
#include "platform/machine/machine_image.h"

namespace platform::testing {

namespace fs = std::filesystem;

namespace {

// A failed open leaves the stream in a failed state, so the single check after the insertion
// covers it too.
void WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) throw std::runtime_error("cannot write " + path);
}

// Keys are set off from the header by a blank line, and a missing final newline is added, so
// callers may leave it out.
std::string HiveText(const char* relativeTo, const std::string& keys) {
  std::string text = "WINE REGISTRY Version 2\n;; All keys relative to ";
  text += relativeTo;
  text += "\n\n#arch=win32\n";
  if (!keys.empty()) text += "\n" + keys;
  if (!text.empty() && text.back() != '\n') text += '\n';
  return text;
}

}  // namespace

// Test set-up throws: a fixture that cannot be built should stop the test
// loudly, and no layer boundary is crossed.
TestImage::TestImage(const std::string& systemKeys, const std::string& userKeys) {
  std::string pattern = (fs::temp_directory_path() / "lex-image-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  root_ = pattern;
  fs::create_directories(root_ + "/drive_c/windows/system32");
  fs::create_directories(root_ + "/dosdevices/unc/server/share");
  // A relative link target is resolved from the folder holding the link, so this one means
  // root_/drive_c and does not depend on the process's working folder.
  fs::create_symlink("../drive_c", root_ + "/dosdevices/c:");
  fs::create_symlink("/", root_ + "/dosdevices/z:");
  WriteText(root_ + "/system.reg", HiveText("\\\\Machine", systemKeys));
  WriteText(root_ + "/user.reg", HiveText("\\\\User\\\\S-1-5-21-0-0-0-1000", userKeys));
  MakeCurrent();
}

TestImage::~TestImage() {
  const MachineImage* current = MachineImage::Current();
  // A test may have made another image current since; that one is left in place, and only an image
  // with this root is cleared.
  if (current != nullptr && current->Root() == root_) MachineImage::SetCurrent(std::nullopt);
  ResetCurrentDirectory();
  std::error_code ignored;
  fs::remove_all(root_, ignored);
}

// Opens the image anew from root_ on each call, and replaces the current one only after the
// opening succeeded.
void TestImage::MakeCurrent() const {
  std::string error;
  auto image = MachineImage::Open(root_, error);
  if (!image) throw std::runtime_error(error);
  MachineImage::SetCurrent(std::move(image));
  ResetCurrentDirectory();
}

std::string TestImage::Path(const std::string& relative) const { return root_ + "/" + relative; }

void TestImage::WriteFile(const std::string& relative, const std::string& contents) const {
  const fs::path path = Path(relative);
  fs::create_directories(path.parent_path());
  WriteText(path.string(), contents);
}

void TestImage::MakeFolder(const std::string& relative) const { fs::create_directories(Path(relative)); }

std::string TestImage::ReadFile(const std::string& relative) const {
  std::ifstream in(Path(relative), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool TestImage::Exists(const std::string& relative) const {
  std::error_code ignored;
  // symlink_status looks at the link itself, so a drive link whose target is missing still counts
  // as existing. A status that cannot be read counts as absent.
  return fs::exists(fs::symlink_status(Path(relative), ignored));
}

void TestImage::AddDrive(char letter, const std::string& target, const std::string& typeName) const {
  const std::string link = Path(std::string("dosdevices/") + static_cast<char>(std::tolower(letter)) + ":");
  std::error_code ignored;
  // create_symlink fails on a name already taken, so an earlier link goes first, such as the c:
  // made by the constructor. Having none to remove is no error.
  fs::remove(link, ignored);
  fs::create_symlink(target, link);
  if (!typeName.empty() && SetDriveTypeName(letter, typeName) != ERROR_SUCCESS) {
    throw std::runtime_error("cannot type drive " + std::string(1, letter));
  }
}

void TestImage::SetUserValue(const std::string& key, const std::string& name,
                             const std::string& value) const {
  if (WriteRegistryString(HKEY_CURRENT_USER, key, name, value) != ERROR_SUCCESS) {
    throw std::runtime_error("cannot set HKCU\\" + key + " " + name);
  }
}

void TestImage::SetSystemValue(const std::string& key, const std::string& name,
                               const std::string& value) const {
  if (WriteRegistryString(HKEY_LOCAL_MACHINE, key, name, value) != ERROR_SUCCESS) {
    throw std::runtime_error("cannot set HKLM\\" + key + " " + name);
  }
}

}  // namespace platform::testing
