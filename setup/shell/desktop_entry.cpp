#include "setup/shell/desktop_entry.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/machine/machine_image.h"

namespace {

std::string HexHash(const std::string& text) {
  std::uint32_t hash = 2166136261u;  // FNV-1a
  for (unsigned char c : text) hash = (hash ^ c) * 16777619u;
  char buffer[9];
  std::snprintf(buffer, sizeof buffer, "%08x", hash);
  return buffer;
}

// One argument of Exec, quoted: inside the quotes ", `, $ and \ take a
// backslash, and % is doubled because it introduces field codes.
std::string QuoteExecArgument(const std::string& argument) {
  std::string out = "\"";
  for (char c : argument) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') out += '\\';
    if (c == '%') out += '%';
    out += c;
  }
  return out + "\"";
}

// The value of a string key: a backslash is written as two.
std::string EscapeValue(const std::string& value) {
  std::string out;
  for (char c : value) {
    if (c == '\\') out += '\\';
    out += c;
  }
  return out;
}

// dictpick beside this program, as installed; else as built, in picker/ of
// the build tree that holds this program in setup/app/lexinstall/; else
// from PATH.
std::string DictpickProgram() {
  if (const char* configured = std::getenv("LEX_DICTPICK"); configured && *configured) return configured;
  std::error_code ec;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const auto folder = self.parent_path();
    const auto buildTree = folder.parent_path().parent_path().parent_path();
    for (const auto& candidate : {folder / "dictpick", buildTree / "picker" / "dictpick"}) {
      if (std::filesystem::is_regular_file(candidate, ec)) return candidate.lexically_normal().string();
    }
  }
  return "dictpick";
}

}  // namespace

std::string DesktopEntryFolder() {
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/') return std::string(data) + "/applications";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : "/tmp") + "/.local/share/applications";
}

std::string DesktopEntryPath() {
  const auto* image = platform::MachineImage::Current();
  return DesktopEntryFolder() + "/lexipicker-" + HexHash(image ? image->Root() : "") + ".desktop";
}

std::string DesktopEntryText(const std::string& program, const std::string& imageRoot) {
  const std::string exec = QuoteExecArgument(program) + " --machine " + QuoteExecArgument(imageRoot);
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=Lexipicker\n"
         "Comment=Choose the default proofing language of the Zezivi 97 applications\n"
         "Exec=" + EscapeValue(exec) + "\n"
         "Terminal=false\n"
         "Categories=Utility;\n";
}

bool WriteDesktopEntry() {
  const auto* image = platform::MachineImage::Current();
  if (!image) return false;
  const std::string program = DictpickProgram();
  // A line break would end the Exec line and let the rest of a folder name
  // become keys of the entry.
  if (program.find_first_of("\n\r") != std::string::npos || image->Root().find_first_of("\n\r") != std::string::npos)
    return false;
  std::error_code ec;
  std::filesystem::create_directories(DesktopEntryFolder(), ec);
  const std::string path = DesktopEntryPath();
  const std::string temporary = path + ".new";
  {
    std::ofstream out(temporary, std::ios::trunc);
    out << DesktopEntryText(program, image->Root());
    if (!out.flush()) return false;
  }
  std::filesystem::rename(temporary, path, ec);
  if (ec) std::filesystem::remove(temporary, ec);
  return !ec;
}

bool RemoveDesktopEntry() {
  std::error_code ec;
  return std::filesystem::remove(DesktopEntryPath(), ec);
}
