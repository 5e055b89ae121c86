/*
 * Turns the kit's packages and the options into the kit language, the modules to request and the
 * first dialog. The functions keep no state and reach the kit only through the test passed in.
 */
#include "setup/app/start_rules.h"

#include "resources/resource_ids.h"
#include "setup/app/command_line.h"

namespace {

struct LanguagePackage {
  const char* name;
  std::uint32_t lcid;
};

// Later rows win. "Portugese" is the package name kits carry.
constexpr LanguagePackage kLanguagePackages[] = {
    {"Spanish", 1034}, {"French", 1036},    {"Danish", 1030},    {"Dutch", 1043},
    {"Finnish", 1035}, {"Italian", 1040},   {"Norwegian", 1044}, {"Portugese", 2070},
    {"Swedish", 1053}, {"German", 1031},    {"English", 1033},
};

}  // namespace

std::uint32_t KitLanguageOf(const HasPackageTest& hasPackage) {
  std::uint32_t language = 1033;
  for (const LanguagePackage& row : kLanguagePackages) {
    // No early exit, so a later row replaces an earlier match: "Italian" and "Portugese" together
    // give 2070.
    if (hasPackage(row.name)) language = row.lcid;
  }
  return language;
}

std::vector<std::uint32_t> ResourceLanguageRequests(const HasPackageTest& hasPackage,
                                                    const std::string& options) {
  // Once the option is present the packages no longer count, even when it yields no module, as
  // with "/L:1033".
  if (NamesLanguage(options)) {
    const std::uint32_t requested = RequestedResourceLanguage(options);
    if (requested == 0) return {};
    return {requested};
  }
  std::vector<std::uint32_t> requests;
  if (hasPackage("Italian")) requests.push_back(1040);
  if (hasPackage("Portugese")) requests.push_back(1046);
  return requests;
}

bool IsChoiceKit(bool foreign, std::uint32_t kitLanguage) {
  return foreign && (kitLanguage == 1040 || kitLanguage == 1046 || kitLanguage == 2070);
}

std::uint16_t FirstWizardDialog(bool adminMode, bool choiceKit, bool languageGiven, bool appsRunning) {
  // Asked before the administrative check, so an administrative run also starts with the language
  // choice.
  if (choiceKit && !languageGiven) return IDD_INSTRUCTIONS;
  if (adminMode) return IDD_ADMIN_FOLDER;
  return appsRunning ? IDD_APPS_DETECTED : IDD_WELCOME;
}
