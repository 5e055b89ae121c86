// A temporary machine image with a run context of its own, for the
// engine's tests: the source folder C:\SETUP\, the shared proofing folder
// C:\Common\Zivuduvad Shared\Proof\ (from CommonFilesDir) and the Zezivi
// folder C:\Zezivi\ (from BinDirPath), and no registered tools.
#pragma once

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "platform/files/testing/test_image.h"
#include "setup/engine/engine_services.h"
#include "setup/engine/run_context.h"
#include "setup/kit/setup_kit.h"
#include "setup/kit/setup_status.h"

class EngineTest : public ::testing::Test {
 protected:
  static constexpr const char* kToolDir = "C:\\Common\\Zivuduvad Shared\\Proof\\";
  static constexpr const char* kToolHost = "drive_c/Common/Zivuduvad Shared/Proof/";
  static constexpr const char* kWordDir = "C:\\Zezivi\\";

  EngineTest() {
    // The selector's shortcut also writes a desktop entry; keep it in the image.
    setenv("XDG_DATA_HOME", image_.Path("xdg").c_str(), 1);
    run_.m_inventory = {};
    run_.m_pKit = &kit_;
    kit_.SetEntryServices(&services_);
    run_.m_strSourceDir = "C:\\SETUP";
    run_.m_strAdminDir = "C:\\ZezivPROOF";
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

  // A file entry serving the test's run.
  CSetupFile Entry(const std::string& name, const std::string& destination, std::uint32_t size,
                   std::uint32_t aux, std::uint16_t disk) const {
    CSetupFile entry(name, destination, size, aux, disk);
    entry.SetEntryServices(&services_);
    return entry;
  }
  CSetupFile Entry() const { return Entry("", "", 0, 0, 0); }

  platform::testing::TestImage image_;
  RunContext run_;
  EngineServices services_{run_};
  CSetupKit kit_;  // the run's kit
  CSetupStatus status_;
};
