// What the two last pages of a run share, the interruption dialog (141) and
// the changed-defaults page (154): the offer to open the manual the
// installation copied in Zivuduvad Word, or the line naming the folder the
// manuals went to. OK, "Yes" and "No" all end the program; "Yes" first
// starts Word with the manual.
#pragma once

#include <string>

#include "setup/wizard/setup_dlg.h"

// The manual document of a manual package ("OtherDanish" -> "danish.doc");
// empty for "OtherAll", "OtherEnglish" and any other name.
std::string ManualDocument(const std::string& manualPackage);

// The command line that opens the manual: Word's executable in the Zezivi
// program folder `wordDir` (ending in a backslash) and the document there,
// each in quotation marks; "NULL" when Word's executable is not there. A
// package without a document gives Word and the quoted folder alone.
std::string ManualCommandLine(const std::string& wordDir, const std::string& manualPackage);

class CManualOfferDlg : public CSetupDlg {
 public:
  using CSetupDlg::CSetupDlg;

  void InitControls() override {}
  // OK: closes the page and ends the program; the object deletes itself.
  void OnOK() override;
  // "Yes" (1002) starts the manual, then ends as OK; "No" (1057) as OK.
  bool OnCommand(std::uint16_t id, std::uint16_t notifyCode) override;

  const std::string& ManualCommand() const { return m_strManualCmd; }

 protected:
  // Sets the manual command and shows either the question with "Yes" and
  // "No" (a manual document to open, no removal in this run) or OK, with
  // the folder line when all manuals were installed.
  void BuildManualCommand();

  std::string m_strManualCmd = "NULL";
};
