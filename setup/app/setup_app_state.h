// The state of lexinstall's one application object: the wizard state, the
// folders, the package names, the languages and the kit. Installation,
// registration and the dialogs all read and write these fields, so they live
// apart from the window system: the unattended run, the tests and the
// benchmarks use the same state without a window. The application object of
// the interactive program derives from this class.
#pragma once

#include <cstdint>
#include <string>

#include "setup/kit/setup_kit.h"

class CSetupDlg;

class CSetupAppState {
 public:
  CSetupAppState() = default;
  CSetupAppState(const CSetupAppState&) = delete;
  CSetupAppState& operator=(const CSetupAppState&) = delete;
  virtual ~CSetupAppState() = default;

  // The source folder, with a backslash appended when it does not end in one.
  std::string GetSourceDir() const {
    if (!m_strSourceDir.empty() && m_strSourceDir.back() == '\\') return m_strSourceDir;
    return m_strSourceDir + "\\";
  }
  void SetSourceDir(const std::string& text) { m_strSourceDir = text; }

  CSetupDlg* m_pCurrentDlg = nullptr;  // the wizard dialog currently shown
  bool m_bPollDialog = false;          // idle processing polls the current dialog
  bool m_bSpelling = false;
  bool m_bThesaurus = false;
  bool m_bHyphenation = false;
  bool m_bGrammar = false;
  bool m_bAdminMode = false;      // administrative installation into a shared folder
  bool m_bSharedCopy = false;     // the kit has no "Network" package
  bool m_bForeign = false;        // the kit has a "Foreign" package
  bool m_bProofFilesMissing = false;  // a tool registration failed during the install
  bool m_bOverwrite = true;       // existing files are copied again
  bool m_bDefaultLanguageStep = false;
  bool m_bRemoving = false;

  std::string m_strSourceDir;
  std::string m_strModuleDir;     // where resource-language modules are looked for
  std::string m_strOptions;
  std::string m_strSizeText;
  std::string m_strAdminDir;
  std::string m_strToolDirCache;  // remembered shared proofing folder
  std::string m_strSpelling = "Spelling";
  std::string m_strThesaurus = "Thesaurus";
  std::string m_strHyphenation = "Hyphenation";
  std::string m_strGrammar = "Grammar";
  std::string m_strManualPackage = "OtherEnglish";
  std::string m_strNetworkPackage = "Network";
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
