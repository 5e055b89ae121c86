// The reader of hive files takes the lines Wine writes in one step each and
// every other line through general steps. Both ways must cut a file alike:
// this lets tests (and the hive fuzz target) hold them to each other.
#pragma once

#include <string>
#include <string_view>

namespace platform {

enum class HiveReading { kFast, kLineByLine };

// What reading `text` makes of it before any key is looked at, as text: the
// first fault, the prelude, every block (its leading lines, its body, the
// length of its key path, whether it is the root's own) and the trailer.
std::string DescribeHiveReading(std::string_view text, HiveReading reading);

}  // namespace platform
