// The interactive installation through the progress page against the same
// install without any window (the unattended worker loop), on one kit.
//
//   progress_bench FILES MEGABYTES [ROUNDS]
//
// The kit has one package "Spelling" of FILES plain files totalling
// MEGABYTES, installed onto a temporary machine image below $TMPDIR. For the
// interactive run the real progress page runs its worker thread under the
// program's message loop (Qt's offscreen platform unless QT_QPA_PLATFORM
// says otherwise) until the success page shows. Printed: the best wall time
// of each, their ratio (goal 1.3), the user-interface thread's processor
// time as a share of one core while the worker copies (goal under 3 %),
// and the longest gap between two moves of the progress bar (goal 100 ms).
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/files/testing/test_image.h"
#include "platform/res/module.h"
#include "platform/ui/application.h"
#include "platform/ui/window_styles.h"
#include "resources/embedded_resources.h"
#include "setup/engine/install_worker.h"
#include "setup/engine/setup_status.h"
#include "setup/wizard/progress_dlg.h"
#include "setup/wizard/setup_frame.h"
#include "setup/wizard/setup_success_dlg.h"
#include "setup/wizard/setup_wizard_app.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kToolHost = "drive_c/Program Files/Common Files/Zivuduvad Shared/Proof";

double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

std::string EntryName(std::size_t i) {
  char name[32];
  std::snprintf(name, sizeof name, "F%05zu.LEX", i);
  return name;
}

void FillKit(CSetupKit& kit, std::size_t files, std::uint32_t size) {
  kit.AddDiskNamed("Disk 1");
  CSetupFileArray entries;
  CSetupPackage spelling("Spelling");
  for (std::size_t i = 0; i < files; ++i) {
    entries.emplace_back(EntryName(i), "%TOOLDIR%", size, 0, 1);
    spelling.AddFileIndex(static_cast<std::uint16_t>(i));
  }
  kit.AppendFiles(entries);
  kit.AddPackage(spelling);
}

// The wizard's application: ends the loop once the success page shows, and
// notes each move of the progress bar.
class BenchApp : public CSetupWizardApp {
 public:
  bool OnIdle(long count) override {
    const bool more = CSetupWizardApp::OnIdle(count);
    CSetupDlg* page = GetCurrentDialog();
    if (auto* progress = dynamic_cast<CProgressDlg*>(page)) {
      // The wait starts once the page is up and the worker copies.
      if (waitStartCpu < 0) waitStartCpu = ThreadCpuSeconds(), waitStart = Clock::now();
      const int percent = progress->Percent();
      if (percent != lastPercent) {
        const auto now = Clock::now();
        longestGap = std::max(longestGap, std::chrono::duration<double>(now - lastMove).count());
        lastMove = now;
        lastPercent = percent;
      }
    } else if (dynamic_cast<CSetupSuccessDlg*>(page) != nullptr) {
      if (waitEndCpu < 0) waitEndCpu = ThreadCpuSeconds(), waitEnd = Clock::now();
      PostQuitMessage(0);
    }
    return more;
  }
  std::uint32_t RunningAppsMask() override { return 0; }

  int lastPercent = -1;
  Clock::time_point lastMove;
  double longestGap = 0;
  double waitStartCpu = -1, waitEndCpu = -1;
  Clock::time_point waitStart, waitEnd;
};

struct Interactive {
  double seconds = -1;
  double uiCpuShare = 0;
  double longestGap = 0;
};

Interactive RunInteractive(BenchApp& app) {
  CSetupFrame frame;
  frame.Create("Proofing Tools Setup", platform::WS_OVERLAPPEDWINDOW | platform::WS_VISIBLE);
  app.m_pMainWnd = &frame;
  app.lastPercent = -1;
  app.longestGap = 0;
  app.waitStartCpu = app.waitEndCpu = -1;
  Interactive result;
  const auto start = Clock::now();
  app.lastMove = start;
  auto* progress = new CProgressDlg();
  app.SetCurrentDialog(progress);
  app.RunMessageLoop();
  const auto end = Clock::now();
  result.seconds = std::chrono::duration<double>(end - start).count();
  // The share while waiting for the worker: from the first poll to the
  // success page (the success page's own making included).
  const double waited = std::chrono::duration<double>(app.waitEnd - app.waitStart).count();
  result.uiCpuShare = waited > 0 ? (app.waitEndCpu - app.waitStartCpu) / waited : 0;
  result.longestGap = app.longestGap;
  if (dynamic_cast<CSetupSuccessDlg*>(app.GetCurrentDialog()) == nullptr) result.seconds = -1;
  delete app.GetCurrentDialog();
  app.SetCurrentDialog(nullptr);
  app.m_pMainWnd = nullptr;
  return result;
}

bool RunUnattended() {
  CSetupStatus status;
  status.Reset(true);
  std::atomic<bool> cancel{false};
  RunInstallWorker(status, cancel);
  return status.m_nState == stateFinished;
}

}  // namespace

int main(int argc, char** argv) {
  const std::size_t files = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 2000;
  const std::size_t megabytes = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 500;
  const int rounds = argc > 3 ? std::atoi(argv[3]) : 3;
  if (files == 0 || files > 65535) return 2;
  platform::EnsureQtApplication();
  const auto res = resources::LexinstallResourceData();
  platform::SetProgramResources(res.data(), res.size());
  platform::SetResourceSource(platform::ProgramModule());

  platform::testing::TestImage image;
  const auto size = static_cast<std::uint32_t>((megabytes << 20) / files);
  const fs::path payload = image.Path("drive_c/PLAIN");
  fs::create_directories(payload);
  const std::string block(size, 'k');
  for (std::size_t i = 0; i < files; ++i) std::ofstream(payload / EntryName(i), std::ios::binary) << block;

  BenchApp app;
  app.m_strSourceDir = "C:\\PLAIN\\";
  app.m_bSpelling = true;
  FillKit(app.m_kit, files, size);
  const fs::path toolDir = image.Path(kToolHost);

  double unattended = 1e30;
  Interactive best;
  best.seconds = 1e30;
  // Alternating which goes first, so that neither always follows the
  // other's deletion of the installed files.
  for (int round = 0; round < 2 * rounds; ++round) {
    fs::remove_all(toolDir);
    if ((round % 2 == 0) == (round / 2 % 2 == 0)) {
      auto start = Clock::now();
      if (!RunUnattended()) {
        std::fprintf(stderr, "progress_bench: the unattended install failed\n");
        return 1;
      }
      unattended = std::min(unattended, std::chrono::duration<double>(Clock::now() - start).count());
    } else {
      const Interactive run = RunInteractive(app);
      if (run.seconds < 0) {
        std::fprintf(stderr, "progress_bench: the interactive install did not reach the success page\n");
        return 1;
      }
      if (run.seconds < best.seconds) best = run;
    }
  }
  fs::remove_all(toolDir);
  const std::string title = "kit of " + std::to_string(files) + " files, " + std::to_string(megabytes) + " MB";
  std::printf("%-40s %10s %10s %8s %6s\n", title.c_str(), "ours (s)", "base (s)", "ratio", "goal");
  std::printf("%-40s %10.3f %10.3f %8.2f %6s\n", "progress page vs unattended", best.seconds, unattended,
              best.seconds / unattended, "1.30");
  std::printf("%-40s %9.2f %%  (goal under 3 %%)\n", "user-interface thread, share of a core", best.uiCpuShare * 100);
  std::printf("%-40s %8.0f ms  (goal 100 ms)\n", "longest gap between bar moves", best.longestGap * 1000);
  return 0;
}
