/*
 * Checks each start-up decision against a table of its inputs, with no kit file or application
 * state. Packages stands in for the kit by answering from a set of names.
 */
#include "setup/app/start_rules.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The returned function owns its set, so it stays valid after the caller's temporary is gone.
HasPackageTest Packages(std::set<std::string> names) {
  return [names = std::move(names)](const std::string& name) { return names.count(name) != 0; };
}

struct KitLanguageCase {
  std::set<std::string> packages;
  std::uint32_t language;
};

TEST(KitLanguage, TheLastLanguagePackageInTableOrderWins) {
  // The order of names in a row does not matter, only the table's: "German" comes after "Danish"
  // there, so the result is 1031.
  const KitLanguageCase cases[] = {
      {{"Foreign"}, 1033},
      {{"Foreign", "Spanish"}, 1034},
      {{"Foreign", "Spanish", "English"}, 1033},
      {{"Foreign", "Italian", "Portugese"}, 2070},
      {{"Foreign", "German", "Danish"}, 1031},
      {{"Foreign", "Swedish", "Norwegian", "Finnish"}, 1053},
      {{"Foreign", "Portuguese"}, 1033},  // only the kits' own spelling "Portugese" counts
      {{"Foreign", "spanish"}, 1033},     // names compare exactly
      {{"Foreign", "French", "Dutch"}, 1043},
  };
  for (const KitLanguageCase& c : cases) {
    // Labels a failure with the last name in sorted order. Each row needs at least one package,
    // since an empty set has no last element to read.
    EXPECT_EQ(KitLanguageOf(Packages(c.packages)), c.language) << *c.packages.rbegin();
  }
}

struct ResourceCase {
  std::set<std::string> packages;
  const char* options;
  std::vector<std::uint32_t> requests;
};

TEST(ResourceLanguage, RequestsFollowThePackagesOrTheOption) {
  // An option replaces the packages' requests altogether: "/L:1046" on an Italian kit asks for
  // 1046 alone, and "/L:" or "/L:1033" asks for nothing. Of two options the last counts.
  const ResourceCase cases[] = {
      {{"Foreign", "Italian"}, "", {1040}},
      {{"Foreign", "Portugese"}, "", {1046}},
      {{"Foreign", "Italian", "Portugese"}, "", {1040, 1046}},
      {{"Foreign", "Spanish"}, "/s", {}},
      {{"Foreign", "Italian"}, "/L:", {}},
      {{"Foreign", "Italian"}, "/L:1033", {}},
      {{"Foreign"}, "/L:1040", {1040}},
      {{"Foreign"}, "/L:1040 /L:2070", {2070}},
      {{"Foreign", "Italian"}, "/L:1046", {1046}},
  };
  for (const ResourceCase& c : cases) {
    SCOPED_TRACE(c.options);
    EXPECT_EQ(ResourceLanguageRequests(Packages(c.packages), c.options), c.requests);
  }
}

TEST(ChoiceKit, IsAForeignKitInItalianOrPortuguese) {
  EXPECT_TRUE(IsChoiceKit(true, 1040));
  EXPECT_TRUE(IsChoiceKit(true, 1046));
  EXPECT_TRUE(IsChoiceKit(true, 2070));
  EXPECT_FALSE(IsChoiceKit(true, 1034));
  // The language alone is not enough; the kit must also be foreign.
  EXPECT_FALSE(IsChoiceKit(false, 1040));
}

struct FirstDialogCase {
  bool admin;
  bool choiceKit;
  bool languageGiven;
  bool appsRunning;
  std::uint16_t dialog;
};

TEST(FirstWizardDialog, FollowsTheStartTable) {
  // The workstation rows cover all eight combinations of the other three flags. The administrative
  // rows show that running applications make no difference there.
  const FirstDialogCase cases[] = {
      // administrative mode
      {true, true, false, false, 129},
      {true, true, false, true, 129},
      {true, true, true, false, 144},
      {true, true, true, true, 144},
      {true, false, false, false, 144},
      {true, false, true, true, 144},
      // workstation
      {false, true, false, false, 129},
      {false, true, false, true, 129},
      {false, true, true, true, 134},
      {false, true, true, false, 155},
      {false, false, false, true, 134},
      {false, false, true, true, 134},
      {false, false, false, false, 155},
      {false, false, true, false, 155},
  };
  for (const FirstDialogCase& c : cases) {
    // A failure prints the four flags as digits, so 1100 means an administrative run of a choice
    // kit with no language given and no application running.
    EXPECT_EQ(FirstWizardDialog(c.admin, c.choiceKit, c.languageGiven, c.appsRunning), c.dialog)
        << c.admin << c.choiceKit << c.languageGiven << c.appsRunning;
  }
}

}  // namespace
