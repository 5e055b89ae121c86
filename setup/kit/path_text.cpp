/*
 * Splits and classifies backslash paths by plain text search, without touching the disk. An
 * extension here is simply the last four characters; no dot is looked for.
 */
#include "setup/kit/path_text.h"

#include "platform/text/ansi.h"

std::string PathExtension(const std::string& path) {
  const std::size_t start = path.size() > 4 ? path.size() - 4 : 0;
  return platform::AnsiToUpper(std::string_view(path).substr(start));
}

std::string FolderWithBackslash(const std::string& path) {
  const std::size_t slash = path.rfind('\\');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string FileNameOf(const std::string& path) {
  const std::size_t slash = path.rfind('\\');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ReplacementBackupPath(const std::string& dest) {
  // "C:\W\A.DLL" gives "C:\W\A.ALX"; four characters or fewer give just ".ALX".
  return dest.substr(0, dest.size() > 4 ? dest.size() - 4 : 0) + ".ALX";
}

bool NamesHyphenationReplacement(const std::string& upperSource) {
  // Matches anywhere in the path, folders included, and is case-sensitive.
  return upperSource.find("MSHYENC") != std::string::npos;
}

bool NamesSpellingReplacement(const std::string& upperSource) {
  return upperSource.find("MSSP2ENC") != std::string::npos;
}

bool AppendsContinuationPart(const std::string& source, const std::string& dest) {
  const std::string extension = PathExtension(source);
  // "A.TA2" onto "A.DLL" appends; onto "B.TA2" it does not.
  return (extension == ".TA2" || extension == ".TA3" || extension == ".TA4" || extension == ".TA5") &&
         extension != PathExtension(dest);
}
