// The state of lexinstall's one application object: the wizard state, the
// folders, the package names, the languages and the kit. The dialogs read
// and write these fields, so they live apart from the window system: the
// unattended run, the tests and the benchmarks use the same state without a
// window. The application object of the interactive program derives from
// this class.
//
// What an installation run reads and writes is the run context m_run
// (setup/engine/run_context.h), which the object owns and passes to the
// engine; the wizard's fields of the same names (m_bAdminMode,
// m_strSourceDir, ...) are references to the context's, so the dialogs keep
// using them as fields of the application object. The kit's entries serve
// this run: the object attaches m_engine to m_kit at construction.
#pragma once

#include <cstdint>
#include <string>

#include "setup/engine/engine_services.h"
#include "setup/engine/run_context.h"
#include "setup/kit/setup_kit.h"

class CSetupDlg;

class CSetupAppState {
 public:
  CSetupAppState() {
    m_kit.SetEntryServices(&m_engine);
    m_run.m_pKit = &m_kit;
  }
  CSetupAppState(const CSetupAppState&) = delete;
  CSetupAppState& operator=(const CSetupAppState&) = delete;
  virtual ~CSetupAppState() = default;

  // The source folder, with a backslash appended when it does not end in one.
  std::string GetSourceDir() const { return m_run.GetSourceDir(); }
  void SetSourceDir(const std::string& text) { m_strSourceDir = text; }

  // Declared first: the references below point into it.
  RunContext m_run;
  EngineServices m_engine{m_run};

  CSetupDlg* m_pCurrentDlg = nullptr;  // the wizard dialog currently shown
  bool m_bPollDialog = false;          // idle processing polls the current dialog
  bool& m_bSpelling = m_run.m_bSpelling;
  bool& m_bThesaurus = m_run.m_bThesaurus;
  bool& m_bHyphenation = m_run.m_bHyphenation;
  bool& m_bGrammar = m_run.m_bGrammar;
  bool& m_bAdminMode = m_run.m_bAdminMode;
  bool& m_bSharedCopy = m_run.m_bSharedCopy;  // the kit has no "Network" package
  bool m_bForeign = false;        // the kit has a "Foreign" package
  bool& m_bProofFilesMissing = m_run.m_bProofFilesMissing;  // a tool registration failed
  bool m_bOverwrite = true;       // existing files are copied again
  bool m_bDefaultLanguageStep = false;
  bool m_bRemoving = false;

  std::string& m_strSourceDir = m_run.m_strSourceDir;
  std::string m_strModuleDir;     // where resource-language modules are looked for
  std::string m_strOptions;
  std::string m_strSizeText;
  std::string& m_strAdminDir = m_run.m_strAdminDir;
  std::string& m_strToolDirCache = m_run.m_strToolDirCache;  // remembered shared proofing folder
  std::string& m_strSpelling = m_run.m_strSpelling;
  std::string& m_strThesaurus = m_run.m_strThesaurus;
  std::string& m_strHyphenation = m_run.m_strHyphenation;
  std::string& m_strGrammar = m_run.m_strGrammar;
  std::string& m_strManualPackage = m_run.m_strManualPackage;
  std::string& m_strNetworkPackage = m_run.m_strNetworkPackage;
  std::string m_strProductName;

  std::uint32_t m_nKitLanguage = 0;
  std::uint32_t m_nResourceLanguage = 0;
  CSetupKit m_kit;
  int m_nRemovalOutcome = 0;  // what a removal leaves behind: 0, 1 or 2
};

// The application object of this process. Each program (and each test that
// needs one) makes its object current before anything reads it.
inline CSetupAppState*& CurrentSetupAppSlot() {
  static CSetupAppState* current = nullptr;
  return current;
}
inline CSetupAppState& SetupApp() { return *CurrentSetupAppSlot(); }
inline void SetCurrentSetupApp(CSetupAppState* app) { CurrentSetupAppSlot() = app; }
