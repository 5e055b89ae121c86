/*
 * Compares a dry run's plan with the machine image and returns the differences as text lines. For
 * an installation it rebuilds the expected content of the copied files from the kit, reads
 * registry values back in the plan's text form and looks for the shortcut; for a removal it turns
 * the planned deletions into lines. VerifyPlanAgainstImage picks the checks, which all add to one
 * list, and drops repeated lines at the end.
 */
#include "setup/app/kit_verification.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>

#include "platform/files/file_status.h"
#include "platform/files/host_path_map.h"
#include "platform/lz/lzexpand.h"
#include "platform/registry/registry.h"
#include "platform/text/ansi.h"
#include "platform/win_types.h"
#include "platform/files/registry_text.h"
#include "setup/shell/accessories_name.h"

namespace {

std::string Utf8(const std::string& ansi) { return platform::Utf8FromAnsi(ansi); }

// Reads a whole file of the image through its host path. False means that it is not mapped, absent
// or cannot be opened, and the content is then left untouched.
bool HostContent(const std::string& windowsPath, std::string& content) {
  platform::HostPath mapped;
  if (platform::MapWindowsPath(windowsPath, mapped) != platform::ERROR_SUCCESS || !mapped.exists) return false;
  std::ifstream in(mapped.host, std::ios::binary);
  if (!in) return false;
  content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// The bytes the copy of `source` gives: expanded, or as it is.
bool ExpandedContent(const std::string& source, std::string& content) {
  platform::OFSTRUCT info;
  const int in = platform::LZOpenFileA(source.c_str(), &info, platform::OF_READ);
  if (in < 0) return false;
  // The expansion writes to a host descriptor, so a temporary file takes the output; tmpfile's
  // file disappears when it is closed.
  std::FILE* scratch = std::tmpfile();
  bool ok = scratch != nullptr && platform::LZCopyToHostFd(in, ::fileno(scratch)) >= 0;
  platform::LZClose(in);
  if (ok) {
    // The stream and its descriptor share one file offset, which the copy has moved, so reading
    // has to go back to the start.
    std::rewind(scratch);
    content.clear();
    char buffer[65536];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, scratch)) > 0) content.append(buffer, got);
  }
  if (scratch) std::fclose(scratch);
  return ok;
}

// "HKLM\A\B" split into its root and the rest.
bool OpenKeyText(const std::string& key, platform::HKEY& opened) {
  const std::size_t slash = key.find('\\');
  if (slash == std::string::npos) return false;
  const std::string root = key.substr(0, slash);
  // The key text must begin with one of two roots: what is not HKLM is opened below
  // HKEY_CURRENT_USER.
  const platform::HKEY base = root == "HKLM" ? platform::HKEY_LOCAL_MACHINE : platform::HKEY_CURRENT_USER;
  return platform::RegOpenKeyExA(base, key.substr(slash + 1).c_str(), 0, platform::KEY_READ, &opened) ==
         platform::ERROR_SUCCESS;
}

// The value as the registry change observer writes it: a string, a decimal
// DWORD, else hex bytes.
bool ValueText(const std::string& key, const std::string& name, std::string& text) {
  platform::HKEY opened = nullptr;
  if (!OpenKeyText(key, opened)) return false;
  std::uint32_t type = 0;
  std::uint32_t size = 0;
  // The first query has no buffer and gets just the type and size; the second fills a buffer of
  // that size.
  bool ok = platform::RegQueryValueExA(opened, name.c_str(), nullptr, &type, nullptr, &size) ==
            platform::ERROR_SUCCESS;
  std::string data(size, '\0');
  ok = ok && platform::RegQueryValueExA(opened, name.c_str(), nullptr, &type,
                                        reinterpret_cast<std::uint8_t*>(data.data()), &size) == platform::ERROR_SUCCESS;
  platform::RegCloseKey(opened);
  if (!ok) return false;
  // The second query sets the size to the bytes it delivered, so the buffer is trimmed to them.
  data.resize(size);
  // Registry strings are usually stored with their terminating NUL, counted in the size; it has to
  // go before the text is compared with the plan's.
  if (type == platform::REG_SZ || type == platform::REG_EXPAND_SZ) {
    while (!data.empty() && data.back() == '\0') data.pop_back();
    text = data;
  } else if (type == platform::REG_DWORD && data.size() == 4) {
    // The lowest byte comes first: 10 04 00 00 is 0x0410 and gives "1040". The top byte is widened
    // to unsigned before its shift, so a set high bit does not make the number negative.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(data.data());
    text = std::to_string(bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24));
  } else {
    static const char kHex[] = "0123456789abcdef";
    text = "hex:";
    // The bytes 0A FF give "hex:0a,ff", and an empty value gives "hex:" alone. A DWORD whose size
    // is not 4 is written this way too.
    for (std::size_t i = 0; i < data.size(); ++i) {
      if (i) text += ',';
      text += kHex[static_cast<std::uint8_t>(data[i]) >> 4];
      text += kHex[static_cast<std::uint8_t>(data[i]) & 15];
    }
  }
  return true;
}

bool KeyExists(const std::string& key) {
  platform::HKEY opened = nullptr;
  if (!OpenKeyText(key, opened)) return false;
  platform::RegCloseKey(opened);
  return true;
}

bool LooksLikeFilePath(const std::string& text) {
  return text.size() > 3 && text[1] == ':' && text[2] == '\\' && text.back() != '\\';
}

// Plays the copies and appends through in memory, in plan order, before looking at the image. A
// later copy replaces the expected content and an append extends it: a copy of 100 bytes and an
// appended part of 20 expect 120. Each copied destination is then compared once, with its final
// content.
void VerifyInstalledFiles(const RunReport& plan, std::vector<std::string>& differences) {
  // What each destination holds after the run: the last whole copy and the
  // parts appended to it.
  std::map<std::string, std::string> expected;
  std::map<std::string, std::string> names;
  std::vector<std::string> order;
  for (const FileAction& action : plan.Files()) {
    // Windows file names ignore case, so A.DLL and a.dll must share one entry. The spelling of the
    // last copy is kept for the lookup and the messages.
    const std::string key = platform::AnsiToUpper(action.dest);
    std::string content;
    if (action.kind == FileAction::Kind::kCopy) {
      if (!ExpandedContent(action.source, content)) {
        differences.push_back("cannot read the kit's file " + Utf8(action.source));
        // The failed copy sets no expectation, so it does not lead to a second line about its
        // destination.
        continue;
      }
      // Keeps the destinations in plan order, where the map would sort them. Only copies enter the
      // list, because without one the full content of the destination is not known here.
      if (!names.count(key)) order.push_back(key);
      names[key] = action.dest;
      expected[key] = content;
    } else if (action.kind == FileAction::Kind::kAppend && HostContent(action.source, content)) {
      expected[key] += content;
    }
  }
  for (const std::string& key : order) {
    std::string present;
    if (!HostContent(names[key], present)) {
      differences.push_back("missing: " + Utf8(names[key]));
    } else if (present != expected[key]) {
      differences.push_back("changed: " + Utf8(names[key]) + " (" + std::to_string(present.size()) + " bytes, the kit gives " +
                            std::to_string(expected[key].size()) + ")");
    }
  }
}

void VerifyRegistrations(const RunReport& plan, std::vector<std::string>& differences) {
  for (const platform::RegistryChange& change : plan.Keys()) {
    if (change.kind == platform::RegistryChange::Kind::kKeyCreated && !KeyExists(change.key)) {
      differences.push_back("missing key: " + Utf8(change.key));
    }
    // Of the plan's registry changes, created keys and set values are checked; deletions are
    // passed over.
    if (change.kind != platform::RegistryChange::Kind::kValueSet) continue;
    std::string text;
    const std::string where = Utf8(change.key) + " \"" + Utf8(change.value) + "\"";
    if (!ValueText(change.key, change.value, text)) {
      differences.push_back("missing value: " + where);
    } else if (text != change.data) {
      differences.push_back("changed value: " + where + " = " + Utf8(text) + ", the kit writes " + Utf8(change.data));
    } else if (LooksLikeFilePath(text) && !platform::FileExists(text)) {
      // Reached only when the value matches the plan, so one pass reports at most one difference
      // for it.
      differences.push_back("registration names a missing file: " + where + " = " + Utf8(text));
    }
  }
}

// The selector's link, where the shortcut code makes it: in the
// accessories group (by its English name when that folder holds
// notepad.lnk), else in the Programs folder itself.
void VerifyShortcuts(const RunReport& plan, std::vector<std::string>& differences) {
  if (plan.Shortcuts().empty()) return;
  std::string programs;
  if (!platform::ReadRegistryString(platform::HKEY_CURRENT_USER,
                                    "SOFTWARE\\Zivuduvad\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
                                    "Programs", programs)) {
    return;  // no Start menu: the run makes no shortcut either
  }
  if (programs.empty() || programs.back() != '\\') programs += '\\';
  // The link counts as present under either group name or in the Programs folder itself. The
  // message names just one of these places, the group GetAccessoriesName gives.
  for (const std::string& group : {std::string("Accessories"), GetAccessoriesName()}) {
    if (platform::FileExists(programs + group + "\\Lexipicker.LNK")) return;
  }
  if (platform::FileExists(programs + "Lexipicker.LNK")) return;
  differences.push_back("missing shortcut: " + Utf8(programs + GetAccessoriesName() + "\\Lexipicker.LNK"));
}

// Reads nothing from the image: the plan's deletions are what a removal would still do, so each
// one is a difference as it stands. The plan must therefore have been made after the removal that
// is being checked.
void VerifyRemoved(const RunReport& plan, std::vector<std::string>& differences) {
  for (const FileAction& action : plan.Files()) {
    if (action.kind == FileAction::Kind::kDelete) differences.push_back("left over: " + Utf8(action.dest));
  }
  for (const platform::RegistryChange& change : plan.Keys()) {
    if (change.kind == platform::RegistryChange::Kind::kKeyDeleted) {
      differences.push_back("left over key: " + Utf8(change.key));
    } else if (change.kind == platform::RegistryChange::Kind::kValueDeleted) {
      differences.push_back("left over value: " + Utf8(change.key) + " \"" + Utf8(change.value) + "\"");
    }
  }
  for (const std::string& shortcut : plan.Shortcuts()) differences.push_back("left over shortcut: " + shortcut);
}

}  // namespace

// The install flag must agree with the run that made the plan, because planned copies are checked
// only for an installation and planned deletions are reported only for a removal.
std::vector<std::string> VerifyPlanAgainstImage(const RunReport& plan, bool install) {
  std::vector<std::string> differences;
  if (install) {
    VerifyInstalledFiles(plan, differences);
    VerifyRegistrations(plan, differences);
    VerifyShortcuts(plan, differences);
  } else {
    VerifyRemoved(plan, differences);
  }
  // A value the run writes twice differs once.
  std::vector<std::string> unique;
  // Searching the short list keeps the first occurrence and the order of the checks, which sorting
  // would lose.
  for (const std::string& line : differences) {
    if (std::find(unique.begin(), unique.end(), line) == unique.end()) unique.push_back(line);
  }
  return unique;
}
