/*
 * Produces the --list output and carries out --set, each call on a CLanguageChooser it loads
 * afresh. Listing walks the applications in kAppWriteOrder and renders the chooser's state as JSON
 * or plain text. Setting goes in stages: resolve every request, apply the accepted ones to the
 * chooser, write, then compare the registry with the chooser. The first two stages return before
 * the write when anything fails, which is what makes --set all or nothing. Names stay in ANSI
 * while they are matched and become UTF-8 on the way out.
 */
#include "picker/selector_commands.h"

#include <array>
#include <cstdio>

#include "langdefault/app_language.h"
#include "langdefault/catalog/variant_names.h"
#include "langdefault/language_chooser.h"
#include "picker/exit_codes.h"
#include "picker/language_request.h"
#include "platform/registry/registry.h"
#include "platform/text/ansi.h"

namespace {

std::string Utf8(const std::string& ansi) { return platform::Utf8FromAnsi(ansi); }

std::string JsonString(const std::string& utf8) {
  std::string out = "\"";
  for (unsigned char c : utf8) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

// `name` is ANSI and is converted here. A variant without a key name is reported as "Normal".
std::string JsonLanguage(ZeziviApp app, const std::string& name, int lcid, int variant) {
  const char* variantName = GetVariantKeyName(variant);
  return "{\"setting\": " + JsonString(Utf8(SettingText(app, lcid, variant))) + ", \"lcid\": " +
         std::to_string(lcid) + ", \"variant\": " + JsonString(variantName ? variantName : "Normal") +
         ", \"name\": " + JsonString(Utf8(name)) + "}";
}

// Separators go in front of each element, so none trails. An unavailable application keeps the
// same keys, with null for its current language and an empty array of choices, which
// `firstChoice`, still true, closes on the same line.
std::string ListJson(const CLanguageChooser& chooser) {
  std::string out = "{\"applications\": [";
  bool firstApp = true;
  for (ZeziviApp app : kAppWriteOrder) {
    out += firstApp ? "\n  " : ",\n  ";
    firstApp = false;
    const LanguageSetting& current = chooser.Current(app);
    out += "{\"application\": " + JsonString(ApplicationWord(app)) +
           ", \"title\": " + JsonString(ApplicationTitle(app)) +
           ", \"available\": " + (chooser.IsAvailable(app) ? "true" : "false") + ",\n   \"current\": " +
           (chooser.IsAvailable(app) ? JsonLanguage(app, current.name, current.lcid, current.variant) : "null") +
           ",\n   \"choices\": [";
    bool firstChoice = true;
    if (chooser.IsAvailable(app)) {
      for (const LanguageChoice& choice : chooser.ChoiceDetails(app)) {
        out += firstChoice ? "\n    " : ",\n    ";
        firstChoice = false;
        out += JsonLanguage(app, choice.name, choice.lcid, choice.variant);
      }
    }
    out += firstChoice ? "]}" : "\n   ]}";
  }
  return out + "\n]}\n";
}

std::string ListText(const CLanguageChooser& chooser) {
  std::string out;
  for (ZeziviApp app : kAppWriteOrder) {
    out += ApplicationWord(app);
    out += ": ";
    if (!chooser.IsAvailable(app)) {
      out += "not available\n";
      continue;
    }
    const LanguageSetting& current = chooser.Current(app);
    out += SettingText(app, current.lcid, current.variant) + " " + Utf8(current.name) + "\n";
    // Compared with a running count below, so it must be a position in the order of ChoiceDetails;
    // a negative one marks no row.
    const int selected = chooser.Selection(app);
    int index = 0;
    for (const LanguageChoice& choice : chooser.ChoiceDetails(app)) {
      std::string setting = SettingText(app, choice.lcid, choice.variant);
      // Pads short settings so the names line up: 10 characters get 4 spaces. The test matters
      // because resize would cut a longer setting.
      if (setting.size() < 14) setting.resize(14, ' ');
      out += (index++ == selected ? "  * " : "    ") + setting + " " + Utf8(choice.name) + "\n";
    }
  }
  return out;
}

// Whether the registry now holds the chooser's setting for every available
// application, read from the hive files again.
bool WrittenAsChosen(const CLanguageChooser& chooser, std::string& errors) {
  // Must come before the reads below, which are meant to show what reached the hive files and not
  // what is cached.
  platform::RegistryFlushCache();
  bool all = true;
  for (ZeziviApp app : kAppWriteOrder) {
    if (!chooser.IsAvailable(app)) continue;
    std::string name;
    int lcid = 0;
    int variant = -1;
    const LanguageSetting& wanted = chooser.Current(app);
    // A failed read and a differing language count alike, and the loop goes on so that each
    // failing application gets its own line.
    if (!ReadAppLanguage(app, name, lcid, variant) || !wanted.SameLanguage(LanguageSetting{name, lcid, variant})) {
      all = false;
      std::string cause = platform::RegistryLastError();
      errors += std::string("could not write the default language of ") + ApplicationTitle(app) +
                (cause.empty() ? std::string() : ": " + Utf8(cause)) + "\n";
    }
  }
  return all;
}

}  // namespace

std::string ListLanguages(bool json) {
  CLanguageChooser chooser;
  chooser.Load();
  return json ? ListJson(chooser) : ListText(chooser);
}

int SetLanguages(const std::vector<std::string>& requests, std::string& errors) {
  CLanguageChooser chooser;
  chooser.Load();
  int code = kExitDone;
  // Indexed by the numeric value of ZeziviApp, so those values must stay within 0 to 3.
  std::array<bool, 4> requested{};
  std::vector<std::pair<ZeziviApp, LanguageChoice>> accepted;
  for (const std::string& request : requests) {
    ZeziviApp app = ZeziviApp::Excel;
    LanguageChoice choice;
    std::string message;
    const std::string ansiRequest = platform::AnsiFromUtf8(request);
    RequestResult result = ResolveLanguageRequest(chooser, ansiRequest, app, choice, message);
    // `app` is used only when the request was not malformed; until then it may hold just its
    // initial value. A refused request also marks its application, so a second one for the same
    // application is a duplicate and turns the exit code into kExitUsage.
    if (result != RequestResult::kMalformed) {
      if (requested[static_cast<std::size_t>(app)]) {
        message = "--set " + ansiRequest + ": " + ApplicationTitle(app) + " is given more than once";
        result = RequestResult::kMalformed;
      }
      requested[static_cast<std::size_t>(app)] = true;
    }
    if (result == RequestResult::kAccepted) {
      accepted.emplace_back(app, choice);
      continue;
    }
    errors += Utf8(message) + "\n";
    // A malformed request outweighs a refusal: the command line itself is wrong.
    if (result == RequestResult::kMalformed) code = kExitUsage;
    // Replaces only kExitDone, so a refusal after a malformed request leaves kExitUsage in place.
    if (result == RequestResult::kRefused && code == kExitDone) code = kExitRefused;
  }
  if (code != kExitDone) {
    errors += "nothing was written\n";
    return code;
  }
  // An early return here drops the choices already applied, because they live in the local chooser
  // until Write.
  for (const auto& [app, choice] : accepted) {
    if (!chooser.Choose(app, choice.name)) {
      // The tool went between reading and choosing: nothing is written.
      errors += std::string(ApplicationTitle(app)) + ": \"" + Utf8(choice.name) +
                "\" is no longer installed\nnothing was written\n";
      return kExitRefused;
    }
  }
  // Success is judged by reading back, not by this call. With no requests it still writes the
  // current settings.
  chooser.Write();
  return WrittenAsChosen(chooser, errors) ? kExitDone : kExitWriteFailed;
}
