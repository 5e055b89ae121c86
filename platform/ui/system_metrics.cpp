/*
 * Answers metric queries with fixed pixel sizes, except for the screen size, which is read from
 * Qt's primary screen on each call.
 */
#include "platform/ui/system_metrics.h"

#include <QGuiApplication>
#include <QScreen>

namespace platform {

int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN:
    case SM_CYSCREEN: {
      if (QGuiApplication::instance() == nullptr) return 0;
      QScreen* screen = QGuiApplication::primaryScreen();
      // An application can run with no screen attached, so callers must expect a size of 0 even
      // after startup.
      if (screen == nullptr) return 0;
      return index == SM_CXSCREEN ? screen->geometry().width() : screen->geometry().height();
    }
    case SM_CYCAPTION:
      return 18;
    case SM_CXBORDER:
    case SM_CYBORDER:
      return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
      return 3;
    case SM_CXICON:
    case SM_CYICON:
      return 32;
    case SM_CXSMICON:
    case SM_CYSMICON:
      return 16;
    default:
      return 0;
  }
}

}  // namespace platform
