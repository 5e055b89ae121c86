// Warnings on a manifest that builds but would install other than its
// author most likely meant: `lexkit build` prints them, and with --strict
// refuses to build. Each is one line naming the manifest and the entry:
//   - a destination macro the setup program does not know (a misspelt
//     %TOOLDR% expands to nothing, so the file lands at the root of C:);
//     the two marker macros %HELPDIR% and %WEXODIR% are known;
//   - a package name no part of the setup program asks for;
//   - a package without files or word keys that is not a marker package;
//   - a word key whose engine or dictionary names no file of any package
//     (unless it is an engine looked up among the registered tools, or the
//     key holds named values);
//   - a kit without a "Network" package (it is then an administrative copy);
//   - a key given twice in one JSON object (the last one counts).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tools/lexkit/kit_manifest.h"

namespace lexkit {

std::vector<std::string> LintManifest(const KitManifest& manifest, const std::string& displayName);

// Keys that appear more than once in one object of the JSON `text`; empty
// for text that is not JSON (the manifest reader reports that).
std::vector<std::string> DuplicateJsonKeys(std::string_view text, const std::string& displayName);

// Both of the above for the manifest file at `path`. A manifest that cannot
// be read gives no warnings: building it reports the error.
std::vector<std::string> LintManifestFile(const std::filesystem::path& path);

}  // namespace lexkit
