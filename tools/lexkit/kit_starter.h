// `lexkit init DIR`: a starter manifest for a new language's kit, with
// comments that say what each part is for, and small placeholder payloads,
// so that `lexkit build DIR/kit.json -o OUT` works at once and draws no
// warning; the author then replaces the payloads and fills in the rest.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace lexkit {

struct StarterOptions {
  std::string name = "New Language";  // the kit name
  std::uint32_t lcid = 1033;          // the language the word keys register
  bool force = false;                 // write into a folder that holds files
};

// The manifest text for `options` (UTF-8 JSON with comments).
std::string StarterManifest(const StarterOptions& options);

// Writes DIR/kit.json and its payloads in DIR/payload/. Refuses (false,
// with `error`) a DIR that holds anything unless `options.force`, and never
// overwrites an existing kit.json or payload without it.
bool WriteStarterKit(const std::filesystem::path& dir, const StarterOptions& options, std::string& error);

}  // namespace lexkit
