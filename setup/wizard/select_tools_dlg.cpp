/*
 * Lets the user choose the tools and, for a foreign kit, the manual, and picks the page that
 * follows. The choice lives in the application state, not in the dialog: OnInitDialog sets it from
 * the kit's packages, and OnCommand changes it click by click and then has UpdateSpace redraw the
 * space figures and the OK button. OnOK reads the same state to go to the disk space page, the
 * recopy prompt or straight to copying.
 */
#include "setup/wizard/select_tools_dlg.h"

#include "platform/ui/core/text_format.h"
#include "platform/ui/window_styles.h"
#include "platform/win_types.h"
#include "resources/resource_ids.h"
#include "setup/app/setup_app_state.h"
#include "setup/engine/install_locations.h"
#include "setup/engine/install_space.h"
#include "setup/wizard/disk_space_dlg.h"
#include "setup/wizard/page_support.h"
#include "setup/wizard/progress_dlg.h"
#include "setup/wizard/recopy_dlg.h"

namespace {

struct ManualButton {
  int id;
  const char* package;
};

// Ties each radio button to the package it selects. InitManual also walks this table to hide the
// buttons, so a button missing here would stay visible for a kit that is not foreign.
constexpr ManualButton kManualButtons[] = {
    {IDC_MANUAL_SPANISH, "OtherSpanish"},   {IDC_MANUAL_PORTUGUESE, "OtherPortuguese"},
    {IDC_MANUAL_FRENCH, "OtherFrench"},     {IDC_MANUAL_ITALIAN, "OtherItalian"},
    {IDC_MANUAL_GERMAN, "OtherGerman"},     {IDC_MANUAL_SWEDISH, "OtherSwedish"},
    {IDC_MANUAL_NORWEGIAN, "OtherNorwegian"}, {IDC_MANUAL_FINNISH, "OtherFinnish"},
    {IDC_MANUAL_DANISH, "OtherDanish"},     {IDC_MANUAL_DUTCH, "OtherDutch"},
    {IDC_MANUAL_ALL, "OtherAll"},           {IDC_MANUAL_NONE, "OtherEnglish"},
};

// The format strings are read as a 255-character buffer would hold them.
std::string TemplateText(const platform::Dialog& dialog, int id) {
  std::string text;
  dialog.GetDlgItemText(id, text, 256);
  return text;
}

}  // namespace

CSelectToolsDlg::CSelectToolsDlg(platform::Window* pParentWnd) : CSetupDlg(IDD_SELECT_TOOLS, pParentWnd) {
  Create(IDD_SELECT_TOOLS, pParentWnd);
}

// Several languages can share one manual: 1027 gets the Spanish one like 1034, and 3084 the French
// one like 1036. A language without a case, such as 1033, gets IDC_MANUAL_NONE, whose package is
// "OtherEnglish".
int CSelectToolsDlg::DefaultManualButton(std::uint32_t kitLanguage) {
  switch (kitLanguage) {
    case 1027:
    case 1034:
      return IDC_MANUAL_SPANISH;
    case 1046:
    case 2070:
      return IDC_MANUAL_PORTUGUESE;
    case 1036:
    case 3084:
      return IDC_MANUAL_FRENCH;
    case 1040:
      return IDC_MANUAL_ITALIAN;
    case 1031:
    case 2055:
      return IDC_MANUAL_GERMAN;
    case 1053:
      return IDC_MANUAL_SWEDISH;
    case 1044:
    case 2068:
      return IDC_MANUAL_NORWEGIAN;
    case 1035:
      return IDC_MANUAL_FINNISH;
    case 1030:
      return IDC_MANUAL_DANISH;
    case 19:
    case 1043:
      return IDC_MANUAL_DUTCH;
    default:
      return IDC_MANUAL_NONE;
  }
}

const char* CSelectToolsDlg::ManualPackageOf(int buttonId) {
  for (const ManualButton& button : kManualButtons) {
    if (button.id == buttonId) return button.package;
  }
  // Reached for an id that is not in the table.
  return "";
}

// Shortens a folder to its drive or share. "C:\Tools\Lex" gives "C:\", and "\\SRV\APPS\Lex" gives
// "\\SRV\APPS\...".
std::string CSelectToolsDlg::DriveText(const std::string& folder) {
  if (folder.find("\\\\") == std::string::npos) return folder.substr(0, 3);
  const std::string rest = folder.size() > 2 ? folder.substr(2) : std::string();
  std::string server;
  const std::size_t slash = rest.find('\\');
  if (slash != std::string::npos) {
    // Keeps the backslash after the server name, so the share can be appended directly: "SRV\" and
    // "APPS" make "SRV\APPS".
    server = rest.substr(0, slash + 1);
    const std::string after = rest.substr(slash + 1);
    const std::size_t shareEnd = after.find('\\');
    if (shareEnd != std::string::npos) server += after.substr(0, shareEnd);
  }
  return "\\\\" + server + "\\...";
}

// Fits a sentence written for four tools to the number the kit has. With "Adds %s %s and %s.",
// four tools give "Adds Hyphenation, Thesaurus and Grammar.", three give "Adds Hyphenation and
// Thesaurus.", two "Adds Hyphenation." and one "Adds Thesaurus.".
std::string CSelectToolsDlg::ToolsSentence(const std::string& templateText, int toolCount,
                                           const std::string& label1011, const std::string& label1013,
                                           const std::string& label1012) {
  const std::size_t at = templateText.find("%s %s");
  const std::string head = templateText.substr(0, at == std::string::npos ? templateText.size() : at);
  switch (toolCount) {
    case 1:
      return platform::FormatText(head + "%s.", {label1011});
    case 2:
      return platform::FormatText(head + "%s.", {label1013});
    case 3: {
      // Skips the five characters of "%s %s". One placeholder is put back in their place, and the
      // tail brings the second.
      const std::string tail = at == std::string::npos || at + 5 > templateText.size() ? std::string()
                                                                                         : templateText.substr(at + 5);
      return platform::FormatText(head + "%s" + tail, {label1013, label1011});
    }
    case 4:
      // The comma is added to the value because the template has only a space between the first
      // two placeholders.
      return platform::FormatText(templateText, {label1013 + ",", label1011, label1012});
    default: {
      // A kit without any of the four tools names none of them: only the
      // first sentence is left.
      const std::size_t end = templateText.find(". ");
      // Keeps the full stop and drops the space after it.
      return end == std::string::npos ? head : templateText.substr(0, end + 1);
    }
  }
}

bool CSelectToolsDlg::OnInitDialog() {
  CSetupDlg::OnInitDialog();
  // The controls hold the format strings only until UpdateSpace writes the finished text over
  // them, so the formats are saved first and reused after each click.
  m_szRequiredFmt = TemplateText(*this, IDC_SPACE_REQUIRED);
  m_szAvailableFmt = TemplateText(*this, IDC_SPACE_AVAILABLE);
  m_szDriveFmt = TemplateText(*this, IDC_SPACE_DRIVE);
  m_bThesaurusIsHyphenation = false;
  InitToolBoxes();
  InitManual();
  UpdateSpace();
  // Comes after InitToolBoxes, which may have put the hyphenation label on IDC_THESAURUS. A kit
  // with hyphenation as its only tool is named correctly through that label.
  SetDlgItemText(IDC_TOOLS_TEXT,
                 ToolsSentence(GetDlgItemText(IDC_TOOLS_TEXT), wizard::ToolPackageCount(),
                               GetDlgItemText(IDC_THESAURUS), GetDlgItemText(IDC_HYPHENATION),
                               GetDlgItemText(IDC_GRAMMAR)));
  return true;
}

void CSelectToolsDlg::InitToolBoxes() {
  CSetupAppState& state = wizard::State();
  // The rows stand in the same order as `names` below, since one index serves both. The pointers
  // let the loop write the flags of the application state directly.
  const std::pair<int, bool*> boxes[] = {{IDC_SPELLING, &state.m_bSpelling},
                                         {IDC_THESAURUS, &state.m_bThesaurus},
                                         {IDC_HYPHENATION, &state.m_bHyphenation},
                                         {IDC_GRAMMAR, &state.m_bGrammar}};
  const std::string* names[] = {&state.m_strSpelling, &state.m_strThesaurus, &state.m_strHyphenation,
                                &state.m_strGrammar};
  for (std::size_t i = 0; i < std::size(boxes); ++i) {
    // A tool in the kit starts selected; one that is missing has its flag cleared and its box
    // hidden, whatever the state held before.
    const bool has = wizard::KitHas(*names[i]);
    *boxes[i].second = has;
    if (has) {
      CheckDlgButton(boxes[i].first, platform::BST_CHECKED);
    } else {
      wizard::HideItems(*this, {boxes[i].first});
    }
  }
  // Without a thesaurus, hyphenation takes the thesaurus's row under Spelling.
  if (state.m_bHyphenation && !state.m_bThesaurus) {
    // From now on a click on IDC_THESAURUS changes the hyphenation flag; see OnCommand.
    m_bThesaurusIsHyphenation = true;
    SetDlgItemText(IDC_THESAURUS, GetDlgItemText(IDC_HYPHENATION));
    wizard::HideItems(*this, {IDC_HYPHENATION});
    // The loop above hid this box and left it unchecked, because the kit has no thesaurus, so both
    // have to be made good here.
    wizard::ShowItems(*this, {IDC_THESAURUS});
    CheckDlgButton(IDC_THESAURUS, platform::BST_CHECKED);
  }
}

void CSelectToolsDlg::InitManual() {
  CSetupAppState& state = wizard::State();
  // Without the choice, m_strManualPackage keeps the value it had.
  if (!state.m_bForeign) {
    wizard::HideItems(*this, {IDC_MANUAL_GROUP});
    for (const ManualButton& button : kManualButtons) wizard::HideItems(*this, {button.id});
    return;
  }
  const int id = DefaultManualButton(state.m_nKitLanguage);
  // Stored together with the checked button, so that a user who clicks no manual still gets the
  // one shown.
  state.m_strManualPackage = ManualPackageOf(id);
  CheckRadioButton(IDC_MANUAL_FIRST, IDC_MANUAL_LAST, id);
}

// Runs at the start and after each click that changes the selection, so that the figures and the
// OK button follow it.
void CSelectToolsDlg::UpdateSpace() {
  const CSetupAppState& state = wizard::State();
  const std::string required = platform::FormatText(m_szRequiredFmt, {DisplayKilobytes(GetRequiredSpace())});
  std::string folder;
  // Chooses only the folder whose drive is named; the free space comes from GetFreeSpace.
  if (state.m_bSharedCopy) {
    GetWordDir(folder);
  } else {
    GetToolDir(folder);
  }
  const std::string available = platform::FormatText(m_szAvailableFmt, {DisplayKilobytes(GetFreeSpace())});
  SetDlgItemText(IDC_SPACE_DRIVE, platform::FormatText(m_szDriveFmt, {DriveText(folder)}));
  SetDlgItemText(IDC_SPACE_REQUIRED, required);
  SetDlgItemText(IDC_SPACE_AVAILABLE, available);
  // One selected tool is enough. The manual does not count, so a manual alone cannot be installed.
  wizard::EnableItem(*this, platform::IDOK,
                     state.m_bSpelling || state.m_bThesaurus || state.m_bHyphenation || state.m_bGrammar);
}

// Looks only at selected tools: files of a tool the user has unchecked do not bring up the recopy
// prompt.
bool CSelectToolsDlg::AnyToolAlreadyPresent() const {
  const CSetupAppState& state = wizard::State();
  const std::pair<bool, const std::string*> tools[] = {{state.m_bSpelling, &state.m_strSpelling},
                                                       {state.m_bThesaurus, &state.m_strThesaurus},
                                                       {state.m_bHyphenation, &state.m_strHyphenation},
                                                       {state.m_bGrammar, &state.m_strGrammar}};
  for (const auto& [selected, name] : tools) {
    if (selected && state.m_kit.PackageHasFilePresent(*name)) return true;
  }
  return false;
}

// An exact fit counts as enough.
bool CSelectToolsDlg::HasEnoughSpace() const { return GetFreeSpace() >= GetRequiredSpace(); }

bool CSelectToolsDlg::OnCommand(std::uint16_t id, std::uint16_t notifyCode) {
  // Only clicks change the selection.
  if (notifyCode != 0) return CSetupDlg::OnCommand(id, notifyCode);
  CSetupAppState& state = wizard::State();
  // The box already shows its new state when the click arrives, so the flag is copied from it and
  // not toggled.
  const bool checked = IsDlgButtonChecked(id) == platform::BST_CHECKED;
  switch (id) {
    case IDC_SPELLING:
      state.m_bSpelling = checked;
      break;
    case IDC_HYPHENATION:
      state.m_bHyphenation = checked;
      break;
    case IDC_GRAMMAR:
      state.m_bGrammar = checked;
      break;
    case IDC_THESAURUS:
      (m_bThesaurusIsHyphenation ? state.m_bHyphenation : state.m_bThesaurus) = checked;
      break;
    default:
      // Other buttons, OK and Cancel among them, go to the base class and leave the space figures
      // alone.
      if (id < IDC_MANUAL_FIRST || id > IDC_MANUAL_LAST) return CSetupDlg::OnCommand(id, notifyCode);
      state.m_strManualPackage = ManualPackageOf(id);
      break;
  }
  UpdateSpace();
  return true;
}

void CSelectToolsDlg::OnOK() {
  const std::string kitName = wizard::State().m_kit.GetKitName();
  CSetupDlg::OnOK();
  CSetupDlg* next = nullptr;
  // Tested first, so a lack of space is reported before any question about copying files again.
  if (!HasEnoughSpace()) {
    next = new CDiskSpaceDlg();
  } else if (kitName == "CompThes" || !AnyToolAlreadyPresent() || kitName == "EngComp") {
    // Taken when no selected tool has a file in place, and for the kits "CompThes" and "EngComp"
    // even when one has. The recopy prompt is then skipped and the overwrite flag keeps its value.
    next = new CProgressDlg();
  } else {
    next = new CRecopyDlg();
  }
  // The next page takes over before this object is deleted, and nothing may use a member after
  // that.
  wizard::MakeCurrent(next);
  delete this;
}
