// lexinstall's application object without its windows: the services the
// wizard calls (resource-language modules, Zezivi detection, tool flags),
// the start-up steps that read the command line and the kit, and the
// unattended run. The interactive program's CSetupApp derives from it and
// adds the frame window and the wizard; the unattended run needs no display.
//
// The object makes itself the current application (SetupApp()) while it
// lives, because the installation engine reads its fields from there.
#pragma once

#include <cstdint>
#include <string>

#include "setup/app/resource_language.h"
#include "setup/app/setup_app_state.h"
#include "setup/app/unattended_result.h"

class CSetupAppCore : public CSetupAppState {
 public:
  CSetupAppCore();
  ~CSetupAppCore() override;

  // The application's services, in their slot order.
  virtual void LoadLanguageModule(std::uint32_t lcid);
  virtual bool LoadResourceModule(const std::string& path);
  virtual void FreeResourceModule();
  virtual bool IsDedadeAppRunning();
  // The running applications in two columns of names; false when none runs.
  virtual bool GetRunningApps(int& count, std::string& first, std::string& second);
  virtual bool IsDedade97Installed();
  virtual void ReleaseResources();
  virtual bool HasForeignPackage();
  // Sets the flag of each tool package the kit has (never clears one) and
  // returns how many it has.
  virtual std::uint16_t CountToolPackages();
  // Installs disk 1 of every package, or removes every package; the
  // unattended run's whole work after start-up. Shows nothing.
  virtual UnattendedResult RunUnattended(bool install);
  // Fills the source folder, module folder and options from the text after
  // the marker.
  virtual void ParseCommandLine(const std::string& text);

  CSetupDlg* SetCurrentDialog(CSetupDlg* dialog);
  CSetupDlg* GetCurrentDialog() const { return m_pCurrentDlg; }
  bool LoadResString(std::string& text, std::uint32_t id) const;
  // The text id ConfirmExit shows now.
  std::uint32_t ConfirmExitTextId() const;

  // Start-up, step by step. BeginStartUp takes the whole command line
  // (marker and all): resets the wizard flags, parses it, puts host folders
  // in their Windows form and names the packages.
  void BeginStartUp(const std::string& commandLine);
  // Loads "SETUP.KIT" from the source folder; false when it is missing,
  // unreadable or damaged.
  bool LoadKit();
  // What the kit and options decide: the foreign flag, for the interactive
  // run the kit and resource languages, the shared-copy and administrative
  // flags, the administrative folder; the tool flags and polling cleared.
  void ApplyKit(bool unattended);
  // The first wizard dialog's id for the state start-up reached.
  std::uint16_t ChooseFirstDialog();

  // The package-exists test.
  bool HasPackage(const std::string& name) const;
  // The Windows path of "SETUP.KIT" in the source folder.
  std::string KitPath() const;
  // One line naming the cause of `result` for standard error (empty for
  // success), in UTF-8.
  std::string DescribeUnattendedResult(UnattendedResult result) const;
  // Where the last copy stopped (the destination being written).
  const std::string& LastFile() const { return m_strLastFile; }

 protected:
  CResourceLanguage m_resources{m_strModuleDir, m_nResourceLanguage};

 private:
  UnattendedResult Install();
  UnattendedResult Remove();

  std::string m_strLastFile;
  CSetupAppState* m_pPreviousApp = nullptr;
};
