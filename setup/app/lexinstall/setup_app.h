// lexinstall's application object: the wizard's application with start-up.
// InitInstance reads the command line; with "/s" it runs unattended and ends
// (no window, no dialog: the program may call it without a Qt application),
// otherwise it opens the background frame, loads the kit and shows the first
// wizard dialog, or a message and the interruption dialog when setup cannot
// go on.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "setup/app/setup_app_core.h"
#include "setup/app/unattended_result.h"
#include "setup/wizard/setup_wizard_app.h"

class CSetupFrame;

class CSetupApp : public CSetupWizardApp {
 public:
  // `commandLine` is the whole line (marker, folders and options).
  explicit CSetupApp(std::string commandLine);
  ~CSetupApp() override;

  // The application's services after the resource-language ones, in their
  // slot order.
  virtual bool IsDedadeAppRunning();
  virtual bool GetRunningApps(int& count, std::string& first, std::string& second);
  virtual bool IsDedade97Installed();
  virtual bool HasForeignPackage();
  virtual std::uint16_t CountToolPackages();
  virtual UnattendedResult RunUnattended(bool install);
  virtual void ParseCommandLine(const std::string& text);

  // True to run the message loop (the wizard), false to end at once (the
  // unattended run).
  bool InitInstance() override;
  // The unattended run's result as exit code; 0 for the interactive run.
  int ExitInstance() override;

  // Whether the command line asks for an unattended run.
  bool IsUnattendedStart() const;
  UnattendedResult Outcome() const { return m_nOutcome; }
  // One line naming why the unattended run failed; empty after success.
  std::string DescribeOutcome() const { return m_core.DescribeUnattendedResult(m_nOutcome); }
  // The wizard dialog start-up opened (none after an unattended run).
  std::uint16_t FirstDialogId() const { return m_nFirstDialog; }

 private:
  void CreateFrame();
  // A message with the stop icon, then the interruption dialog.
  void StopWithMessage(std::uint32_t textId);
  void OpenFirstDialog(std::uint16_t id);

  CSetupAppCore m_core{*this, m_resources};
  std::string m_strCommandLine;
  std::unique_ptr<CSetupFrame> m_pFrame;
  UnattendedResult m_nOutcome = kUnattendedDone;
  std::uint16_t m_nFirstDialog = 0;
};
