/*
 * Lets the user pick a language by radio button and applies the pick at once. A table ties each
 * button to a resource language, a manual package and a Cancel width; ChooseRow looks the button
 * up there, loads the language module, refreshes the texts and stores the manual in the shared
 * wizard state. OnInitDialog measures the original layout first, then hides rows and shrinks the
 * dialog, and finally preselects by the packages found in the kit. OnOK opens the next page and
 * deletes this one.
 */
#include "setup/wizard/instructions_dlg.h"

#include <string>

#include "platform/ui/window_styles.h"
#include "platform/win_types.h"
#include "resources/resource_ids.h"
#include "setup/app/setup_app_state.h"
#include "setup/wizard/admin_folder_dlg.h"
#include "setup/wizard/apps_detected_dlg.h"
#include "setup/wizard/page_support.h"
#include "setup/wizard/setup_wizard_app.h"
#include "setup/wizard/welcome_dlg.h"

namespace {

// One radio button and what choosing it sets; the language is a Windows language identifier such
// as 1031 for German.
struct InstructionsRow {
  int id;
  std::uint32_t language;
  const char* manual;
  bool wide;  // the Scandinavian "Cancel" texts need a wider button
};

constexpr InstructionsRow kRows[] = {
    {IDC_INSTRUCTIONS_ENGLISH, 1033, "OtherEnglish", false},
    {IDC_INSTRUCTIONS_GERMAN, 1031, "OtherGerman", false},
    {IDC_INSTRUCTIONS_DUTCH, 1043, "OtherDutch", false},
    {IDC_INSTRUCTIONS_PORTUGUESE, 2070, "OtherPortuguese", false},
    {IDC_INSTRUCTIONS_DANISH, 1030, "OtherDanish", true},
    {IDC_INSTRUCTIONS_FINNISH, 1035, "OtherFinnish", false},
    {IDC_INSTRUCTIONS_FRENCH, 1036, "OtherFrench", false},
    {IDC_INSTRUCTIONS_ITALIAN, 1040, "OtherItalian", false},
    {IDC_INSTRUCTIONS_NORWEGIAN, 1044, "OtherNorwegian", true},
    {IDC_INSTRUCTIONS_BRAZILIAN, 1046, "OtherPortuguese", false},
    {IDC_INSTRUCTIONS_SWEDISH, 1053, "OtherSwedish", true},
};

// Null means the control is not a language button; OnCommand uses this to tell the radio buttons
// from other controls.
const InstructionsRow* RowOf(int id) {
  for (const InstructionsRow& row : kRows) {
    if (row.id == id) return &row;
  }
  return nullptr;
}

// How far the eleven rows' dialog shrinks once seven of them are hidden.
constexpr int kShrinkPixels = 200;

}  // namespace

CInstructionsDlg::CInstructionsDlg(platform::Window* pParentWnd) : CSetupDlg(IDD_INSTRUCTIONS, pParentWnd) {
  Create(IDD_INSTRUCTIONS, pParentWnd);
}

// Runs again after each language change, so it may hold only what can be repeated: texts read from
// the module loaded at that moment.
void CInstructionsDlg::InitControls() {
  CSetupWizardApp* app = CSetupWizardApp::Current();
  if (app == nullptr) return;
  SetDlgItemText(platform::IDOK, app->LoadResString(IDS_OK));
  SetDlgItemText(platform::IDCANCEL, app->LoadResString(IDS_CANCEL));
  const std::string title = app->LoadResString(IDS_SETUP_TITLE);
  SetWindowText(title);
  if (app->m_pMainWnd != nullptr) app->m_pMainWnd->SetWindowText(title);
}

// Clears the hidden rows as well, so a choice leaves no second button checked.
void CInstructionsDlg::UncheckAll() {
  for (const InstructionsRow& row : kRows) CheckDlgButton(row.id, platform::BST_UNCHECKED);
}

void CInstructionsDlg::FitCancel(bool bWide) {
  platform::Control* cancel = GetDlgItem(platform::IDCANCEL);
  if (cancel == nullptr) return;
  platform::Rect rect = cancel->GetWindowRect();
  // Measured from the first width, not the present one, so repeated choices do not add up. With a
  // first width of 75, a wide row gives target 87 and grow 6 on each side; a normal row afterwards
  // gives grow -6 and restores 75. The difference of 12 is even, so halving loses nothing.
  const int target = m_nCancelWidth + (bWide ? 12 : 0);
  const int grow = (target - rect.Width()) / 2;
  if (grow == 0) return;
  rect.left -= grow;
  rect.right += grow;
  cancel->MoveWindow(rect);
}

// Makes row `id` the current choice, for a click as well as for the preselection in OnInitDialog.
// An id without a row changes nothing.
void CInstructionsDlg::ChooseRow(int id) {
  const InstructionsRow* row = RowOf(id);
  if (row == nullptr) return;
  UncheckAll();
  CheckDlgButton(id, platform::BST_CHECKED);
  // The module has to be loaded before InitControls, which reads its strings from it.
  if (CSetupWizardApp* app = CSetupWizardApp::Current()) app->LoadLanguageModule(row->language);
  InitControls();
  FitCancel(row->wide);
  // Kept in the shared state beyond this page's life; the last pages build the manual's command
  // line from it.
  wizard::State().m_strManualPackage = row->manual;
}

void CInstructionsDlg::MoveRow(int id, const platform::Rect& rect) {
  if (platform::Control* control = GetDlgItem(id)) control->MoveWindow(rect);
}

bool CInstructionsDlg::OnInitDialog() {
  CSetupDlg::OnInitDialog();
  CheckDlgButton(IDC_INSTRUCTIONS_ENGLISH, platform::BST_CHECKED);
  // Has to be taken before the first ChooseRow, because FitCancel works from this width.
  if (platform::Control* cancel = GetDlgItem(platform::IDCANCEL)) m_nCancelWidth = cancel->GetWindowRect().Width();
  // The places of the German and Dutch rows are noted because both rows get hidden below and the
  // remaining ones may move there.
  if (platform::Control* row = GetDlgItem(IDC_INSTRUCTIONS_GERMAN)) m_rcRow28 = row->GetWindowRect();
  if (platform::Control* row = GetDlgItem(IDC_INSTRUCTIONS_DUTCH)) m_rcRow43 = row->GetWindowRect();
  // Leaves four rows in sight: English, Portuguese, Italian and Brazilian.
  wizard::HideItems(*this, {IDC_INSTRUCTIONS_DUTCH, IDC_INSTRUCTIONS_FINNISH, IDC_INSTRUCTIONS_DANISH,
                            IDC_INSTRUCTIONS_FRENCH, IDC_INSTRUCTIONS_NORWEGIAN, IDC_INSTRUCTIONS_SWEDISH,
                            IDC_INSTRUCTIONS_GERMAN});
  if (platform::Control* group = GetDlgItem(IDC_INSTRUCTIONS_GROUP)) {
    platform::Rect rect = group->GetWindowRect();
    rect.bottom -= kShrinkPixels;
    group->MoveWindow(rect);
  }
  for (int id : {platform::IDOK, platform::IDCANCEL}) {
    if (platform::Control* button = GetDlgItem(id)) {
      platform::Rect rect = button->GetWindowRect();
      // Top and bottom move together, so the buttons keep their height while the group above them
      // gets shorter.
      rect.top -= kShrinkPixels;
      rect.bottom -= kShrinkPixels;
      button->MoveWindow(rect);
    }
  }
  const platform::Rect client = GetClientRect();
  SetClientSize(client.Width(), client.Height() - kShrinkPixels);

  if (wizard::State().m_bForeign) {
    CheckDlgButton(IDC_INSTRUCTIONS_ENGLISH, platform::BST_UNCHECKED);
    // A later language package overrides an earlier one.
    const std::pair<const char*, int> packages[] = {
        {"Spanish", IDC_INSTRUCTIONS_PORTUGUESE}, {"French", IDC_INSTRUCTIONS_FRENCH},
        {"Danish", IDC_INSTRUCTIONS_DANISH},      {"Dutch", IDC_INSTRUCTIONS_DUTCH},
        {"Finnish", IDC_INSTRUCTIONS_FINNISH},    {"Italian", IDC_INSTRUCTIONS_ITALIAN},
        {"Norwegian", IDC_INSTRUCTIONS_NORWEGIAN}, {"Portugese", IDC_INSTRUCTIONS_BRAZILIAN},
        {"Swedish", IDC_INSTRUCTIONS_SWEDISH},    {"German", IDC_INSTRUCTIONS_GERMAN},
        {"English", IDC_INSTRUCTIONS_ENGLISH},
    };
    for (const auto& [name, id] : packages) {
      // Each package found is chosen in turn, so the last one in the table stays: a kit with
      // Italian and English ends on English, with the rows still arranged for Italian.
      if (!wizard::KitHas(name)) continue;
      ChooseRow(id);
      if (id == IDC_INSTRUCTIONS_ITALIAN) {
        // With both Portuguese rows hidden, Italian moves up into the place of the German row.
        wizard::HideItems(*this, {IDC_INSTRUCTIONS_BRAZILIAN, IDC_INSTRUCTIONS_PORTUGUESE});
        MoveRow(IDC_INSTRUCTIONS_ITALIAN, m_rcRow28);
      } else if (id == IDC_INSTRUCTIONS_BRAZILIAN) {
        wizard::HideItems(*this, {IDC_INSTRUCTIONS_ITALIAN});
        // Brazilian takes the German row's place and Portuguese the Dutch row's, one below the
        // other without Italian.
        MoveRow(IDC_INSTRUCTIONS_BRAZILIAN, m_rcRow28);
        MoveRow(IDC_INSTRUCTIONS_PORTUGUESE, m_rcRow43);
      }
    }
  }
  // Comes last because the centre depends on the reduced size.
  CenterWindow();
  return true;
}

bool CInstructionsDlg::OnCommand(std::uint16_t id, std::uint16_t notifyCode) {
  // Notification code 0 is a button click; other codes and other controls go to the base class.
  if (notifyCode != 0 || RowOf(id) == nullptr) return CSetupDlg::OnCommand(id, notifyCode);
  ChooseRow(id);
  return true;
}

void CInstructionsDlg::OnOK() {
  CSetupDlg::OnOK();
  CSetupDlg* next = nullptr;
  // Administrative mode is tested first, so running applications are not looked for in that mode.
  if (wizard::State().m_bAdminMode) {
    next = new CAdminFolderDlg();
  } else if (wizard::AnyZeziviAppRunning()) {
    next = new CAppsDetectedDlg();
  } else {
    next = new CWelcomeDlg();
  }
  wizard::MakeCurrent(next);
  delete this;
}
