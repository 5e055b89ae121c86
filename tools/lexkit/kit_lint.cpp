/*
 * Finds things in a kit manifest that parse well but would not install as they read, and returns
 * them as warning texts. LintManifestFile reads and parses the file, then joins two passes:
 * DuplicateJsonKeys works on the raw text, LintManifest on the parsed manifest. The latter checks
 * names and destination macros package by package, then the word keys against the files of all
 * packages together. Nothing here changes the manifest.
 */
#include "tools/lexkit/kit_lint.h"

#include <fstream>
#include <iterator>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/text/ansi.h"
#include "tools/lexkit/kit_names.h"

namespace lexkit {
namespace {

using nlohmann::json;

// Manifest strings are held as ANSI and warnings are UTF-8, so package names, destinations and
// word key values are converted before they enter a message.
std::string Utf8(std::string_view ansi) { return platform::Utf8FromAnsi(ansi); }

// The comparison is exact, so "%tooldir%" counts as unknown, and so does the empty name in "%%".
bool IsKnownMacro(std::string_view name) {
  for (std::string_view known : {"SRCDIR", "TOOLDIR", "WORDDIR", "TEMPLATEDIR", "HELPDIR", "WEXODIR"}) {
    if (name == known) return true;
  }
  return false;
}

// The names the setup program asks the kit for: the tools, the manuals, the
// selector, the installable-kit marker, and the localized kits' markers.
const std::set<std::string>& KnownPackageNames() {
  // Spelling counts, since names compare exactly: "Portugese" stands the same way here and among
  // the markers, and a change to one list alone would alter the warnings.
  static const std::set<std::string> names{
      "Spelling", "Thesaurus", "Hyphenation", "Grammar", "Network", "LexTool", "Foreign", "CompleteSpell",
      "CompleteThes", "OtherEnglish", "OtherSpanish", "OtherFrench", "OtherGerman", "OtherItalian",
      "OtherDanish", "OtherSwedish", "OtherDutch", "OtherNorwegian", "OtherPortuguese", "OtherFinnish",
      "OtherAll", "Spanish", "French", "Danish", "Dutch", "Finnish", "Italian", "Norwegian", "Portugese",
      "Swedish", "German", "English"};
  return names;
}

// Packages that mean something by being in the kit, without any file: the
// localized kit's marker, its language, and the two kinds of English kit.
bool IsMarkerPackage(const std::string& name) {
  static const std::set<std::string> markers{"Foreign", "CompleteSpell", "CompleteThes", "Spanish", "French",
                                             "Danish", "Dutch", "Finnish", "Italian", "Norwegian", "Portugese",
                                             "Swedish", "German", "English"};
  return markers.count(name) > 0;
}

// Engines the setup program finds among the tools already registered.
bool IsSharedEngine(const std::string& upperName) {
  for (std::string_view engine : {"MSSP232.DLL", "MSTH32.DLL", "HYPH32.DLL", "MSHY32.DLL", "GRAM32.DLL", "MSGREN32.DLL"}) {
    if (upperName == engine) return true;
  }
  return false;
}

// Percent signs are paired from left to right. In "%TOOLDIR%50%" the signs at 0 and 8 form a
// macro, and the one at 11 has no partner, which ends the check with a warning.
void CheckMacros(const ManifestFile& file, const std::string& prefix, std::vector<std::string>& warnings) {
  const std::string& pattern = file.destination;
  for (std::size_t start = pattern.find('%'); start != std::string::npos;) {
    const std::size_t end = pattern.find('%', start + 1);
    if (end == std::string::npos) {
      warnings.push_back(prefix + file.where + ": \"destination\" \"" + Utf8(pattern) +
                         "\" has a lone '%', which the setup program drops");
      return;
    }
    const std::string name = pattern.substr(start + 1, end - start - 1);
    if (!IsKnownMacro(name)) {
      warnings.push_back(prefix + file.where + ": \"destination\" \"" + Utf8(pattern) + "\": unknown macro %" +
                         Utf8(name) + "%, which expands to nothing (known: %SRCDIR%, %TOOLDIR%, %WORDDIR%, "
                                      "%TEMPLATEDIR%)");
    }
    // The search resumes after the closing sign; starting on it would take the text between two
    // macros for a macro name.
    start = pattern.find('%', end + 1);
  }
}

// The file name a path or destination pattern ends with: after its last
// backslash and after its last macro ("%TOOLDIR%ESSPELL.DLL" -> ESSPELL.DLL).
std::string FileNameOf(std::string_view path) {
  std::string_view name = LastComponent(path);
  if (const std::size_t macro = name.rfind('%'); macro != std::string_view::npos) name = name.substr(macro + 1);
  // Upper case on both sides makes the file comparisons blind to case. A value that ends with its
  // macro, such as "%TOOLDIR%", gives an empty name, which CheckWordKeys skips.
  return platform::AnsiToUpper(name);
}

// Each file adds up to two names, the one its destination ends with and its own, so a word key may
// use either. Packages are pooled, because a key may name a file that another package brings.
std::set<std::string> InstalledFileNames(const KitManifest& manifest) {
  std::set<std::string> names;
  for (const ManifestPackage& package : manifest.packages) {
    for (const ManifestFile& file : package.files) {
      names.insert(FileNameOf(DestinationWithName(file.destination, file.name)));
      names.insert(FileNameOf(file.name));
    }
  }
  return names;
}

void CheckWordKeys(const KitManifest& manifest, const std::string& prefix, std::vector<std::string>& warnings) {
  const std::set<std::string> installed = InstalledFileNames(manifest);
  for (std::size_t p = 0; p < manifest.packages.size(); ++p) {
    const std::vector<ManifestWordKey>& keys = manifest.packages[p].wordKeys;
    for (std::size_t k = 0; k < keys.size(); ++k) {
      const std::string upperKey = platform::AnsiToUpper(keys[k].key);
      // Keys holding named values carry a value name and data, not files.
      if (upperKey.find("MORPHOLOGIC") != std::string::npos || upperKey.find("LANGUAGE") != std::string::npos) continue;
      const std::string where = prefix + "packages[" + std::to_string(p) + "].wordKeys[" + std::to_string(k) + "]: ";
      for (const auto& [field, value] : {std::pair<const char*, const std::string*>{"engine", &keys[k].engine},
                                         {"dictionary", &keys[k].dictionary}}) {
        const std::string upper = FileNameOf(*value);
        // The shared engines excuse only the "engine" field: MSSP232.DLL without a file passes
        // there but is reported as a "dictionary".
        if (upper.empty() || installed.count(upper) > 0 || (std::string(field) == "engine" && IsSharedEngine(upper))) continue;
        warnings.push_back(where + "\"" + field + "\" \"" + Utf8(*value) +
                           "\" names no file of any package, so the registration points at nothing");
      }
    }
  }
}

}  // namespace

std::vector<std::string> LintManifest(const KitManifest& manifest, const std::string& displayName) {
  std::vector<std::string> warnings;
  const std::string prefix = displayName + ": ";
  bool hasNetwork = false;
  for (std::size_t p = 0; p < manifest.packages.size(); ++p) {
    const ManifestPackage& package = manifest.packages[p];
    const std::string where = prefix + "packages[" + std::to_string(p) + "]: ";
    hasNetwork = hasNetwork || package.name == "Network";
    // An unknown name gets this warning alone; the test for an empty package is reached only by
    // known names, and markers are exempt from it.
    if (KnownPackageNames().count(package.name) == 0) {
      warnings.push_back(where + "no part of the setup program asks for a package named \"" + Utf8(package.name) +
                         "\" (names compare exactly)");
    } else if (package.files.empty() && package.wordKeys.empty() && !IsMarkerPackage(package.name)) {
      warnings.push_back(where + "package \"" + Utf8(package.name) + "\" has no files and no word keys");
    }
    for (const ManifestFile& file : package.files) CheckMacros(file, prefix, warnings);
  }
  // This runs once for the whole manifest rather than in the loop, since it needs the file names
  // of all packages.
  CheckWordKeys(manifest, prefix, warnings);
  if (!hasNetwork) {
    warnings.push_back(prefix + "the kit has no \"Network\" package, so the setup program takes it for an "
                                "administrative copy and registers the tools where they lie in the source folder");
  }
  return warnings;
}

std::vector<std::string> DuplicateJsonKeys(std::string_view text, const std::string& displayName) {
  std::vector<std::string> warnings;
  std::vector<std::set<std::string>> open;  // the keys seen in each open object
  std::vector<std::string> path;            // the key each open object was given under
  std::string lastKey;
  const json::parser_callback_t watch = [&](int, json::parse_event_t event, json& parsed) {
    switch (event) {
      case json::parse_event_t::object_start:
        open.emplace_back();
        path.push_back(lastKey);
        break;
      case json::parse_event_t::object_end:
        if (!open.empty()) open.pop_back();
        if (!path.empty()) path.pop_back();
        break;
      case json::parse_event_t::key:
        lastKey = parsed.get<std::string>();
        // insert reports false when the innermost open object already has the key. Each object has
        // its own set, so the same key in a sibling or nested object is no duplicate, and every
        // further repeat warns again.
        if (!open.empty() && !open.back().insert(lastKey).second) {
          const std::string inside = path.empty() || path.back().empty() ? "the top object" : "an object in \"" + path.back() + "\"";
          warnings.push_back(displayName + ": \"" + lastKey + "\" is given twice in " + inside +
                             "; only the last one counts");
        }
        break;
      default:
        break;
    }
    // True tells the parser to keep what it read; false would discard it.
    return true;
  };
  try {
    // The last two arguments turn on exceptions for bad syntax and let the text hold comments.
    // Only the callback's findings matter, not the parsed value.
    const json ignored = json::parse(text.begin(), text.end(), watch, true, true);
    static_cast<void>(ignored);
  } catch (const json::exception&) {
    // Warnings gathered before a syntax error are dropped, so malformed text gives an empty list.
    return {};
  }
  return warnings;
}

std::vector<std::string> LintManifestFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // The extra parentheses around the first iterator keep this from being read as a function
  // declaration.
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  KitManifest manifest;
  std::string error;
  // The parse error is not passed on: a file that cannot be read or parsed gives an empty list,
  // just like one without warnings.
  if (!in || !ParseKitManifest(text, path.string(), path.parent_path(), manifest, error)) return {};
  // Repeated keys have to be sought in the raw text, because a parsed object holds each key once.
  std::vector<std::string> warnings = DuplicateJsonKeys(text, path.string());
  for (std::string& warning : LintManifest(manifest, path.string())) warnings.push_back(std::move(warning));
  return warnings;
}

}  // namespace lexkit
