// What an installation or removal run reads and writes, handed to every
// engine operation that needs it instead of being looked up in a global:
// the folders the path macros resolve from, the packages the run visits,
// the registered-tool questions, the kit, and what the run reports back.
//
// lexinstall's application object owns the one context of the program
// (CSetupAppState::m_run); its wizard fields of the same names are the
// context's own, so a dialog that sets m_bAdminMode or m_strSourceDir sets
// what the next run reads. The unattended run, the progress dialog's worker
// and the tests pass the context on explicitly:
//
//   RunContext& run = app.m_run;
//   std::string folder;
//   GetToolDir(run, folder);                      // install_locations.h
//   RunInstallWorker(run, status, cancel);        // install_worker.h
//   InstallWorkerArgs args{&run, &status, &cancel};  // the thread's argument
//
// The kit's entries reach the same context through EngineServices
// (engine_services.h), which the owner attaches to its kit.
#pragma once

#include <mutex>
#include <string>

#include "setup/engine/installed_tools.h"

class CSetupKit;
class RunObserver;

struct RunContext {
  RunContext() = default;
  RunContext(const RunContext&) = delete;
  RunContext& operator=(const RunContext&) = delete;

  // The source folder with a backslash appended when it does not end in one.
  std::string GetSourceDir() const {
    if (!m_strSourceDir.empty() && m_strSourceDir.back() == '\\') return m_strSourceDir;
    return m_strSourceDir + "\\";
  }

  // Folders. The source folder is a Windows path on the machine image (start-up
  // turns a host path into one once); the run moves it on to the next DISKn
  // folder by itself.
  std::string m_strSourceDir;
  std::string m_strAdminDir;      // administrative destination, without the backslash
  bool m_bAdminMode = false;      // administrative installation into a shared folder
  bool m_bSharedCopy = false;     // workstation run from an administrative copy

  // The packages a run visits (run_packages.h): the chosen tools and the
  // names of the packages that stand for them.
  bool m_bSpelling = false;
  bool m_bThesaurus = false;
  bool m_bHyphenation = false;
  bool m_bGrammar = false;
  std::string m_strSpelling = "Spelling";
  std::string m_strThesaurus = "Thesaurus";
  std::string m_strHyphenation = "Hyphenation";
  std::string m_strGrammar = "Grammar";
  std::string m_strManualPackage = "OtherEnglish";
  std::string m_strNetworkPackage = "Network";

  // The shared proofing folder once found; filled by the first GetToolDir
  // that looks for it, under the lock (the worker and the user-interface
  // thread may ask at once).
  std::string m_strToolDirCache;
  mutable std::mutex m_toolDirCacheLock;

  // Where registered tools are looked up: the registry's inventory, or a
  // test's stand-in.
  InstalledToolInventory m_inventory = RegistryToolInventory();

  // The kit the worker walks; the owner's, not owned here.
  const CSetupKit* m_pKit = nullptr;

  // Set by the worker when a tool registration failed.
  bool m_bProofFilesMissing = false;

  // Told of every file and shortcut the run changes, and asked first
  // (run_observer.h); none by default. Not owned.
  RunObserver* m_pObserver = nullptr;
};
