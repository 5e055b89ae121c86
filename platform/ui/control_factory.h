// Makes the widget of a dialog item: tells its kind from its window class
// and style, and connects the widget's signals to the control's notifications.
#pragma once

#include <QRect>

#include "platform/res/dialog_template.h"
#include "platform/ui/control.h"

class QWidget;

namespace platform {

class ControlFactory {
 public:
  static ControlKind Classify(const DialogItemTemplate& item);
  // Creates the widget in `client` at `pixels`, applying WS_VISIBLE,
  // WS_DISABLED and WS_TABSTOP and the item's text.
  static void MakeWidget(Control& control, const DialogItemTemplate& item, QWidget* client, const QRect& pixels);
};

}  // namespace platform
