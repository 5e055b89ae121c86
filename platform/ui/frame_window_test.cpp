/*
 * Exercises a frame's creation, repainting and closing through a subclass that records the
 * rectangle of each paint and can refuse to be created.
 */
#include "platform/ui/frame_window.h"

#include <gtest/gtest.h>

#include <QPainter>

#include "platform/ui/ui_test_environment.h"

namespace platform {
namespace {

class PaintingFrame : public FrameWindow {
 public:
  void OnPaint(QPainter& painter, const Rect& update) override {
    updates.push_back(update);
    painter.fillRect(update.left, update.top, update.Width(), update.Height(), Qt::red);
  }
  bool OnCreate() override {
    ++creates;
    return createSucceeds;
  }
  std::vector<Rect> updates;
  int creates = 0;
  bool createSucceeds = true;
};

TEST(FrameWindow, UpdateWindowPaintsOnlyWhatWasInvalidated) {
  PaintingFrame frame;
  Rect area{0, 0, 320, 200};
  ASSERT_TRUE(frame.Create("Proofing Tools Setup", WS_OVERLAPPEDWINDOW | WS_VISIBLE, &area));
  EXPECT_EQ(frame.creates, 1);
  test_driver::ProcessEvents();
  EXPECT_EQ(frame.GetClientRect(), (Rect{0, 0, 320, 200}));
  // Paints caused by showing the frame are dropped here, so the counts below cover only the band.
  frame.updates.clear();
  // The band spans the full width but not the full height, so a repaint of the whole client area
  // would fail the comparison.
  Rect band{0, 37, 320, 73};
  frame.InvalidateRect(band);
  frame.UpdateWindow();  // at once, not at the next turn of the loop
  ASSERT_EQ(frame.updates.size(), 1u);
  EXPECT_EQ(frame.updates[0], band);
  frame.UpdateWindow();  // nothing left to paint
  EXPECT_EQ(frame.updates.size(), 1u);
}

TEST(FrameWindow, FailedOnCreateLeavesNoWindow) {
  PaintingFrame frame;
  frame.createSucceeds = false;
  EXPECT_FALSE(frame.Create("x", WS_OVERLAPPEDWINDOW | WS_VISIBLE));
  EXPECT_FALSE(frame.IsWindow());
  // Lets events and deferred deletions still queued after the failure run while the frame object
  // exists.
  test_driver::ProcessEvents();
}

TEST(FrameWindow, CloseBoxDestroysTheFrame) {
  PaintingFrame frame;
  ASSERT_TRUE(frame.Create("x", WS_OVERLAPPEDWINDOW | WS_VISIBLE));
  frame.GetSafeHwnd()->close();
  // Checked before events are processed, so the close has to destroy the window at once.
  EXPECT_FALSE(frame.IsWindow());
  test_driver::ProcessEvents();
}

}  // namespace
}  // namespace platform
