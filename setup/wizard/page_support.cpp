/*
 * Small helpers through which wizard pages reach their controls, the shared setup state and the
 * wizard application. The control helpers skip ids the dialog lacks, so one list can serve
 * differing dialogs, and those that need the running application do nothing or answer false when
 * there is none.
 */
#include "setup/wizard/page_support.h"

#include "platform/ui/window_styles.h"
#include "setup/app/setup_app_state.h"
#include "setup/wizard/setup_dlg.h"
#include "setup/wizard/setup_wizard_app.h"

namespace wizard {

CSetupAppState& State() { return SetupApp(); }

void HideItems(platform::Dialog& dialog, std::initializer_list<int> ids) {
  for (int id : ids) {
    if (platform::Control* control = dialog.GetDlgItem(id)) control->ShowWindow(platform::SW_HIDE);
  }
}

void ShowItems(platform::Dialog& dialog, std::initializer_list<int> ids) {
  for (int id : ids) {
    if (platform::Control* control = dialog.GetDlgItem(id)) control->ShowWindow(platform::SW_SHOW);
  }
}

void EnableItem(platform::Dialog& dialog, int id, bool enable) {
  if (platform::Control* control = dialog.GetDlgItem(id)) control->EnableWindow(enable);
}

// The control's own text is the format and is overwritten by the result, so a placeholder is used
// up: a second call finds no "%s" left to fill.
void FormatItem(platform::Dialog& dialog, int id, std::initializer_list<platform::FormatArg> args) {
  dialog.SetDlgItemText(id, platform::FormatText(dialog.GetDlgItemText(id), args));
}

void MakeCurrent(CSetupDlg* next) {
  if (CSetupWizardApp* app = CSetupWizardApp::Current()) app->SetCurrentDialog(next);
}

// Existence is judged by size, so a package whose size comes out as 0 counts as missing.
bool KitHas(const std::string& name) { return State().m_kit.GetPackageSize(name, true) != 0; }

int ToolPackageCount() {
  const CSetupAppState& state = State();
  int count = 0;
  for (const std::string* name : {&state.m_strSpelling, &state.m_strThesaurus, &state.m_strHyphenation,
                                  &state.m_strGrammar}) {
    if (KitHas(*name)) ++count;
  }
  return count;
}

bool AnyZeziviAppRunning() {
  CSetupWizardApp* app = CSetupWizardApp::Current();
  return app != nullptr && app->RunningAppsMask() != 0;
}

}  // namespace wizard
