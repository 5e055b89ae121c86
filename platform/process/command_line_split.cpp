/*
 * Splits a command line by the quoting rules of the Windows C runtime. One index passes by
 * reference through the helpers, each starting where the last one stopped. ProgramName reads a
 * character at once, so the caller first returns early on blank input.
 */
#include "platform/process/command_line_split.h"

namespace platform {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

void SkipBlanks(std::string_view text, std::size_t& at) {
  while (at < text.size() && IsBlank(text[at])) ++at;
}

// The program name knows no escapes: a quoted name runs to the next mark.
std::string ProgramName(std::string_view text, std::size_t& at) {
  std::string name;
  if (text[at] == '"') {
    ++at;
    while (at < text.size() && text[at] != '"') name += text[at++];
    if (at < text.size()) ++at;
  }
  while (at < text.size() && !IsBlank(text[at])) name += text[at++];
  return name;
}

std::string Argument(std::string_view text, std::size_t& at) {
  std::string argument;
  bool quoted = false;
  while (at < text.size() && (quoted || !IsBlank(text[at]))) {
    if (text[at] == '\\') {
      std::size_t backslashes = 0;
      while (at < text.size() && text[at] == '\\') ++backslashes, ++at;
      if (at < text.size() && text[at] == '"') {
        // Three backslashes and a mark give one backslash and a literal mark. Two give one
        // backslash, and the mark is left for the next pass to switch quoting.
        argument.append(backslashes / 2, '\\');
        if (backslashes % 2 == 1) {
          argument += '"';
          ++at;
        }
      } else {
        argument.append(backslashes, '\\');
      }
      continue;
    }
    if (text[at] == '"') {
      // A doubled mark inside quotes is one literal mark and quoting goes on: "a""b" gives a"b.
      if (quoted && at + 1 < text.size() && text[at + 1] == '"') {
        argument += '"';
        at += 2;
        continue;
      }
      quoted = !quoted;
      ++at;
      continue;
    }
    argument += text[at++];
  }
  return argument;
}

}  // namespace

std::vector<std::string> SplitCommandLine(std::string_view commandLine) {
  std::vector<std::string> parts;
  std::size_t at = 0;
  SkipBlanks(commandLine, at);
  if (at == commandLine.size()) return parts;
  parts.push_back(ProgramName(commandLine, at));
  for (SkipBlanks(commandLine, at); at < commandLine.size(); SkipBlanks(commandLine, at)) {
    // An argument written as "" is kept as an empty string.
    parts.push_back(Argument(commandLine, at));
  }
  return parts;
}

}  // namespace platform
