/*
 * Shows the result of the installation and either ends the run or goes on to the default-language
 * page. EndsHere makes that decision from the shared wizard state, once for the button's label and
 * again when the button is pressed, so the state it reads must not change in between. The texts
 * also depend on the state: the product name, the resource language, administrative mode and
 * whether proofing files were missing.
 */
#include "setup/wizard/setup_success_dlg.h"

#include "platform/win_types.h"
#include "resources/resource_ids.h"
#include "setup/app/setup_app_state.h"
#include "setup/wizard/default_language_dlg.h"
#include "setup/wizard/page_support.h"
#include "setup/wizard/setup_wizard_app.h"

namespace {

// The %s takes the product name, filled in by FormatText in OnInitDialog.
constexpr const char* kAdminCopyText =
    "The %s files have been copied to a shared folder. At each licensed workstation, run Setup from the shared "
    "folder to complete the installation procedure.";

// Accented letters are written as single-byte hex escapes, for example \xe7\xe3 for the two before
// the final "o" of "Instalação". An escape swallows every hex digit that follows it, so where the
// next letter is a to f the literal has to be split after the escape.
constexpr const char* kFilesMissingBrazilian =
    "A Instala\xe7\xe3o n\xe3o localizou alguns dos arquivos que o Zezivi 97 necessita para executar as "
    "ferramentas de ortografia para o portugu\xeas.    Execute novamente a instala\xe7\xe3o do Zezivi 97, "
    "certificando-se de instalar os arquivos das ferramentas de Ortografia para o portugu\xeas para completar a "
    "instala\xe7\xe3o.";
constexpr const char* kFilesMissingEuropean =
    "O Programa de configura\xe7\xe3o n\xe3o conseguiu localizar alguns dos ficheiros necess\xe1rios para que o "
    "Zezivi 97 possa executar as ferramentas de ortografia para o portugu\xeas. Volte a executar o Programa de "
    "configura\xe7\xe3o do Zezivi 97, certificando-se de que instala os ficheiros das ferramentas de ortografia "
    "para o portugu\xeas do Zezivi 97 para concluir a instala\xe7\xe3o.";

}  // namespace

CSetupDlg* CreateDefaultLanguagePage() { return new CDefaultLanguageDlg(); }

CSetupSuccessDlg::CSetupSuccessDlg(platform::Window* pParentWnd) : CSetupDlg(IDD_SETUP_SUCCESS, pParentWnd) {
  Create(IDD_SETUP_SUCCESS, pParentWnd);
}

bool CSetupSuccessDlg::EndsHere() { return wizard::State().m_bAdminMode || wizard::KitHas("CompleteThes"); }

std::string CSetupSuccessDlg::FilesMissingText(std::uint32_t resourceLanguage, const std::string& templateText) {
  if (resourceLanguage == 1046) return kFilesMissingBrazilian;
  if (resourceLanguage == 2070) return kFilesMissingEuropean;
  return templateText;
}

bool CSetupSuccessDlg::OnInitDialog() {
  CSetupDlg::OnInitDialog();
  const CSetupAppState& state = wizard::State();
  if (state.m_bProofFilesMissing) {
    // The control's own text goes in as the template, so languages without a special text keep
    // what the dialog resource gave them.
    SetDlgItemText(IDC_FILES_MISSING_TEXT,
                   FilesMissingText(state.m_nResourceLanguage, GetDlgItemText(IDC_FILES_MISSING_TEXT)));
  } else {
    // The control holds the warning from the start, so it has to be emptied when no files are
    // missing.
    SetDlgItemText(IDC_FILES_MISSING_TEXT, "");
  }
  wizard::FormatItem(*this, IDC_SUCCESS_TEXT, {state.m_strProductName});
  const std::uint32_t language = state.m_nResourceLanguage;
  // Replaces the text formatted just above, so it has to come after it. Languages 2070, 1046 and
  // 1040 keep the formatted text even for an administrative copy.
  if (state.m_bAdminMode && language != 2070 && language != 1046 && language != 1040) {
    SetDlgItemText(IDC_SUCCESS_TEXT, platform::FormatText(kAdminCopyText, {state.m_strProductName}));
  }
  if (EndsHere()) SetDlgItemText(platform::IDOK, "OK");
  return true;
}

void CSetupSuccessDlg::OnOK() {
  CSetupDlg::OnOK();
  CSetupWizardApp* app = CSetupWizardApp::Current();
  CSetupDlg* next = nullptr;
  // A normal kit outside administrative mode gets a next page. In administrative mode `next` stays
  // null and the application is finished instead.
  if (!EndsHere()) {
    // Set before the page is made, so that the new page and the exit confirmation already see this
    // step.
    wizard::State().m_bDefaultLanguageStep = true;
    next = CreateDefaultLanguagePage();
  }
  if (next != nullptr) {
    wizard::MakeCurrent(next);
  } else if (app != nullptr) {
    app->Finish();
  }
  delete this;
}
