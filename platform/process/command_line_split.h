// A Windows command line cut into a program and its arguments the way a
// Windows program started from it would see them: the program name ends at
// the first blank, or is everything between a leading quotation mark and the
// next one; each argument then follows the C runtime's rules (blanks
// separate, quotation marks group and are dropped, 2n backslashes before a
// quotation mark stand for n backslashes and the mark groups, 2n + 1 stand
// for n backslashes and a literal mark, other backslashes are kept, and two
// marks inside a quoted part stand for one literal mark).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The program first, then the arguments; empty for a line of blanks only.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);

}  // namespace platform
