// The chooser's four rows on a dialog window. lexinstall's "Set Default
// Language" page (CDefaultLanguageDlg, 149) and dictpick's main dialog
// (CSelectorDlg, 102) number the rows' controls alike; both fill and follow
// them with these two calls, so that the two dialogs show and react alike:
//
//   OnInitDialog:  m_chooser.Load();
//                  FillChooserRows(*this, m_chooser);
//   OnCommand:     if (FollowChooserSelection(*this, m_chooser, id, notifyCode)) return true;
//   OnOK:          m_chooser.Write();
#pragma once

#include <cstdint>

#include "langdefault/language_chooser.h"
#include "platform/ui/dialog.h"

// For Excel, Access, Outlook and PowerPoint in turn: adds the row's choices
// to its combo box, hides its edit and up-down control, and either puts the
// current language into the hidden edit and selects it in the combo (the
// select-string rule), or, for an unavailable application, disables the
// edit, the label and the combo. Rows whose combo the dialog lacks are
// passed over.
void FillChooserRows(platform::Dialog& dialog, const CLanguageChooser& chooser);

// A selection change (CBN_SELCHANGE) in one of the four combos: the
// chooser's setting for that application becomes the selected name (a name
// no installed tool carries any more leaves it as it was). True when the
// notification was such a change, so the dialog need not look further.
bool FollowChooserSelection(platform::Dialog& dialog, CLanguageChooser& chooser, std::uint16_t id,
                            std::uint16_t notifyCode);
