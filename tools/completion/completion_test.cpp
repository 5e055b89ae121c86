// The bash completions offer what the programs accept: every subcommand and
// option their full help lists, and the right words at each place.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

// Runs a shell command and returns its standard output; error output is dropped. The exit status
// is not reported and a pipe that cannot be opened gives an empty string, so callers must judge
// success by the text.
std::string Output(const std::string& command) {
  std::string output;
  FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return output;
  char buffer[4096];
  std::size_t got = 0;
  while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
  pclose(pipe);
  return output;
}

std::string CompletionFile(const std::string& program) {
  std::ifstream in(std::string(COMPLETION_DIR) + "/" + program + ".bash");
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool IsNameChar(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; }

// The options a help text names: words starting with "--", and "-x" alone,
// each after a blank or a comma.
std::set<std::string> OptionsIn(const std::string& help) {
  std::set<std::string> options;
  // In "  -h,--help" the first dash follows a blank and yields "-h"; the search then resumes at
  // the comma and finds "--help".
  for (std::size_t at = help.find('-'); at != std::string::npos; at = help.find('-', at + 1)) {
    // A dash inside a word, as in "read-only", starts no option.
    if (at > 0 && help[at - 1] != ' ' && help[at - 1] != ',') continue;
    std::size_t end = at + 1;
    while (end < help.size() && IsNameChar(help[end])) ++end;
    const std::string word = help.substr(at, end - at);
    // A bare "--", a lone dash and a negative number pass neither test.
    const bool longName = word.size() > 2 && word[1] == '-' && word[2] >= 'a' && word[2] <= 'z';
    const bool shortName = word.size() == 2 && word[1] >= 'a' && word[1] <= 'z';
    if (longName || shortName) options.insert(word);
    // Continues behind the word just read, so the inner dashes of a long option are not looked at
    // again.
    at = end - 1;
  }
  return options;
}

// The subcommands of each "PROGRAM SUB ... :" block header of the full help:
// the lower-case words after the program's name.
std::set<std::string> SubcommandsIn(const std::string& help, const std::string& program) {
  std::set<std::string> names;
  // The leading newline ties the match to the start of a line, so the program's name in running
  // text does not count.
  const std::string start = "\n" + program + " ";
  for (std::size_t at = help.find(start); at != std::string::npos; at = help.find(start, at + 1)) {
    std::size_t word = at + start.size();
    // From "lexmachine drive add [OPTIONS]:" this takes "drive" and "add" and stops at the
    // bracket, which is no lower-case letter.
    while (word < help.size() && help[word] >= 'a' && help[word] <= 'z') {
      std::size_t end = word;
      while (end < help.size() && help[end] >= 'a' && help[end] <= 'z') ++end;
      names.insert(help.substr(word, end - word));
      if (end >= help.size() || help[end] != ' ') break;
      word = end + 1;
    }
  }
  return names;
}

// Failed expectations are collected, so one run lists every missing word. The ASSERT leaves only
// this function, and the calling test goes on to its next program.
void ExpectAllOffered(const std::string& program, const std::string& help) {
  const std::string script = CompletionFile(program);
  ASSERT_FALSE(script.empty()) << program;
  for (const std::string& option : OptionsIn(help)) {
    if (option == "-h") continue;  // --help is offered
    // The character required after the name keeps a longer option from standing in for a shorter
    // one: "--set-all" would not count as "--set". Names hold only letters, digits and dashes, so
    // they need no escaping in the pattern.
    EXPECT_THAT(script, testing::ContainsRegex("[ \"|(]" + option + "[^a-z0-9-]")) << program << " does not complete " << option;
  }
  for (const std::string& name : SubcommandsIn(help, program)) {
    // A closing parenthesis or a bar may follow the name, so a case label such as `dump)` counts
    // as well.
    EXPECT_THAT(script, testing::ContainsRegex("[ \"(:]" + name + "[ \")|]")) << program << " does not complete " << name;
  }
}

TEST(CompletionTest, OffersEverySubcommandAndOption) {
  const std::string lexkitHelp = Output(std::string(LEXKIT_BINARY) + " --help-all");
  // Output returns an empty text when the program cannot run, and an empty help names no options,
  // so without this check the comparison would pass having tested nothing.
  ASSERT_THAT(lexkitHelp, testing::HasSubstr("lexkit build"));
  ExpectAllOffered("lexkit", lexkitHelp);
  const std::string lexmachineHelp = Output(std::string(LEXMACHINE_BINARY) + " --help-all");
  ASSERT_THAT(lexmachineHelp, testing::HasSubstr("lexmachine drive add"));
  ExpectAllOffered("lexmachine", lexmachineHelp);
#ifdef LEXINSTALL_BINARY
  const std::string lexinstallHelp = Output(std::string(LEXINSTALL_BINARY) + " --help");
  ASSERT_THAT(lexinstallHelp, testing::HasSubstr("--unattended"));
  ExpectAllOffered("lexinstall", lexinstallHelp);
#endif
#ifdef DICTPICK_BINARY
  const std::string dictpickHelp = Output(std::string(DICTPICK_BINARY) + " --help");
  ASSERT_THAT(dictpickHelp, testing::HasSubstr("--set"));
  ExpectAllOffered("dictpick", dictpickHelp);
#endif
}

// Completes the words of `line` (the last one being completed) with the
// program's function, with bash-completion's helpers stood in for.
std::string Complete(const std::string& program, const std::string& line) {
  const std::string script =
      "_init_completion() { words=(\"${COMP_WORDS[@]}\"); cword=$COMP_CWORD; cur=${words[cword]}; "
      "prev=${words[cword-1]}; }\n"
      "_filedir() { COMPREPLY=(FILES); }\n"
      "source '" + std::string(COMPLETION_DIR) + "/" + program + ".bash'\n"
      "COMP_WORDS=(" + line + "); COMP_CWORD=$((${#COMP_WORDS[@]} - 1))\n"
      "_" + program + "; echo \"${COMPREPLY[*]}\"\n";
  // The process number keeps test processes running at the same time in one folder from
  // overwriting each other's script.
  const std::string file = "completion_case_" + std::to_string(::getpid()) + ".sh";
  // The unnamed stream is destroyed at the end of this statement, which writes out and closes the
  // file before bash reads it.
  std::ofstream(file) << script;
  std::string words = Output("bash " + file);
  // The closing echo prints a newline even when nothing is offered, so an empty text means that
  // the script did not get that far.
  if (words.empty()) std::cerr << script;
  std::remove(file.c_str());
  while (!words.empty() && words.back() == '\n') words.pop_back();
  return words;
}

TEST(CompletionTest, OffersTheRightWordsAtEachPlace) {
  struct Case {
    const char* program;
    const char* line;
    const char* offered;
  };
  // Offers are compared as one string, so their order counts. A quoted empty word at the end
  // stands for completing after a blank, and the `--machine /m` case checks that an option's value
  // is not mistaken for the subcommand.
  const Case cases[] = {
      {"lexkit", "lexkit d", "dump diff"},
      {"lexkit", "lexkit du", "dump"},
      {"lexkit", "lexkit verify --", "--help --version --json --checksums"},
      {"lexkit", "lexkit build kit.json -o ''", "FILES"},
      {"lexmachine", "lexmachine dr", "drive"},
      {"lexmachine", "lexmachine --machine /m drive ''", "add list"},
      {"lexmachine", "lexmachine drive add D: /x --type ''", "hd cdrom floppy network"},
      {"lexmachine", "lexmachine reg set K v --type d", "dword"},
      {"lexmachine", "lexmachine tools --w", "--wide"},
      {"lexmachine", "lexmachine init /m --windows-version win9", "win95 win98"},
      {"lexinstall", "lexinstall --un", "--unattended"},
      {"lexinstall", "lexinstall --lang ''", "1040 1046 2070"},
      {"dictpick", "dictpick --l", "--list --lang"},
      {"dictpick", "dictpick --set ''", "excel= powerpoint= access= outlook="},
  };
  for (const Case& c : cases) {
    std::string line = c.line;
    EXPECT_EQ(Complete(c.program, line), c.offered) << c.line;
  }
}

}  // namespace
