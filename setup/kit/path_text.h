// Small text operations on Windows paths that the file operations share.
#pragma once

#include <string>

// The last four characters, upper-cased (".DLL", ".TA2"); the whole path
// when it is shorter.
std::string PathExtension(const std::string& path);

// Up to and including the last backslash; empty without one.
std::string FolderWithBackslash(const std::string& path);

// After the last backslash; the whole path without one.
std::string FileNameOf(const std::string& path);

// The path without its last four characters, + ".ALX": where an English
// replacement file keeps the file it replaced.
std::string ReplacementBackupPath(const std::string& dest);

// Whether copying `source` to `dest` appends a continuation part (.TA2 to
// .TA5 onto a destination of another extension) rather than making the
// whole file.
bool AppendsContinuationPart(const std::string& source, const std::string& dest);

// The source path (upper-cased) names an English replacement file.
bool NamesHyphenationReplacement(const std::string& upperSource);
bool NamesSpellingReplacement(const std::string& upperSource);
