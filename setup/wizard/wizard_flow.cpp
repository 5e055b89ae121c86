/*
 * Turns the id of the first dialog into a newly created page, which the caller receives as a bare
 * pointer.
 */
#include "setup/wizard/wizard_flow.h"

#include "resources/resource_ids.h"
#include "setup/wizard/admin_folder_dlg.h"
#include "setup/wizard/apps_detected_dlg.h"
#include "setup/wizard/instructions_dlg.h"
#include "setup/wizard/setup_end_dlg.h"
#include "setup/wizard/welcome_dlg.h"

CSetupDlg* CreateFirstPage(std::uint16_t id, platform::Window* parent) {
  switch (id) {
    case IDD_INSTRUCTIONS:
      return new CInstructionsDlg(parent);
    case IDD_ADMIN_FOLDER:
      return new CAdminFolderDlg(parent);
    case IDD_APPS_DETECTED:
      return new CAppsDetectedDlg(parent);
    case IDD_WELCOME:
      return new CWelcomeDlg(parent);
    // IDD_SETUP_END has no case of its own and arrives here too; TheStartTableOpensItsPage counts
    // on that.
    default:
      return new CSetupEndDlg(parent);
  }
}
