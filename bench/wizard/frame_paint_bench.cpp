// How long the setup frame takes to paint: the whole client area of a full
// HD screen, and the update rectangles a wizard step leaves (a dialog's
// area, the band alone, a strip below it). Painting only what is uncovered
// should cost a small fraction of a full repaint.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "platform/res/module.h"
#include "platform/ui/test_driver.h"
#include "platform/ui/window_styles.h"
#include "resources/embedded_resources.h"
#include "setup/wizard/frame_background.h"
#include "setup/wizard/setup_frame.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

CSetupFrame& Frame() {
  static CSetupFrame* frame = [] {
    platform::test_driver::EnsureApplication();
    auto res = resources::LexinstallResourceData();
    platform::SetProgramResources(res.data(), res.size());
    auto* made = new CSetupFrame;
    platform::Rect area{0, 0, kWidth, kHeight};
    made->Create("Proofing Tools Setup", platform::WS_OVERLAPPEDWINDOW | platform::WS_VISIBLE, &area);
    platform::test_driver::ProcessEvents();
    return made;
  }();
  return *frame;
}

void PaintFrame(benchmark::State& state, platform::Rect update) {
  CSetupFrame& frame = Frame();
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter painter(&image);
    painter.setClipRect(update.left, update.top, update.Width(), update.Height());
    frame.OnPaint(painter, update);
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
  state.counters["pixels"] = static_cast<double>(update.Width()) * update.Height();
}

void BM_FullScreen(benchmark::State& state) { PaintFrame(state, {0, 0, kWidth, kHeight}); }
void BM_DialogArea(benchmark::State& state) { PaintFrame(state, {700, 400, 1220, 680}); }
void BM_BandOnly(benchmark::State& state) { PaintFrame(state, {600, 40, 1300, 70}); }
void BM_StripBelowTitle(benchmark::State& state) { PaintFrame(state, {0, 200, kWidth, 260}); }

// The rectangles alone, without drawing: the cost of working out the strips.
void BM_BackgroundFillsOnly(benchmark::State& state) {
  const platform::Rect client{0, 0, kWidth, kHeight};
  for (auto _ : state) {
    int fills = 0;
    PaintFrameBackground(client, client, [&](const platform::Rect&, const QColor&) { ++fills; });
    benchmark::DoNotOptimize(fills);
  }
}

BENCHMARK(BM_FullScreen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DialogArea)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BandOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StripBelowTitle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BackgroundFillsOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
