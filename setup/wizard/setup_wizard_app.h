// The wizard's side of lexinstall's application object: the services the
// dialogs call (the exit confirmation, the end of the program, texts from the
// current resource language, the current dialog) and the idle hook that
// polls the current dialog. The program's application object derives from
// this class and adds start-up.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/application.h"
#include "setup/app/resource_language.h"
#include "setup/app/setup_app_state.h"

class CSetupDlg;

class CSetupWizardApp : public platform::Application, public CSetupAppState {
 public:
  CSetupWizardApp();
  ~CSetupWizardApp() override;

  // The application object when it is a wizard application, else null.
  static CSetupWizardApp* Current();

  // Stores `dialog` as the current wizard dialog; returns the previous one.
  CSetupDlg* SetCurrentDialog(CSetupDlg* dialog);
  CSetupDlg* GetCurrentDialog() const { return m_pCurrentDlg; }

  // String `id` of the current resource source; false, with `text` empty,
  // when there is none.
  bool LoadResString(std::string& text, std::uint32_t id) const;
  std::string LoadResString(std::uint32_t id) const;

  void LoadLanguageModule(std::uint32_t lcid) { m_resources.LoadLanguageModule(lcid); }
  bool LoadResourceModule(const std::string& path) { return m_resources.LoadResourceModule(path); }
  void FreeResourceModule() { m_resources.FreeResourceModule(); }
  void ReleaseResources() { m_resources.ReleaseResources(); }

  // Asks whether to leave setup; true when the user answered "&Yes".
  virtual bool ConfirmExit();
  // Releases the resource-language module and destroys the frame window,
  // which ends the program.
  virtual void Finish();
  // The Zezivi applications with a top-level window now, as a mask of the
  // running-application bits (0 when none runs).
  virtual std::uint32_t RunningAppsMask();

  // Idle processing: the platform's own first; then, while m_bPollDialog is
  // set, the current dialog's OnIdleWork.
  bool OnIdle(long count) override;

 protected:
  CResourceLanguage m_resources{m_strModuleDir, m_nResourceLanguage};
};

// The text the exit confirmation shows for this wizard state.
std::uint32_t ConfirmExitTextId(bool defaultLanguageStep, bool removing);
