// The path macros of a kit file entry: %SRCDIR%, %TOOLDIR%, %WORDDIR% and
// %TEMPLATEDIR%, upper case, each standing for a folder that ends with a
// backslash. Any other span between two '%' vanishes, and a lone '%' too.
#include "setup/engine/install_locations.h"
#include "setup/kit/setup_file.h"

namespace {

std::string MacroValue(const std::string& name) {
  std::string value;
  if (name == "SRCDIR") {
    GetSourceDir(value);
  } else if (name == "TOOLDIR") {
    GetToolDir(value);
  } else if (name == "WORDDIR") {
    GetWordDir(value);
  } else if (name == "TEMPLATEDIR") {
    GetTemplateDir(value);
  }
  return value;
}

}  // namespace

bool CSetupFile::FindMacro(int& start, int& end, const std::string& path) const {
  const std::size_t first = path.find('%');
  if (first == std::string::npos) return false;
  const std::size_t second = path.find('%', first + 1);
  start = static_cast<int>(first);
  end = second == std::string::npos ? start : static_cast<int>(second);
  return true;
}

void CSetupFile::ReplaceRange(int start, int end, std::string& path, const std::string& text) const {
  path = path.substr(0, static_cast<std::size_t>(start)) + text +
         path.substr(static_cast<std::size_t>(end) + 1);
}

// The search goes on after each inserted folder rather than from the start of
// the path again: a folder whose name holds a '%' (legal on Windows) would
// otherwise be expanded over and over and the path would grow without end.
void CSetupFile::ExpandMacros(std::string& path) const {
  std::string done;
  std::string rest = path;
  int start = 0;
  int end = 0;
  while (FindMacro(start, end, rest)) {
    const std::string name =
        end > start ? rest.substr(static_cast<std::size_t>(start) + 1,
                                  static_cast<std::size_t>(end - start - 1))
                    : std::string();
    done += rest.substr(0, static_cast<std::size_t>(start));
    done += MacroValue(name);
    rest.erase(0, static_cast<std::size_t>(end) + 1);
  }
  path = done + rest;
}

bool CSetupFile::GetSourcePath(std::string& out) const {
  out = "%SRCDIR%" + m_strName;
  ExpandMacros(out);
  return true;
}

bool CSetupFile::GetDestPath(std::string& out) const {
  out = m_strDestination;
  if (!out.empty() && out.back() == '%') out += m_strName;
  ExpandMacros(out);
  return true;
}
