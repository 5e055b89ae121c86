// lexwizard-demo: opens the setup frame maximised and, as asked, a message
// box, the About box or the interruption dialog over it. With --screenshot
// it saves what is shown as a PNG and exits; otherwise it runs until the
// frame is closed (a message box's answer is printed first).
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include "platform/res/module.h"
#include "platform/ui/test_driver.h"
#include "platform/ui/window_styles.h"
#include "platform/win_types.h"
#include "resources/embedded_resources.h"
#include "resources/resource_ids.h"
#include "setup/wizard/about_dlg.h"
#include "setup/wizard/demo/demo_options.h"
#include "setup/wizard/message_dlg.h"
#include "setup/wizard/setup_end_dlg.h"
#include "setup/wizard/setup_frame.h"
#include "setup/wizard/setup_wizard_app.h"

namespace {

// The frame with a top-level box drawn where it stands over it.
bool SaveComposite(platform::Window& frame, platform::Window* box, const std::string& path) {
  QWidget* frameWidget = frame.GetSafeHwnd();
  if (frameWidget == nullptr) return false;
  // Lets pending layout and painting finish, so that the picture shows the final state.
  platform::test_driver::ProcessEvents();
  QPixmap picture = frameWidget->grab();
  // Grabbing the frame leaves out other top-level windows, so the box is grabbed separately and
  // painted on. Its corner goes to screen coordinates and then to the frame's: with the frame's
  // corner at (100, 50) and the box at (300, 200), it is drawn at (200, 150).
  if (box != nullptr && box->GetSafeHwnd() != nullptr) {
    QWidget* boxWidget = box->GetSafeHwnd();
    QPainter painter(&picture);
    painter.drawPixmap(frameWidget->mapFromGlobal(boxWidget->mapToGlobal(QPoint(0, 0))), boxWidget->grab());
  }
  return picture.save(QString::fromStdString(path), "PNG");
}

class DemoApp : public CSetupWizardApp {
 public:
  explicit DemoApp(DemoOptions options) : options_(std::move(options)) {}
  ~DemoApp() override {
    if (module_ != nullptr) platform::FreeLibrary(module_);
  }

  // Sets up resources, module and frame in that order, then shows one thing: a message box wins
  // over the About box, and either wins over the interruption dialog. True leaves the frame open
  // for the user; false means that the work is done or has failed, with exitCode_ telling which.
  bool InitInstance() override {
    auto res = resources::LexinstallResourceData();
    platform::SetProgramResources(res.data(), res.size());
    // The module comes before the frame because the frame's title is already loaded through
    // LoadResString.
    if (options_.module && !LoadModule(*options_.module)) return Fail();

    frame_ = std::make_unique<CSetupFrame>();
    if (!frame_->Create(nullptr, LoadResString(IDS_SETUP_TITLE), platform::WS_OVERLAPPEDWINDOW)) return Fail();
    m_pMainWnd = frame_.get();
    frame_->ShowWindow(platform::SW_SHOWMAXIMIZED);
    frame_->UpdateWindow();

    if (options_.messageStyle) return ShowModal(MakeMessageBox());
    if (options_.about) return ShowModal(std::make_unique<CAboutDlg>(frame_.get()));
    if (options_.end) SetCurrentDialog(new CSetupEndDlg);
    if (!options_.screenshot.empty()) {
      if (!SaveComposite(*frame_, nullptr, options_.screenshot)) return Fail();
      Finish();
      return false;
    }
    return true;
  }

  int ExitInstance() override {
    // The current page is deleted here, while frame_ still exists, and the pointer is cleared so
    // that nothing reaches it afterwards.
    delete GetCurrentDialog();
    SetCurrentDialog(nullptr);
    return exitCode_;
  }

 private:
  // With 1046 and the directory "/m" the path is "/m/1046.DLL". If the module loads but cannot be
  // made the resource source, module_ keeps it and the destructor frees it.
  bool LoadModule(std::uint32_t lcid) {
    std::string dir = options_.moduleDir.empty() ? std::string(LEX_MODULES_DIR) : options_.moduleDir;
    const std::string path = dir + "/" + std::to_string(lcid) + ".DLL";
    module_ = platform::LoadLibraryFromHostPath(path);
    if (module_ == nullptr || !platform::SetResourceSource(module_)) {
      std::fprintf(stderr, "lexwizard-demo: cannot load %s\n", path.c_str());
      return false;
    }
    m_nResourceLanguage = lcid;
    return true;
  }

  // Needs messageStyle to be set. Style 0x34 contains MB_YESNO (4) and so gets the exit question
  // by default; 16 does not and gets the other text. An explicit --text overrides both.
  std::unique_ptr<platform::Dialog> MakeMessageBox() const {
    const std::uint32_t style = *options_.messageStyle;
    const std::uint32_t defaultText = (style & platform::MB_YESNO) ? IDS_CONFIRM_EXIT_INSTALL : IDS_KIT_NOT_FOUND;
    return std::make_unique<CMessageDlg>(options_.textId.value_or(defaultText), options_.captionId, style,
                                         frame_.get());
  }

  // Runs a modal box; with --screenshot its picture is taken once it shows.
  bool ShowModal(std::unique_ptr<platform::Dialog> box) {
    if (!options_.screenshot.empty()) {
      // Registered before DoModal, which blocks until the box closes. The handler closes the box
      // itself with IDOK, so a screenshot run prints "IDOK" without waiting for a user.
      platform::test_driver::OnNextModal([this](platform::Dialog& shown) {
        if (!SaveComposite(*frame_, &shown, options_.screenshot)) exitCode_ = 1;
        shown.EndDialog(platform::IDOK);
      });
    }
    const int result = box->DoModal();
    // -1 is DoModal's sign that the box could not be shown, not an answer.
    if (result == -1) return Fail();
    std::printf("%s\n", result == platform::IDOK ? "IDOK" : result == platform::IDCANCEL ? "IDCANCEL" : "other");
    Finish();
    return false;
  }

  bool Fail() {
    exitCode_ = 1;
    // Before the frame exists there is nothing to finish, and returning false from InitInstance is
    // enough.
    if (m_pMainWnd != nullptr) Finish();
    return false;
  }

  DemoOptions options_;
  // Owns the frame; m_pMainWnd only points to it.
  std::unique_ptr<CSetupFrame> frame_;
  platform::HMODULE module_ = nullptr;
  int exitCode_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  DemoOptions options;
  std::string error;
  if (!ParseDemoOptions(args, options, error)) {
    std::fprintf(stderr, "lexwizard-demo: %s\n%s", error.c_str(), kDemoUsage);
    // Exit code 2 marks a bad command line, as opposed to 1 for a failure while running.
    return 2;
  }
  DemoApp app(std::move(options));
  return app.Run(argc, argv);
}
