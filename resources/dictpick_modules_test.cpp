// dictpick's language modules (lexipicker/1040.DLL, 1046.DLL, 2070.DLL):
// the program's dialogs with the same controls and geometry, its About
// string, the language names and the icon, all in the module's language.
#include <gtest/gtest.h>

#include <string>

#include "platform/res/dialog_template_reader.h"
#include "platform/res/icon_group.h"
#include "platform/res/string_table.h"
#include "resources/dialog_layout_check.h"
#include "resources/resource_ids.h"
#include "resources/test_sources.h"

namespace resources {
namespace {

using testing::DictpickModuleSource;
using testing::ExpectSameLayout;
using testing::DictpickSource;

// Returns an empty string for an id the table lacks, so a missing string shows up as a failed
// comparison instead of a read of an empty result. The table pointer is dereferenced unchecked, so
// callers assert it first.
std::string StringOf(const testing::Source& source, std::uint16_t id) {
  auto text = platform::FindString(*source.table, id);
  return text ? *text : std::string();
}

TEST(DictpickModules, CopyTheProgramsDialogsInTheirLanguage) {
  auto english = DictpickSource();
  ASSERT_TRUE(english.table);
  const struct {
    const char* lcid;
    const char* about;         // string 101
    const char* aboutCaption;  // dialog 100
  } modules[] = {
      {"1040", "&Informazioni su Lexipicker...", "Informazioni su Lexipicker"},
      {"1046", "&Sobre o Lexipicker...", "Sobre o Lexipicker"},
      {"2070", "&Acerca do Lexipicker...", "Acerca do Lexipicker"},
  };
  for (const auto& m : modules) {
    SCOPED_TRACE(m.lcid);
    auto module = DictpickModuleSource(m.lcid);
    ASSERT_TRUE(module.table);
    EXPECT_EQ(StringOf(module, IDS_ABOUTBOX), m.about);
    // The name must differ from the program's, which shows it was translated and not copied over.
    // If it were missing on both sides, the two empty strings would be equal and this would fail
    // as well.
    EXPECT_NE(StringOf(module, IDS_LANGUAGE_1033), StringOf(english, IDS_LANGUAGE_1033));
    // The language ids run without a gap from 135 to 196, so a plain count reaches each of the 62
    // names. A new language needs IDS_LANGUAGE_LAST moved along with it.
    for (std::uint16_t id = IDS_LANGUAGE_FIRST; id <= IDS_LANGUAGE_LAST; ++id) {
      EXPECT_FALSE(StringOf(module, id).empty()) << "string " << id;
    }
    EXPECT_TRUE(platform::FindIconGroup(*module.table, IDR_MAINFRAME));
    for (std::uint16_t id : {IDD_SELECTOR, IDD_ABOUTBOX}) {
      SCOPED_TRACE("dialog " + std::to_string(id));
      auto ours = platform::FindDialog(*english.table, id);
      auto theirs = platform::FindDialog(*module.table, id);
      ASSERT_TRUE(ours && theirs);
      ExpectSameLayout(*ours, *theirs);
    }
    // ExpectSameLayout leaves captions out because they may differ by language, so they are
    // compared here.
    auto about = platform::FindDialog(*module.table, IDD_ABOUTBOX);
    ASSERT_TRUE(about);
    EXPECT_EQ(about->caption, m.aboutCaption);
    auto chooser = platform::FindDialog(*module.table, IDD_SELECTOR);
    ASSERT_TRUE(chooser);
    EXPECT_EQ(chooser->caption, "Lexipicker");
  }
}

}  // namespace
}  // namespace resources
