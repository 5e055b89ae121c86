// What the wizard's tests share: the program's resources, an application
// object whose exit confirmation can be scripted, a frame window to hold the
// pages, and a page made from any template.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "platform/res/module.h"
#include "platform/ui/test_driver.h"
#include "platform/ui/ui_test_environment.h"
#include "platform/ui/window_styles.h"
#include "resources/embedded_resources.h"
#include "setup/wizard/setup_dlg.h"
#include "setup/wizard/setup_frame.h"
#include "setup/wizard/setup_wizard_app.h"

namespace wizard_test {

class TestApp : public CSetupWizardApp {
 public:
  // When set, ConfirmExit answers this without showing the box.
  std::optional<bool> scriptedAnswer;
  int confirmCalls = 0;
  int finishCalls = 0;
  std::uint32_t runningApps = 0;  // what the running-application scan finds

  bool ConfirmExit() override {
    ++confirmCalls;
    return scriptedAnswer ? *scriptedAnswer : CSetupWizardApp::ConfirmExit();
  }
  void Finish() override {
    ++finishCalls;
    CSetupWizardApp::Finish();
  }
  std::uint32_t RunningAppsMask() override { return runningApps; }
};

inline TestApp& App() {
  static TestApp* app = new TestApp;  // lives as long as the test program
  return *app;
}

// A wizard page of any template; it tells its test when it is deleted.
class TestPage : public CSetupDlg {
 public:
  TestPage(std::uint16_t id, bool* deleted = nullptr) : CSetupDlg(id), deleted_(deleted) { Create(id, nullptr); }
  ~TestPage() override {
    if (deleted_) *deleted_ = true;
  }
  void InitControls() override { ++initCalls; }
  void OnIdleWork() override { ++idleWork; }
  int initCalls = 0;
  int idleWork = 0;

 private:
  bool* deleted_;
};

// Each test starts with the program's resources, a fresh wizard state and a
// frame window 800 x 600 as the main window.
class WizardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::test_driver::EnsureApplication();
    auto res = resources::LexinstallResourceData();
    ASSERT_TRUE(platform::SetProgramResources(res.data(), res.size()));
    platform::SetResourceSource(platform::ProgramModule());
    TestApp& app = App();
    app.scriptedAnswer.reset();
    app.confirmCalls = app.finishCalls = 0;
    app.runningApps = 0;
    app.m_bDefaultLanguageStep = app.m_bRemoving = app.m_bPollDialog = false;
    app.m_strProductName = "Spanish Proofing Tools";
    app.SetCurrentDialog(nullptr);
    frame = std::make_unique<CSetupFrame>();
    platform::Rect area{0, 0, 800, 600};
    ASSERT_TRUE(frame->Create("Proofing Tools Setup", platform::WS_OVERLAPPEDWINDOW | platform::WS_VISIBLE, &area));
    app.m_pMainWnd = frame.get();
  }

  void TearDown() override {
    TestApp& app = App();
    delete app.GetCurrentDialog();  // a page left on screen
    app.SetCurrentDialog(nullptr);
    frame.reset();
    app.m_pMainWnd = nullptr;
    platform::test_driver::ProcessEvents();
  }

  std::unique_ptr<CSetupFrame> frame;
};

}  // namespace wizard_test
