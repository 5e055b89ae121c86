/*
 * Builds the command that opens the installed manual and lets it decide what the page offers.
 * BuildManualCommand combines the Word folder and the chosen package from the shared state, then
 * shows either the question or OK. Every button handled here ends in OnOK, which finishes the
 * program and deletes the page, so pages must be created with new if a button can be pressed.
 */
#include "setup/wizard/manual_offer_dlg.h"

#include "platform/files/file_status.h"
#include "platform/process/win_exec.h"
#include "platform/ui/window_styles.h"
#include "platform/win_types.h"
#include "resources/resource_ids.h"
#include "setup/app/setup_app_state.h"
#include "setup/engine/install_locations.h"
#include "setup/wizard/page_support.h"
#include "setup/wizard/setup_wizard_app.h"

namespace {

struct ManualEntry {
  const char* package;
  const char* document;
};

constexpr ManualEntry kManuals[] = {
    {"OtherSpanish", "spanish.doc"}, {"OtherFrench", "french.doc"},       {"OtherGerman", "german.doc"},
    {"OtherItalian", "italian.doc"}, {"OtherDanish", "danish.doc"},       {"OtherSwedish", "swedish.doc"},
    {"OtherDutch", "dutch.doc"},     {"OtherNorwegian", "norwegn.doc"},   {"OtherPortuguese", "portuges.doc"},
    {"OtherFinnish", "finnish.doc"},
};

}  // namespace

std::string ManualDocument(const std::string& manualPackage) {
  // The names must match exactly, including case; a package that is not in the table gives an
  // empty name.
  for (const ManualEntry& entry : kManuals) {
    if (manualPackage == entry.package) return entry.document;
  }
  return std::string();
}

std::string ManualCommandLine(const std::string& wordDir, const std::string& manualPackage) {
  const std::string exe = wordDir + "winword.exe";
  // The text "NULL" stands for no command; it contains no ".doc", so BuildManualCommand treats it
  // like a package without a document.
  if (!platform::FileExists(exe)) return "NULL";
  return "\"" + exe + "\" \"" + wordDir + ManualDocument(manualPackage) + "\"";
}

void CManualOfferDlg::BuildManualCommand() {
  CSetupAppState& state = wizard::State();
  std::string folder;
  GetWordDir(state.m_run, folder);
  m_strManualCmd = ManualCommandLine(folder, state.m_strManualPackage);
  // One search covers two conditions: Word was found and the package has a document. With
  // "OtherEnglish" the command ends in the bare folder and the question stays hidden.
  if (m_strManualCmd.find(".doc") != std::string::npos && !state.m_bRemoving) {
    wizard::HideItems(*this, {platform::IDOK, IDC_MANUALS_FOLDER});
    return;
  }
  wizard::HideItems(*this, {IDC_OPEN_MANUAL_YES, IDC_OPEN_MANUAL_NO, IDC_OPEN_MANUAL_QUESTION});
  if (state.m_strManualPackage == "OtherAll") {
    wizard::FormatItem(*this, IDC_MANUALS_FOLDER, {folder});
  } else {
    wizard::HideItems(*this, {IDC_MANUALS_FOLDER});
  }
}

void CManualOfferDlg::OnOK() {
  CSetupDlg::OnOK();
  if (CSetupWizardApp* app = CSetupWizardApp::Current()) app->Finish();
  delete this;
}

bool CManualOfferDlg::OnCommand(std::uint16_t id, std::uint16_t notifyCode) {
  if (notifyCode != platform::BN_CLICKED) return false;
  if (id == IDC_OPEN_MANUAL_YES) {
    // A manual that cannot be opened is not reported: the program ends as after "No".
    platform::WinExec(m_strManualCmd, platform::SW_SHOW);
    OnOK();
    return true;
  }
  if (id == IDC_OPEN_MANUAL_NO) {
    OnOK();
    return true;
  }
  return false;
}
