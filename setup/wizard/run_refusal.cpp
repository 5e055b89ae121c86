/*
 * Decides whether a run may begin and, for the wizard, tells the user why not. RunRefusalTextId
 * makes the checks and shows nothing; RefuseWizardRun feeds it the application state and shows the
 * box.
 */
#include "setup/wizard/run_refusal.h"

#include <string>

#include "platform/registry/registry_writable.h"
#include "platform/ui/window_styles.h"
#include "platform/win_types.h"
#include "resources/resource_ids.h"
#include "setup/app/setup_app_state.h"
#include "setup/engine/kit_entry_checks.h"
#include "setup/engine/run_context.h"
#include "setup/kit/setup_kit.h"
#include "setup/wizard/message_dlg.h"
#include "setup/wizard/page_support.h"

namespace wizard {

std::uint32_t RunRefusalTextId(RunContext& run, const CSetupKit& kit, bool install, std::uint16_t disk) {
  KitEntryRefusal refusal;
  if (FindRefusedEntry(run, kit, install, refusal)) return IDS_KIT_ENTRY_REFUSED;
  // Only an installation reads source files, so a removal skips this check.
  if (install && FindRefusedSource(run, kit, disk, refusal)) return IDS_KIT_ENTRY_REFUSED;
  // Comes after the entry checks, which an administrative copy must still pass.
  if (install && run.m_bAdminMode) return 0;
  // Required by the call but not shown: the box has one fixed text.
  std::string why;
  if (!platform::RegistryCanBeWritten(why)) return IDS_REGISTRY_UNWRITABLE;
  return 0;
}

bool RefuseWizardRun(bool install, std::uint16_t disk) {
  CSetupAppState& state = State();
  const std::uint32_t textId = RunRefusalTextId(state.m_run, state.m_kit, install, disk);
  if (textId == 0) return false;
  CMessageDlg message(textId, IDS_SETUP_TITLE, platform::MB_OK | platform::MB_ICONHAND);
  // Returns once the user has closed the box, so the caller changes pages afterwards.
  message.DoModal();
  return true;
}

}  // namespace wizard
