/*
 * Deletes a grammar language's registry settings when its lexicon name occurs in a dictionary
 * string. Keys go from the leaves upwards, because a key that still has subkeys is not deleted,
 * and results are ignored so that missing keys do not stop the walk.
 */
#include "proofreg/grammar_settings.h"

#include "platform/text/ansi.h"

namespace {

struct GrammarLanguage {
  const char* lexicon;
  const char* code;
};

constexpr GrammarLanguage kGrammarLanguages[] = {
    {"MSGR_ES.LEX", "ES"},
    {"MSGR_FR.LEX", "FR"},
    {"MSGR_GE.LEX", "GE"},
    {"MSGR_NL.LEX", "NL"},
};

constexpr const char* kGrammarSettingsRoot = "SOFTWARE\\Novell\\Grammatik\\6.1\\Zivuduvad\\";
constexpr int kOptionKeys = 20;  // "Option 0" to "Option 19"
constexpr int kStyleKeys = 30;   // "Style 0" to "Style 29"

void DeleteNumberedChildren(const std::string& parent, const char* prefix, int count) {
  for (int number = 0; number < count; ++number) {
    const std::string key = parent + "\\" + prefix + std::to_string(number);
    platform::RegDeleteKeyA(platform::HKEY_CURRENT_USER, key.c_str());
  }
  // Stays in place if a child numbered outside the range remains.
  platform::RegDeleteKeyA(platform::HKEY_CURRENT_USER, parent.c_str());
}

void RemoveLanguageSettings(const char* code, platform::HKEY root) {
  const std::string languageKey = std::string(kGrammarSettingsRoot) + code;
  // The entry's own hive first; only the current user's profile holds the
  // options and styles.
  platform::RegDeleteKeyA(root, languageKey.c_str());
  DeleteNumberedChildren(languageKey + "\\Engine Options", "Option ", kOptionKeys);
  DeleteNumberedChildren(languageKey + "\\Writing Styles", "Style ", kStyleKeys);
  // Needed even when `root` is the current user's hive: the first attempt fails there while the
  // options and styles still exist.
  platform::RegDeleteKeyA(platform::HKEY_CURRENT_USER, languageKey.c_str());
}

}  // namespace

void RemoveGrammarSettings(const std::string& dictionary, platform::HKEY root) {
  const std::string upper = platform::AnsiToUpper(dictionary);
  for (const GrammarLanguage& language : kGrammarLanguages) {
    // There is no break after a match, so a string naming two lexicons clears both languages.
    if (upper.find(language.lexicon) != std::string::npos) RemoveLanguageSettings(language.code, root);
  }
}
