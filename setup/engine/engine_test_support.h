// A temporary machine image with an application state made current, for the
// engine's tests: the source folder C:\SETUP\, the shared proofing folder
// C:\Common\Zivuduvad Shared\Proof\ (from CommonFilesDir) and the Zezivi
// folder C:\Zezivi\ (from BinDirPath), and no registered tools.
#pragma once

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "platform/files/testing/test_image.h"
#include "setup/app/setup_app_state.h"
#include "setup/engine/installed_tools.h"
#include "setup/engine/setup_status.h"

class EngineTest : public ::testing::Test {
 protected:
  static constexpr const char* kToolDir = "C:\\Common\\Zivuduvad Shared\\Proof\\";
  static constexpr const char* kToolHost = "drive_c/Common/Zivuduvad Shared/Proof/";
  static constexpr const char* kWordDir = "C:\\Zezivi\\";

  EngineTest() {
    // The selector's shortcut also writes a desktop entry; keep it in the image.
    setenv("XDG_DATA_HOME", image_.Path("xdg").c_str(), 1);
    SetCurrentSetupApp(&app_);
    SetInstalledToolInventory({});
    app_.m_strSourceDir = "C:\\SETUP";
    app_.m_strAdminDir = "C:\\ZezivPROOF";
    image_.SetSystemValue("SOFTWARE\\Zivuduvad\\Windows\\CurrentVersion", "CommonFilesDir",
                          "C:\\Common");
    image_.SetSystemValue("Software\\Zivuduvad\\Zezivi\\8.0", "BinDirPath", "C:\\Zezivi");
    image_.MakeFolder("drive_c/Zezivi");
    image_.MakeFolder("drive_c/SETUP");
    image_.SetUserValue("SOFTWARE\\Zivuduvad\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
                        "Programs", "C:\\windows\\Start Menu\\Programs");
    image_.MakeFolder("drive_c/windows/Start Menu/Programs/Accessories");
    status_.Reset(true);
    status_.m_nState = stateRunning;
  }
  ~EngineTest() override {
    SetCurrentSetupApp(nullptr);
    SetInstalledToolInventory({});
    unsetenv("XDG_DATA_HOME");
  }

  void WriteSource(const std::string& name, const std::string& contents) const {
    image_.WriteFile("drive_c/SETUP/" + name, contents);
  }
  std::string ToolFile(const std::string& name) const { return image_.ReadFile(kToolHost + name); }
  bool ToolFileExists(const std::string& name) const { return image_.Exists(kToolHost + name); }
  void WriteToolFile(const std::string& name, const std::string& contents) const {
    image_.WriteFile(kToolHost + name, contents);
  }

  platform::testing::TestImage image_;
  CSetupAppState app_;
  CSetupStatus status_;
};
