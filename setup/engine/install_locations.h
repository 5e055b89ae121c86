// The four folders the path macros name, resolved afresh on every call from
// the run's context, the registry and the machine: %SRCDIR% the source
// folder, %TOOLDIR% the shared proofing folder, %WORDDIR% the Zezivi program
// folder, %TEMPLATEDIR% the administrative destination. Each result ends with
// a backslash.
#pragma once

#include <string>

struct RunContext;

// What GetWordDir answers when no writable folder exists. Never created.
inline constexpr const char* kNoWordDir = "C:\\DP2345\\";

void GetSourceDir(const RunContext& run, std::string& out);
// The only one that changes the context: it fills the remembered shared
// proofing folder the first time it is looked for.
void GetToolDir(RunContext& run, std::string& out);
void GetWordDir(RunContext& run, std::string& out);
void GetTemplateDir(const RunContext& run, std::string& out);

// Appends a backslash to `path` when its last character is not one, and
// returns a copy of the result.
std::string EnsureTrailingBackslash(std::string& path);

// Creates the missing folders of `path` ("C:\A\B" or "\\server\share\A\B")
// from its root down. Levels that already exist are passed over; once one
// level has been made, the walk stops at the first level that cannot be.
void CreateDirectories(const std::string& path);
