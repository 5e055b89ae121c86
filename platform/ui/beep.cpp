/*
 * Counts each call before ringing Qt's bell, so beeps register even when no application object
 * exists.
 */
#include "platform/ui/beep.h"

#include <atomic>

#include <QApplication>

namespace platform {
namespace {

std::atomic<int> beeps{0};

}  // namespace

bool Beep(std::uint32_t, std::uint32_t) {
  ++beeps;
  if (QApplication::instance() != nullptr) QApplication::beep();
  return true;
}

int BeepCount() { return beeps.load(); }

}  // namespace platform
