/*
 * Turns the answer into the overwrite flag of the application state and opens the progress page.
 * Both buttons and Enter meet in StartCopying, so the flag is settled before the page that starts
 * copying is created.
 */
#include "setup/wizard/recopy_dlg.h"

#include "platform/win_types.h"
#include "resources/resource_ids.h"
#include "setup/app/setup_app_state.h"
#include "setup/wizard/page_support.h"
#include "setup/wizard/progress_dlg.h"

CRecopyDlg::CRecopyDlg(platform::Window* pParentWnd) : CSetupDlg(IDD_RECOPY, pParentWnd) {
  Create(IDD_RECOPY, pParentWnd);
}

void CRecopyDlg::OnOK() { StartCopying(false); }

bool CRecopyDlg::OnCommand(std::uint16_t id, std::uint16_t notifyCode) {
  if (notifyCode != 0) return CSetupDlg::OnCommand(id, notifyCode);
  if (id == platform::IDNO) {
    StartCopying(false);
    return true;
  }
  if (id == platform::IDYES) {
    StartCopying(true);
    return true;
  }
  return CSetupDlg::OnCommand(id, notifyCode);
}

void CRecopyDlg::StartCopying(bool overwrite) {
  // "Yes" leaves the flag as it is (it starts true).
  if (!overwrite) wizard::State().m_bOverwrite = false;
  CSetupDlg::OnOK();
  wizard::MakeCurrent(new CProgressDlg());
  // Comes last: OnOK and OnCommand touch no member after this call.
  delete this;
}
