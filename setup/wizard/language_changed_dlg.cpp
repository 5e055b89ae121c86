/*
 * Shows the success text of a default-language change and the offer to open the manual. The shared
 * wizard state supplies the language for LanguageChangedText and the package for the inherited
 * BuildManualCommand, which also decides the buttons to show. The inherited handlers then end the
 * program.
 */
#include "setup/wizard/language_changed_dlg.h"

#include "platform/text/ansi.h"
#include "resources/resource_ids.h"
#include "setup/app/setup_app_state.h"
#include "setup/wizard/page_support.h"

std::string LanguageChangedText(std::uint32_t resourceLanguage) {
  // Chosen by the program, not taken from the template: the text follows the
  // language of the setup texts even when a module's template differs.
  switch (resourceLanguage) {
    case 1046:
      // The accented letters are converted from UTF-8 to single ANSI bytes; the Italian and
      // English texts below are plain ASCII and need no conversion.
      return platform::AnsiFromUtf8(
          "O idioma padrão foi alterado com êxito. Você pode alterar as definições do idioma padrão para o "
          "Zivuduvad Access, Zivuduvad Excel, Outlook e PowerPoint, executando o Programa de Instalação das "
          "ferramentas de ortografia para o português, ou o Lexipicker descrito no manual.");
    case 2070:
      return platform::AnsiFromUtf8(
          "O idioma utilizado como valor pré-definido foi mudado com êxito. Poderá mudar os parâmetros do "
          "idioma utilizado como valor pré-definido para o Zivuduvad Access, Zivuduvad Excel, Outlook e "
          "PowerPoint, com o Programa de configuração das ferramentas de ortografia para o português e "
          "executando o Lexipicker descrito no manual das ferramentas de ortografia.");
    case 1040:
      return "Lingua predefinita cambiata. Per modificare le impostazioni predefinite per Zivuduvad Access, "
             "Zivuduvad Excel, Outlook e PowerPoint, installare Strumenti di correzione o usare Lexipicker "
             "descritto nel manuale di Strumenti di correzione.";
    // Takes in 0 and 1033 as well as languages without a text of their own, such as 3082.
    default:
      return "The default language was changed successfully. You can change your default language settings "
             "for Zivuduvad Access, Zivuduvad Excel, Outlook and PowerPoint by running Proofing Tools Setup "
             "or by running the Lexipicker described in the proofing tools manual.";
  }
}

CLanguageChangedDlg::CLanguageChangedDlg(platform::Window* pParentWnd)
    : CManualOfferDlg(IDD_LANGUAGE_CHANGED, pParentWnd) {
  // Create has to be called in this constructor: during construction virtual calls reach no
  // further than the class being built, so from a base constructor this OnInitDialog would not
  // run.
  Create(IDD_LANGUAGE_CHANGED, pParentWnd);
}

bool CLanguageChangedDlg::OnInitDialog() {
  CSetupDlg::OnInitDialog();
  SetDlgItemText(IDC_CHANGED_TEXT, LanguageChangedText(wizard::State().m_nResourceLanguage));
  BuildManualCommand();
  // The page makes itself the current dialog, so it is registered as soon as its window is
  // initialized.
  wizard::MakeCurrent(this);
  return true;
}
