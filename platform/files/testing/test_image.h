// A real, temporary machine image for tests: a folder in Wine's prefix layout
// with drive_c/, dosdevices/c: -> ../drive_c, z: -> /, a share
// dosdevices/unc/server/share/, and minimal system.reg and user.reg hives.
// It is made current for the process while the object lives and removed
// afterwards.
//
//   platform::testing::TestImage image;           // made current
//   image.WriteFile("drive_c/Setup.kit", bytes);  // paths relative to the root
//   image.AddDrive('d', "../cd", "cdrom");        // link and drive type
//   image.SetUserValue("Software\\Wine", "Version", "win95");
#pragma once

#include <string>

namespace platform::testing {

class TestImage {
 public:
  // Empty hives unless the text of their keys is given (it is written after
  // the hive's header; e.g. "[Software\\\\Wine\\\\Drives]\n\"d:\"=\"cdrom\"\n").
  explicit TestImage(const std::string& systemKeys = "", const std::string& userKeys = "");
  ~TestImage();
  TestImage(const TestImage&) = delete;
  TestImage& operator=(const TestImage&) = delete;

  const std::string& Root() const { return root_; }
  // Root() + "/" + relative.
  std::string Path(const std::string& relative) const;

  // Creates a file (and its folders) below the root.
  void WriteFile(const std::string& relative, const std::string& contents = "") const;
  void MakeFolder(const std::string& relative) const;
  std::string ReadFile(const std::string& relative) const;
  bool Exists(const std::string& relative) const;

  // dosdevices/<letter>: -> target; with a type, also the drive type value
  // in the system hive (written through the registry layer).
  void AddDrive(char letter, const std::string& target, const std::string& typeName = "") const;

  // Sets a REG_SZ value through the registry layer (keys are created).
  void SetUserValue(const std::string& key, const std::string& name, const std::string& value) const;
  void SetSystemValue(const std::string& key, const std::string& name,
                      const std::string& value) const;

  // Makes this image current again (after a test replaced it).
  void MakeCurrent() const;

 private:
  std::string root_;
};

}  // namespace platform::testing
