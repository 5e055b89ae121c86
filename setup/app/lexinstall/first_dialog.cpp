/*
 * Passes start-up's dialog id and parent window on to the wizard's CreateFirstPage.
 */
#include "setup/app/lexinstall/first_dialog.h"

#include "setup/wizard/wizard_flow.h"

CSetupDlg* CreateFirstWizardDialog(std::uint16_t id, platform::Window* parent) {
  return CreateFirstPage(id, parent);
}
