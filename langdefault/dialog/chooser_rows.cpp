/*
 * Connects the rows of a chooser dialog to a CLanguageChooser: one function copies choices and
 * current settings into the controls, the other carries a user's pick back. The chooser must be
 * loaded before the rows are filled, since until then its lists are empty and its rows count as
 * unavailable.
 */
#include "langdefault/dialog/chooser_rows.h"

#include <string>

#include "langdefault/chooser_controls.h"
#include "platform/ui/window_styles.h"

void FillChooserRows(platform::Dialog& dialog, const CLanguageChooser& chooser) {
  for (ZeziviApp app : kChooserRowOrder) {
    const ChooserControls ids = GetChooserControls(app);
    platform::Control* combo = dialog.GetDlgItem(ids.combo);
    if (combo == nullptr) continue;
    platform::Control* edit = dialog.GetDlgItem(ids.edit);
    platform::Control* label = dialog.GetDlgItem(ids.label);
    // The choices are already in the combo's order; the sorted combo keeps it.
    for (const std::string& name : chooser.Choices(app)) combo->AddString(name);
    if (edit) edit->ShowWindow(platform::SW_HIDE);
    if (platform::Control* spin = dialog.GetDlgItem(ids.spin)) spin->ShowWindow(platform::SW_HIDE);
    if (chooser.IsAvailable(app)) {
      const std::string& name = chooser.Current(app).name;
      if (edit) edit->SetWindowText(name);
      // Searching from -1 starts at the top, and a prefix is enough: "German (Standard)" also fits
      // "German (Standard) Legal", but the shorter name sorts first and is taken.
      combo->SelectString(-1, name);
    } else {
      if (edit) edit->EnableWindow(false);
      if (label) label->EnableWindow(false);
      combo->EnableWindow(false);
    }
  }
}

bool FollowChooserSelection(platform::Dialog& dialog, CLanguageChooser& chooser, std::uint16_t id,
                            std::uint16_t notifyCode) {
  if (notifyCode != platform::CBN_SELCHANGE) return false;
  for (ZeziviApp app : kChooserRowOrder) {
    if (GetChooserControls(app).combo != id) continue;
    const platform::Control* combo = dialog.GetDlgItem(id);
    const int selected = combo ? combo->GetCurSel() : platform::kListError;
    // A missing combo also yields kListError, so a null pointer is not used here.
    if (selected != platform::kListError) chooser.Choose(app, combo->GetItemText(selected));
    return true;
  }
  return false;
}
