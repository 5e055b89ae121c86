// The default-language chooser apart from any window: what each of the four
// rows of lexinstall's "Set Default Language" page (CDefaultLanguageDlg,
// dialog 149) and of dictpick's main dialog (CSelectorDlg, dialog 102)
// offers, shows and writes. Both dialogs have the same rows with the same
// control numbers (chooser_controls.h) and differ only in what happens
// around OK and Cancel.
//
// A dialog uses it like this:
//
//   OnInitDialog:
//     m_chooser.Load();                           // reads the registry afresh
//     for (ZeziviApp app : kChooserRowOrder) {
//       const ChooserControls& ids = GetChooserControls(app);
//       hide ids.edit and ids.spin;
//       for (const std::string& name : m_chooser.Choices(app)) combo.AddString(name);
//       if (m_chooser.IsAvailable(app)) {
//         edit.SetWindowText(m_chooser.Current(app).name);
//         combo.SelectString(-1, m_chooser.Current(app).name);   // == m_chooser.Selection(app)
//       } else {
//         disable ids.edit, ids.label and ids.combo;
//       }
//     }
//   selection change of a combo (CBN_SELCHANGE):
//     m_chooser.Choose(app, combo.GetItemText(combo.GetCurSel()));
//   OnOK:
//     m_chooser.Write();                          // Excel, PowerPoint, Access, Outlook
//     lexinstall only: m_chooser.IsChanged() ? page 154 : page 141
//   Cancel: nothing is written.
//
// langdefault/dialog/chooser_rows.h does the OnInitDialog and CBN_SELCHANGE
// parts above on a dialog window (FillChooserRows, FollowChooserSelection).
//
// Choices() come in the order the row's sorted combo box shows them, so
// adding them in turn to a CBS_SORT combo keeps that order and index i of
// the combo is Choices()[i].
#pragma once

#include <array>
#include <string>
#include <vector>

#include "langdefault/zezivi_apps.h"

// A language setting: display name, LCID and variant index. The empty
// setting ("", 0, -1) stands for an application that is not available.
struct LanguageSetting {
  std::string name;
  int lcid = 0;
  int variant = -1;

  bool IsEmpty() const { return lcid == 0; }
  // The two numbers only: the name follows from them.
  bool SameLanguage(const LanguageSetting& other) const {
    return lcid == other.lcid && variant == other.variant;
  }
};

// One language an application may choose: its display name and the
// installed spelling tool the name stands for.
struct LanguageChoice {
  std::string name;
  int lcid = 0;
  int variant = -1;
};

// The order in which the dialogs fill and read their rows.
inline constexpr std::array<ZeziviApp, 4> kChooserRowOrder = {ZeziviApp::Excel, ZeziviApp::Access,
                                                              ZeziviApp::Outlook, ZeziviApp::PowerPoint};

class CLanguageChooser {
 public:
  // Reads the installed spelling tools and each application's current
  // setting (ReadAppLanguage) afresh, and remembers the settings as the ones
  // the chooser opened with. Excel and Outlook are offered every installed
  // variant, PowerPoint and Access only the Normal ones.
  void Load();

  // False for an application Zezivi does not list as a spelling client, or
  // whose keys are missing, or that has no installed language to fall back
  // on: its row is disabled and it is never written.
  bool IsAvailable(ZeziviApp app) const { return !Row(app).current.IsEmpty(); }

  // The display names the application's combo box holds, in the combo's own
  // order (case-insensitive; equal names in the order they were added).
  // Filled for unavailable applications too: their combo is only disabled.
  const std::vector<std::string>& Choices(ZeziviApp app) const { return Row(app).names; }
  // The same with the language each name stands for (the first installed
  // tool of that name, as ParseLanguageName resolves it).
  const std::vector<LanguageChoice>& ChoiceDetails(ZeziviApp app) const { return Row(app).choices; }

  // The current setting: as read by Load, then as chosen.
  const LanguageSetting& Current(ZeziviApp app) const { return Row(app).current; }
  const LanguageSetting& Opened(ZeziviApp app) const { return Row(app).opened; }

  // Index in Choices() of the item the combo selects for the current
  // setting: the first that begins with its name, without regard to case
  // (the select-string rule). -1 for an unavailable application or when no
  // item fits.
  int Selection(ZeziviApp app) const;

  // The user picked `name` in the application's combo: the current setting
  // becomes the installed language of that name (ParseLanguageName). False,
  // and the setting unchanged, when the application is unavailable, when
  // its combo does not hold the name (so PowerPoint and Access never get a
  // variant other than Normal), or when no installed tool carries it any
  // more.
  bool Choose(ZeziviApp app, const std::string& name);

  // Whether any current setting differs from the one the chooser opened
  // with (all eight numbers are compared).
  bool IsChanged() const;

  // WriteAppLanguage for Excel, PowerPoint, Access and Outlook in this
  // order, each with its current setting, unchanged ones included;
  // unavailable applications are skipped. Write failures are silent.
  void Write() const;

 private:
  struct RowState {
    std::vector<std::string> names;
    std::vector<LanguageChoice> choices;
    LanguageSetting current;
    LanguageSetting opened;
  };
  const RowState& Row(ZeziviApp app) const { return m_rows[static_cast<int>(app)]; }
  RowState& Row(ZeziviApp app) { return m_rows[static_cast<int>(app)]; }

  std::array<RowState, 4> m_rows;  // indexed by ZeziviApp
};
