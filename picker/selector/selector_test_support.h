// What dictpick's window tests share: the program's resources, a dialog run
// modally with a script, and the rows as the test driver reads them.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "langdefault/chooser_controls.h"
#include "picker/selector/selector_dlg.h"
#include "platform/registry/registry.h"
#include "platform/res/module.h"
#include "platform/ui/test_driver.h"
#include "platform/ui/ui_test_environment.h"
#include "resources/embedded_resources.h"

namespace selector_test {

// dictpick's own resources as the source; a module of `lcid` instead when
// given (freed by the destructor).
class ProgramResources {
 public:
  explicit ProgramResources(std::uint32_t lcid = 0) {
    auto res = resources::DictpickResourceData();
    platform::SetProgramResources(res.data(), res.size());
    platform::SetResourceSource(platform::ProgramModule());
    if (lcid != 0) {
      module_ = platform::LoadLibraryFromHostPath(std::string(LEX_PICKER_MODULES_DIR) + "/" + std::to_string(lcid) +
                                                  ".DLL");
      EXPECT_NE(module_, nullptr) << lcid;
      if (module_) platform::SetResourceSource(module_);
    }
  }
  ~ProgramResources() {
    platform::SetResourceSource(platform::ProgramModule());
    if (module_) platform::FreeLibrary(module_);
  }
  ProgramResources(const ProgramResources&) = delete;
  ProgramResources& operator=(const ProgramResources&) = delete;

 private:
  platform::HMODULE module_ = nullptr;
};

// Shows the dialog modally and runs `script` on it once it is up; the
// script ends it. Returns what DoModal returned.
inline int RunSelector(const std::function<void(CSelectorDlg&)>& script) {
  CSelectorDlg dialog;
  platform::test_driver::OnNextModal([&](platform::Dialog& shown) { script(static_cast<CSelectorDlg&>(shown)); });
  const int result = dialog.DoModal();
  platform::test_driver::ProcessEvents();
  platform::RegistryFlushCache();
  return result;
}

struct Row {
  std::vector<std::string> items;
  std::string selected;  // empty when nothing is selected
  bool enabled = false;
  bool labelEnabled = false;
  bool editOrSpinVisible = false;
  std::string editText;
};

inline Row ReadRow(const platform::Dialog& dialog, ZeziviApp app) {
  const ChooserControls ids = GetChooserControls(app);
  Row row;
  const platform::Control* combo = dialog.GetDlgItem(ids.combo);
  if (combo == nullptr) return row;
  for (int i = 0; i < combo->GetCount(); ++i) row.items.push_back(combo->GetItemText(i));
  if (combo->GetCurSel() >= 0) row.selected = combo->GetItemText(combo->GetCurSel());
  row.enabled = platform::test_driver::IsEnabled(dialog, ids.combo);
  row.labelEnabled = platform::test_driver::IsEnabled(dialog, ids.label);
  row.editOrSpinVisible =
      platform::test_driver::IsVisible(dialog, ids.edit) || platform::test_driver::IsVisible(dialog, ids.spin);
  row.editText = platform::test_driver::ControlText(dialog, ids.edit);
  return row;
}

}  // namespace selector_test
