/*
 * Builds the Qt palette for the scheme's colours in three passes: a constructor call as a base,
 * the roles shared by all three colour groups, then text that differs when disabled.
 */
#include "platform/ui/win95_palette.h"

namespace platform {

QPalette Windows95Palette() {
  // Roles not set below keep what this constructor gives them.
  QPalette palette(Qt::black, kButtonFace, kButtonHighlight, kButtonShadow, kButtonShadow, Qt::black,
                   kWindowBackground);
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    palette.setColor(group, QPalette::Window, kButtonFace);
    palette.setColor(group, QPalette::Button, kButtonFace);
    palette.setColor(group, QPalette::Light, kButtonHighlight);
    // The scheme has no shade between face and highlight, so Midlight repeats the face, just as
    // Mid repeats Dark.
    palette.setColor(group, QPalette::Midlight, kButtonFace);
    palette.setColor(group, QPalette::Mid, kButtonShadow);
    palette.setColor(group, QPalette::Dark, kButtonShadow);
    palette.setColor(group, QPalette::Shadow, kDarkShadow);
    // Also sets the Disabled group to white, so the button-face override must stay after this
    // loop.
    palette.setColor(group, QPalette::Base, kWindowBackground);
    palette.setColor(group, QPalette::AlternateBase, kWindowBackground);
    palette.setColor(group, QPalette::Highlight, kHighlight);
    palette.setColor(group, QPalette::HighlightedText, Qt::white);
    palette.setColor(group, QPalette::ToolTipBase, QColor(255, 255, 225));
    palette.setColor(group, QPalette::ToolTipText, Qt::black);
  }
  // Active and Inactive match, so text keeps its colour when a window loses activation.
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    palette.setColor(QPalette::Active, role, Qt::black);
    palette.setColor(QPalette::Inactive, role, Qt::black);
    palette.setColor(QPalette::Disabled, role, kButtonShadow);
  }
  // Disabled edits and lists keep their white background on Windows 95 only
  // when read-only; a disabled one shows the button face.
  palette.setColor(QPalette::Disabled, QPalette::Base, kButtonFace);
  return palette;
}

}  // namespace platform
