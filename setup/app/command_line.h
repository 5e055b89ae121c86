// lexinstall's command line as its starter writes it:
//
//   ... WEXO "<source folder>" "<program path>" /s /u /a /L:1040
//
// Text before the marker "WEXO" is ignored and the character after it (a
// blank, normally) is skipped unseen. The first quoted text is the source
// folder, the folder part of the second is where the resource-language
// modules are, and the rest from its first "/" holds the options. Options are
// found by searching the option text for them anywhere, case-sensitively.
#pragma once

#include <cstdint>
#include <string>

// The text parsing starts at: one character after the first "WEXO", or the
// fifth character onward when there is no marker; empty when the line is
// shorter than that.
std::string CommandLineAfterMarker(const std::string& commandLine);

// Splits `text` (as CommandLineAfterMarker gives it) into the three fields.
// A quoted text that is missing or not closed gives an empty field; the
// module folder keeps its last backslash and is empty when the path has
// none. The options stay as they were when nothing follows the second path.
void ParseCommandLineText(const std::string& text, std::string& sourceDir, std::string& moduleDir,
                          std::string& options);

// What a start asks for: the three fields of the starter's line, read once.
// The source folder is as given (start-up puts a host path in Windows form).
struct StartRequest {
  std::string sourceDir;
  std::string moduleDir;  // with its last backslash
  std::string options;
};

// The request of a whole command line (marker and all).
StartRequest StartRequestFromCommandLine(const std::string& commandLine);

// Whether `text` occurs anywhere in the options, case-sensitively.
bool HasOption(const std::string& options, const char* text);

bool WantsUnattendedRun(const std::string& options);      // "/s" or "/S"
bool WantsUnattendedRemoval(const std::string& options);  // "/u" or "/U"
// The interactive run honours "/a" and "/A", the unattended run only "/a".
bool WantsAdminMode(const std::string& options, bool unattended);
bool NamesLanguage(const std::string& options);  // "/L:" anywhere
// The resource language "/L:" asks for: 2070, 1046 or 1040 in that order of
// precedence, or 0 for none of them.
std::uint32_t RequestedResourceLanguage(const std::string& options);
