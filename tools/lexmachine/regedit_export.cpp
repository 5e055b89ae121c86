/*
 * Turns registry values and key trees into REGEDIT4 text. ExportRegedit walks the tree with its
 * own stack of key paths and closes each key it opened before going on to the next. KeyBlock lays
 * out one key, and RegeditValueText picks each value's form from its type and bytes: quoted, dword
 * or, for data that fits neither, a byte list.
 */
#include "tools/lexmachine/regedit_export.h"

#include <cstdio>
#include <vector>

namespace lexmachine {

using namespace platform;

namespace {

constexpr const char* kLineEnd = "\r\n";
constexpr std::size_t kMaxLine = 80;

std::string Quoted(const std::string& text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '\\' || c == '"') quoted += '\\';
    quoted += c;
  }
  return quoted + '"';
}

// A value whose name really is "@" comes out quoted, so it stays distinct from the default value's
// bare @.
std::string NameText(const NamedValue& value) { return value.name.empty() ? "@" : Quoted(value.name); }

// A string that a quoted form can carry: one zero, at its end, and no line break.
bool FitsQuotedForm(const std::vector<std::uint8_t>& data) {
  // Empty data has no closing zero and goes out as hex(1):, distinct from the empty string, whose
  // one zero byte gives "".
  if (data.empty() || data.back() != 0) return false;
  for (std::size_t i = 0; i + 1 < data.size(); ++i) {
    if (data[i] == 0 || data[i] == '\r' || data[i] == '\n') return false;
  }
  return true;
}

std::string HexList(std::string line, const std::vector<std::uint8_t>& data) {
  std::string text;
  char pair[3];
  for (std::size_t i = 0; i < data.size(); ++i) {
    const bool last = i + 1 == data.size();
    // Room for the pair, its comma and, when the line must go on, a backslash.
    const std::size_t needed = last ? 2 : 4;
    // With 77 columns filled, a pair, its comma and a backslash would end at column 81, so the
    // line breaks first.
    if (line.size() + needed > kMaxLine) {
      text += line + "\\" + kLineEnd;
      line = "  ";
    }
    std::snprintf(pair, sizeof pair, "%02x", data[i]);
    line += pair;
    if (!last) line += ',';
  }
  return text + line;
}

std::string HexPrefix(std::uint32_t type) {
  if (type == REG_BINARY) return "hex:";
  char prefix[24];
  std::snprintf(prefix, sizeof prefix, "hex(%x):", type);
  return prefix;
}

std::string KeyBlock(const std::string& fullName, const std::vector<NamedValue>& values) {
  // The blank line leads the block and so also ends the one before it; ExportRegedit adds the one
  // after the last block.
  std::string block = std::string(kLineEnd) + "[" + fullName + "]" + kLineEnd;
  for (const NamedValue& value : values) block += RegeditValueText(value) + kLineEnd;
  return block;
}

}  // namespace

std::string RegeditValueText(const NamedValue& value) {
  const std::string name = NameText(value) + "=";
  if (value.type == REG_SZ && FitsQuotedForm(value.data)) {
    return name + Quoted(std::string(value.data.begin(), value.data.end() - 1));
  }
  if (value.type == REG_DWORD && value.data.size() == 4) {
    // Little-endian: 09 04 00 00 gives 00000409. The top byte is cast first because shifting it as
    // a signed int could reach the sign bit.
    const std::uint32_t number = static_cast<std::uint32_t>(value.data[0]) | value.data[1] << 8 |
                                 value.data[2] << 16 | static_cast<std::uint32_t>(value.data[3]) << 24;
    char text[16];
    std::snprintf(text, sizeof text, "dword:%08x", number);
    return name + text;
  }
  return HexList(name + HexPrefix(value.type), value.data);
}

long ExportRegedit(const RegistryPath& path, std::uint32_t viewAccess, std::string& text) {
  std::string stored;
  if (const long error = StoredKeyPath(path.root, path.subKey, viewAccess, stored); error != ERROR_SUCCESS) {
    return error;
  }
  text = std::string("REGEDIT4") + kLineEnd;
  // Depth first without recursion: a hive may nest keys deeper than a stack.
  std::vector<std::string> pending{stored};
  while (!pending.empty()) {
    const std::string subKey = std::move(pending.back());
    pending.pop_back();
    HKEY key = path.root;
    if (!subKey.empty()) {
      if (const long error = RegOpenKeyExA(path.root, subKey.c_str(), 0, KEY_READ | viewAccess, &key);
          error != ERROR_SUCCESS) {
        return error;
      }
    }
    std::vector<NamedValue> values;
    std::vector<std::string> children;
    long error = subKey.empty() ? ERROR_SUCCESS : ReadValues(key, values);
    if (error == ERROR_SUCCESS) error = ReadSubkeyNames(key, children);
    // Closed before the error is looked at, so a failed read leaks no handle; the predefined root
    // was not opened here and stays open.
    if (key != path.root) RegCloseKey(key);
    if (error != ERROR_SUCCESS) return error;
    // The hive's root holds no values and has no block of its own.
    if (!subKey.empty()) text += KeyBlock(path.rootName + "\\" + subKey, values);
    // Pushed in reverse because the stack pops the last one first: of children A and B, A and all
    // below it come out before B.
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
      pending.push_back(subKey.empty() ? *child : subKey + "\\" + *child);
    }
  }
  text += kLineEnd;
  return ERROR_SUCCESS;
}

}  // namespace lexmachine
