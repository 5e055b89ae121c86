/*
 * Checks a --set request in stages: split at the equals sign, find the application, read the
 * language as numbers or as a name, then look it up among the choices of a loaded chooser.
 * Malformed text is reported before availability is considered, so a refusal always concerns a
 * well-formed request. Nothing is chosen or written here; the caller receives the application and
 * the matching choice.
 */
#include "picker/language_request.h"

#include <algorithm>
#include <string_view>

#include "langdefault/catalog/language_names.h"
#include "langdefault/catalog/speller_setting.h"
#include "langdefault/catalog/variant_names.h"
#include "platform/text/ansi.h"
#include "proofreg/proof_tool_inventory.h"

namespace {

struct AppWords {
  ZeziviApp app;
  const char* word;
  const char* title;
};
// ApplicationWord and ApplicationTitle index this table by enum value, so the rows must keep the
// order of ZeziviApp.
constexpr AppWords kApps[] = {
    {ZeziviApp::Excel, "excel", "Zivuduvad Excel"},
    {ZeziviApp::PowerPoint, "powerpoint", "Zivuduvad PowerPoint"},
    {ZeziviApp::Access, "access", "Zivuduvad Access"},
    {ZeziviApp::Outlook, "outlook", "Zivuduvad Outlook"},
};

bool IsDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "1034", "1033\Legal", "1033/Legal": false when the text is not of that
// form at all (then it may be a display name); `valid` tells whether the
// numbers it holds name a language and variant.
bool ReadLcidForm(const std::string& text, int& lcid, int& variant, bool& valid) {
  const std::size_t separator = text.find_first_of("\\/");
  // Without a separator the position is npos and the whole text is taken. "1061 Concise" is then
  // not all digits and is left to be tried as a display name.
  const std::string_view number = std::string_view(text).substr(0, separator);
  if (!IsDigits(number)) return false;
  // Five digits are enough for 65535 and keep std::stoi from overflowing; a longer number becomes
  // 0. The range test is still needed, as 70000 also has five digits.
  valid = number.size() <= 5;
  lcid = valid ? std::stoi(std::string(number)) : 0;
  valid = valid && lcid > 0 && lcid <= 0xFFFF;
  variant = kVariantNormal;
  if (separator != std::string::npos) {
    const std::string_view name = std::string_view(text).substr(separator + 1);
    // An unknown variant word leaves -1, so 1033\Foo counts as the numeric form but is invalid,
    // and is not retried as a name.
    variant = -1;
    for (int v = 0; v < kVariantCount; ++v) {
      if (platform::AnsiEqualNoCase(name, GetVariantKeyName(v))) variant = v;
    }
    valid = valid && variant >= 0;
  }
  return true;
}

const LanguageChoice* FindByNumbers(const std::vector<LanguageChoice>& choices, int lcid, int variant) {
  for (const LanguageChoice& choice : choices) {
    if (choice.lcid == lcid && choice.variant == variant) return &choice;
  }
  return nullptr;
}

// The exact pass comes first, so a precisely typed name wins even when another differs from it
// only in letter case.
const LanguageChoice* FindByName(const std::vector<LanguageChoice>& choices, const std::string& name) {
  for (const LanguageChoice& choice : choices) {
    if (choice.name == name) return &choice;
  }
  const LanguageChoice* found = nullptr;
  for (const LanguageChoice& choice : choices) {
    if (platform::AnsiEqualNoCase(choice.name, name)) {
      if (found != nullptr) return nullptr;  // two names differ only in case: say which
      found = &choice;
    }
  }
  return found;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

bool ParseApplicationName(const std::string& text, ZeziviApp& app) {
  for (const AppWords& a : kApps) {
    if (platform::AnsiEqualNoCase(text, a.word)) {
      app = a.app;
      return true;
    }
  }
  return false;
}

const char* ApplicationWord(ZeziviApp app) { return kApps[static_cast<int>(app)].word; }
const char* ApplicationTitle(ZeziviApp app) { return kApps[static_cast<int>(app)].title; }

std::string SettingText(ZeziviApp app, int lcid, int variant) {
  return GetAppSettings(app).storesVariant ? FormatSpellerSetting(lcid, variant) : std::to_string(lcid);
}

RequestResult ResolveLanguageRequest(const CLanguageChooser& chooser, const std::string& request, ZeziviApp& app,
                                     LanguageChoice& choice, std::string& message) {
  // Only the first equals sign splits the request; any later one stays part of the language text.
  const std::size_t equals = request.find('=');
  if (equals == std::string::npos) {
    message = "--set " + request + ": give APP=LANG, such as excel=1033";
    return RequestResult::kMalformed;
  }
  const std::string appText = request.substr(0, equals);
  const std::string language = request.substr(equals + 1);
  // This sets `app` as soon as the word is known, so it may be changed even if the request then
  // fails. `choice` is assigned only on acceptance.
  if (!ParseApplicationName(appText, app)) {
    message = "--set " + request + ": unknown application " + Quoted(appText) +
              " (excel, powerpoint, access or outlook)";
    return RequestResult::kMalformed;
  }
  if (language.empty()) {
    message = "--set " + request + ": no language given";
    return RequestResult::kMalformed;
  }
  const std::string title = ApplicationTitle(app);
  int lcid = 0;
  int variant = -1;
  bool valid = false;
  const bool lcidForm = ReadLcidForm(language, lcid, variant, valid);
  if (lcidForm && !valid) {
    message = "--set " + request + ": " + Quoted(language) +
              " is not a language: give an LCID from 1 to 65535 and, after a backslash, one of "
              "Normal, Concise, Complete, Medical, Legal";
    return RequestResult::kMalformed;
  }
  if (!chooser.IsAvailable(app)) {
    message = "--set " + request + ": " + title +
              " is not available on this image (Zezivi does not list it as a spelling client, or it has "
              "no setting and no installed language to fall back on)";
    return RequestResult::kRefused;
  }
  const std::vector<LanguageChoice>& offered = chooser.ChoiceDetails(app);
  const LanguageChoice* found = lcidForm ? FindByNumbers(offered, lcid, variant) : FindByName(offered, language);
  if (found != nullptr) {
    choice = *found;
    return RequestResult::kAccepted;
  }
  // Why not: a variant the application cannot store, or no such tool.
  const std::vector<LanguageChoice>& every = chooser.ChoiceDetails(ZeziviApp::Excel);
  const LanguageChoice* elsewhere = lcidForm ? FindByNumbers(every, lcid, variant) : FindByName(every, language);
  std::string name = language;
  // Numbers are turned into a display name for the message, so excel=1036\Legal is reported as
  // French (Standard) Legal when names are English.
  if (lcidForm) GetLanguageName(lcid, variant, name);
  if (elsewhere != nullptr) {
    message = "--set " + request + ": " + title + " takes Normal languages only, not " + Quoted(elsewhere->name);
  } else {
    message = "--set " + request + ": " + Quoted(name) + " is not installed (see dictpick --list)";
  }
  return RequestResult::kRefused;
}
