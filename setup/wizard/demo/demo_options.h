// The demonstration program's command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct DemoOptions {
  std::optional<std::uint32_t> messageStyle;  // --message STYLE
  std::optional<std::uint32_t> textId;        // --text ID
  std::uint32_t captionId = 109;              // --caption ID
  bool about = false;                         // --about
  bool end = false;                           // --end
  std::optional<std::uint32_t> module;        // --module LCID
  std::string moduleDir;                      // --module-dir DIR
  std::string screenshot;                     // --screenshot FILE.png
};

// False, with `error` telling why, for an unknown option, a missing value or
// a number that does not parse (decimal, or hexadecimal after 0x).
bool ParseDemoOptions(const std::vector<std::string>& args, DemoOptions& options, std::string& error);

extern const char* const kDemoUsage;
