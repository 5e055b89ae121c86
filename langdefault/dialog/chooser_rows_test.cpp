// The rows on both chooser dialogs' templates: lexinstall's "Set Default
// Language" page (149) and dictpick's Lexipicker (102) fill and follow
// their rows alike.
#include "langdefault/dialog/chooser_rows.h"

#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "langdefault/chooser_controls.h"
#include "langdefault/language_test_image.h"
#include "platform/registry/registry.h"
#include "platform/res/module.h"
#include "platform/ui/test_driver.h"
#include "platform/ui/ui_test_environment.h"
#include "resources/embedded_resources.h"
#include "resources/resource_ids.h"

namespace {

using langtest::Clients;
using langtest::HiveKey;
using langtest::Join;
using langtest::Speller;
using Names = std::vector<std::string>;

struct Template {
  const char* program;
  std::span<const std::uint8_t> (*resources)();
  std::uint16_t dialog;
};

// Runs the same registry image and expectations against each program's dialog, so that a
// difference between the two templates shows up as a failure. Each turn builds the dialog, checks
// what the rows show, then simulates a pick in Excel's combo.
TEST(ChooserRows, BothDialogsShowAndFollowTheirRowsAlike) {
  const Template templates[] = {
      {"lexinstall", resources::LexinstallResourceData, IDD_DEFAULT_LANGUAGE},
      {"dictpick", resources::DictpickResourceData, IDD_SELECTOR},
  };
  for (const Template& t : templates) {
    SCOPED_TRACE(t.program);
    const auto res = t.resources();
    // The template is looked up in the program module below, so this program's resources must be
    // in place first.
    ASSERT_TRUE(platform::SetProgramResources(res.data(), res.size()));
    platform::SetResourceSource(platform::ProgramModule());
    // Outlook is no client; Excel's stored Legal variant is installed.
    platform::testing::TestImage image(
        Join({Clients({"C:\\Zezivi\\Office\\EXCEL.EXE", "C:\\Zezivi\\Office\\POWERPNT.EXE",
                       "C:\\Zezivi\\Office\\MSACCESS.EXE"}),
              Speller(1033, "NORMAL"), Speller(1031, "LEGAL"), Speller(1031, "NORMAL"),
              HiveKey("Software\\Zivuduvad\\Zezivi\\8.0\\Access\\Speller").Dword("Language ID", 1031)}),
        Join({HiveKey("Software\\Zivuduvad\\Zezivi\\8.0\\Excel\\Spell Checker").String("Speller", "1031\\Legal"),
              HiveKey("Software\\Zivuduvad\\Zezivi\\8.0\\PowerPoint\\Options").Dword("Language ID", 1033)}));
    // The wizard's page is a child of its frame; a popup made from the same
    // template has the same controls.
    std::optional<platform::DialogTemplate> layout = platform::FindDialogTemplate(platform::ProgramModule(), t.dialog);
    ASSERT_TRUE(layout);
    layout->style = (layout->style & ~0x40000000u) | 0x80000000u;  // WS_CHILD off, WS_POPUP on
    platform::Dialog dialog;
    ASSERT_TRUE(dialog.CreateIndirect(*layout, nullptr));
    CLanguageChooser chooser;
    // Load reads the registry image set up above and must come before the fill, which only copies
    // what the chooser holds.
    chooser.Load();
    FillChooserRows(dialog, chooser);

    // Excel and Outlook are offered Legal too, Access and PowerPoint only the Normal variants.
    // Outlook keeps its list although it is disabled, with nothing selected. The items stand in
    // combo order, so Legal comes last though the image names it before Normal.
    const struct {
      ZeziviApp app;
      Names items;
      const char* selected;
      bool enabled;
    } rows[] = {
        {ZeziviApp::Excel, {"English (United States)", "German (Standard)", "German (Standard) Legal"},
         "German (Standard) Legal", true},
        {ZeziviApp::Access, {"English (United States)", "German (Standard)"}, "German (Standard)", true},
        {ZeziviApp::Outlook, {"English (United States)", "German (Standard)", "German (Standard) Legal"}, "", false},
        {ZeziviApp::PowerPoint, {"English (United States)", "German (Standard)"}, "English (United States)", true},
    };
    for (const auto& row : rows) {
      SCOPED_TRACE(static_cast<int>(row.app));
      const ChooserControls ids = GetChooserControls(row.app);
      const platform::Control* combo = dialog.GetDlgItem(ids.combo);
      // An ASSERT ends the test here, as the lines below dereference the combo.
      ASSERT_NE(combo, nullptr);
      Names items;
      for (int i = 0; i < combo->GetCount(); ++i) items.push_back(combo->GetItemText(i));
      EXPECT_EQ(items, row.items);
      // A negative index means no selection and is kept away from GetItemText; Outlook's row then
      // compares as an empty text.
      EXPECT_EQ(combo->GetCurSel() >= 0 ? combo->GetItemText(combo->GetCurSel()) : "", row.selected);
      EXPECT_EQ(combo->IsWindowEnabled(), row.enabled);
      EXPECT_EQ(dialog.GetDlgItem(ids.label)->IsWindowEnabled(), row.enabled);
      EXPECT_FALSE(dialog.GetDlgItem(ids.edit)->IsWindowVisible());
      EXPECT_FALSE(dialog.GetDlgItem(ids.spin)->IsWindowVisible());
      EXPECT_EQ(dialog.GetDlgItem(ids.edit)->GetWindowText(), row.selected);
    }

    // Picking follows into the chooser; other notifications and controls do not.
    platform::Control* excel = dialog.GetDlgItem(IDC_EXCEL_COMBO);
    // Index 0 is "English (United States)". This moves only the combo, so Excel's setting stays at
    // variant 4 until the notification is followed.
    excel->SetCurSel(0);
    EXPECT_FALSE(FollowChooserSelection(dialog, chooser, IDC_EXCEL_COMBO, 0));
    EXPECT_EQ(chooser.Current(ZeziviApp::Excel).variant, 4);
    // Code 1 is the selection change, but the label's number matches no row's combo, so the search
    // ends with false.
    EXPECT_FALSE(FollowChooserSelection(dialog, chooser, IDC_EXCEL_LABEL, 1));
    EXPECT_TRUE(FollowChooserSelection(dialog, chooser, IDC_EXCEL_COMBO, 1));
    EXPECT_EQ(chooser.Current(ZeziviApp::Excel).lcid, 1033);
    EXPECT_EQ(chooser.Current(ZeziviApp::Excel).variant, 0);
    // Compared with the 1031 and variant 4 that Load remembered.
    EXPECT_TRUE(chooser.IsChanged());
    // The next turn uses another program's resources and a new image, so the window is destroyed
    // and pending events are run while this turn's are still there.
    dialog.DestroyWindow();
    platform::test_driver::ProcessEvents();
    platform::RegistryFlushCache();
  }
}

}  // namespace
