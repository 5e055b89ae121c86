// lexinstall's application services and start-up without its windows: the
// resource-language modules, Zezivi detection, the tool flags, the steps
// that read the command line and the kit, and the unattended run. The object
// works on the application's state and resource source, bound at
// construction; the interactive program's CSetupApp forwards its operations
// here, and the unattended run needs neither a display nor a Qt application.
#pragma once

#include <cstdint>
#include <string>

#include "setup/app/command_line.h"
#include "setup/app/resource_language.h"
#include "setup/app/setup_app_state.h"
#include "setup/app/unattended_result.h"

class CSetupStatus;

class CSetupAppCore {
 public:
  CSetupAppCore(CSetupAppState& app, CResourceLanguage& resources) : m_app(app), m_resources(resources) {}
  CSetupAppCore(const CSetupAppCore&) = delete;
  CSetupAppCore& operator=(const CSetupAppCore&) = delete;

  bool IsDedadeAppRunning() const;
  // The running applications in two columns of names; false when none runs.
  bool GetRunningApps(int& count, std::string& first, std::string& second) const;
  bool IsDedade97Installed() const;
  // Sets the flag of each tool package the kit has (never clears one) and
  // returns how many it has.
  std::uint16_t CountToolPackages();
  // Installs every package disk by disk (a later disk from the source folder
  // or the sibling DISKn folder), or removes every package: the unattended
  // run's whole work after BeginStartUp. Shows nothing.
  UnattendedResult RunUnattended(bool install);
  // Fills the source folder, module folder and options from the text after
  // the marker.
  void ParseCommandLine(const std::string& text);

  // Start-up, step by step. BeginStartUp takes the whole command line
  // (marker and all): resets the wizard flags, parses the line, puts a host source
  // folder in its Windows form and names the packages.
  void BeginStartUp(const std::string& commandLine);
  // The same for a request read already (lexinstall's long options): its
  // folders and options go into the application state as they are.
  void BeginStartUp(const StartRequest& request);
  // Loads "SETUP.KIT" from the source folder; false when it is missing,
  // unreadable or damaged.
  bool LoadKit();
  // What the kit and options decide: the foreign flag, for the interactive
  // run the kit and resource languages, the shared-copy and administrative
  // flags, the administrative folder; the tool flags and polling cleared.
  void ApplyKit(bool unattended);
  // The first wizard dialog's id for the state start-up reached.
  std::uint16_t ChooseFirstDialog() const;

  // The package-exists test.
  bool HasPackage(const std::string& name) const;
  // The Windows path of "SETUP.KIT" in the source folder.
  std::string KitPath() const;
  // One line naming the cause of `result` for standard error (empty for
  // success), in UTF-8.
  std::string DescribeUnattendedResult(UnattendedResult result) const;

 private:
  UnattendedResult Install();
  UnattendedResult InstallOneDisk(std::uint16_t disk, CSetupStatus& status);
  UnattendedResult Remove();
  // The highest disk number of the kit's files (0 without files).
  std::uint16_t LastDiskWithFiles() const;

  CSetupAppState& m_app;
  CResourceLanguage& m_resources;
  // Refuses the run, before anything is changed, when an entry must not be
  // touched; kUnattendedDone when every entry may be.
  UnattendedResult RefuseHostileEntries(bool install);
  UnattendedResult RefuseHostileSources(std::uint16_t disk);

  std::string m_strLastFile;  // the destination the last copy wrote
  // What a removal that failed left behind, for the message.
  std::string DescribeWhatIsLeft() const;

  std::string m_strRefusal;   // the refused entry and why
  std::string m_strRegistryProblem;  // why the registry took no registration
  std::string m_strLeft;      // what an incomplete removal left
  std::uint16_t m_nMissingDisk = 0;      // the later disk that could not be found
  std::string m_strMissingDiskPlaces;    // where it was looked for
};
