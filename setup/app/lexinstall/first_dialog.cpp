#include "setup/app/lexinstall/first_dialog.h"

#include <cstdio>

#include "resources/resource_ids.h"
#include "setup/wizard/setup_end_dlg.h"

namespace {

const char* PageName(std::uint16_t id) {
  switch (id) {
    case IDD_INSTRUCTIONS:
      return "instructions language";
    case IDD_APPS_DETECTED:
      return "applications detected";
    case IDD_ADMIN_FOLDER:
      return "administrative folder";
    case IDD_WELCOME:
      return "welcome";
    default:
      return "unknown";
  }
}

}  // namespace

CSetupDlg* CreateFirstWizardDialog(std::uint16_t id, platform::Window* parent) {
  // The pages are wired in here as the wizard gains them.
  std::fprintf(stderr, "lexinstall: the %s page (dialog %u) is not built yet; the interruption dialog stands in\n",
               PageName(id), static_cast<unsigned>(id));
  return new CSetupEndDlg(parent);
}
