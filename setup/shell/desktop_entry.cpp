#include "setup/shell/desktop_entry.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/files/host/fd_stream.h"
#include "platform/files/host/replace_file.h"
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

// The image folder's name, kept to letters, digits, '.', '_' and '-', for the
// entry's file name.
std::string ImageName(const std::string& root) {
  std::string name;
  for (char c : std::filesystem::path(root).filename().string()) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                       c == '_' || c == '-';
    name += plain ? c : '_';
  }
  return name.empty() ? std::string("image") : name.substr(0, 64);
}

bool g_entriesEnabled = true;

}  // namespace

void SetDesktopEntriesEnabled(bool enabled) { g_entriesEnabled = enabled; }

std::string DesktopEntryFolder() {
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/') return std::string(data) + "/applications";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : "/tmp") + "/.local/share/applications";
}

std::string DesktopEntryPath() {
  const auto* image = platform::MachineImage::Current();
  const std::string root = image ? image->Root() : "";
  return DesktopEntryFolder() + "/lexipicker-" + ImageName(root) + "-" + HexHash(root) + ".desktop";
}

std::string DesktopEntryText(const std::string& program, const std::string& imageRoot) {
  const std::string exec = QuoteExecArgument(program) + " --machine " + QuoteExecArgument(imageRoot);
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=Lexipicker (" + EscapeValue(std::filesystem::path(imageRoot).filename().string()) + ")\n"
         "Comment=Choose the default proofing language of the Zezivi 97 applications\n"
         "Exec=" + EscapeValue(exec) + "\n"
         "Terminal=false\n"
         "Categories=Utility;\n";
}

bool WriteDesktopEntry() {
  const auto* image = platform::MachineImage::Current();
  if (!image) return false;
  if (!g_entriesEnabled) return true;
  const std::string program = DictpickProgram();
  // A line break would end the Exec line and let the rest of a folder name
  // become keys of the entry.
  if (program.find_first_of("\n\r") != std::string::npos || image->Root().find_first_of("\n\r") != std::string::npos)
    return false;
  std::error_code ec;
  std::filesystem::create_directories(DesktopEntryFolder(), ec);
  const std::string path = DesktopEntryPath();
  const std::string text = DesktopEntryText(program, image->Root());
  platform::ReplaceOptions options;
  options.mode = 0666;  // as any file the user makes, less the umask
  return platform::ReplaceFile(path, [&](int fd) { return platform::WriteAll(fd, text); }, options);
}

bool RemoveDesktopEntry() {
  std::error_code ec;
  return std::filesystem::remove(DesktopEntryPath(), ec);
}
