#include "platform/process/command_line_split.h"

#include <gtest/gtest.h>

namespace {

using Parts = std::vector<std::string>;

TEST(SplitCommandLineTest, CutsAsAWindowsProgramSeesItsArguments) {
  const struct {
    const char* line;
    Parts parts;
  } cases[] = {
      {R"("C:\Program Files\Office\winword.exe" "C:\Program Files\Office\danish.doc")",
       {R"(C:\Program Files\Office\winword.exe)", R"(C:\Program Files\Office\danish.doc)"}},
      {"  notepad.exe   a\tb  ", {"notepad.exe", "a", "b"}},
      {"", {}},
      {" \t ", {}},
      // The program name knows no escapes; a quoted one ends at the next mark.
      {R"("C:\a\"b c)", {R"(C:\a\b)", "c"}},
      // Backslashes are literal unless a quotation mark follows.
      {R"(p C:\dir\ x)", {"p", R"(C:\dir\)", "x"}},
      {R"(p "C:\dir\\" x)", {"p", R"(C:\dir\)", "x"}},
      {R"(p a\"b)", {"p", R"(a"b)"}},
      {R"(p a\\\"b)", {"p", R"(a\"b)"}},
      {R"(p "a ""quoted"" word")", {"p", R"(a "quoted" word)"}},
      {R"(p ab"c d"e "")", {"p", "abc de", ""}},
      {R"(p "unterminated arg)", {"p", "unterminated arg"}},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::SplitCommandLine(c.line), c.parts) << c.line;
}

}  // namespace
