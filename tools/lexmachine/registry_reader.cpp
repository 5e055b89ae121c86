/*
 * Reads values and subkey names by counting an index up until the registry reports no more items.
 * ReadValues enumerates names and fetches the data of each through ReadValue; StoredKeyPath lists
 * subkeys level by level through ReadSubkeyNames. Error codes are handed back unchanged, and
 * RegistryErrorText turns them into words. When an enumeration fails midway, the vector keeps the
 * entries read so far, so callers must check the code first.
 */
#include "tools/lexmachine/registry_reader.h"

#include "platform/text/ansi.h"

namespace lexmachine {

using namespace platform;

namespace {

// Names are at most 16383 characters; the registry answers ERROR_MORE_DATA
// for anything longer than the buffer.
constexpr std::uint32_t kNameBuffer = 16384;

}  // namespace

long ReadValue(HKEY key, const std::string& name, NamedValue& value) {
  std::uint32_t size = 0;
  // With a null buffer the call reports just the type and the size, which sizes the vector for the
  // second call.
  long error = RegQueryValueExA(key, name.c_str(), nullptr, &value.type, nullptr, &size);
  if (error != ERROR_SUCCESS) return error;
  value.name = name;
  value.data.assign(size, 0);
  error = RegQueryValueExA(key, name.c_str(), nullptr, &value.type, value.data.data(), &size);
  // The second call writes the size again, and the vector follows it. The data counts only when
  // the returned code is ERROR_SUCCESS.
  value.data.resize(size);
  return error;
}

long ReadValues(HKEY key, std::vector<NamedValue>& values) {
  values.clear();
  std::vector<char> name(kNameBuffer);
  for (std::uint32_t index = 0;; ++index) {
    // The call takes the buffer size in this variable and returns the name's length in it, so it
    // must be set anew on each pass.
    std::uint32_t nameSize = kNameBuffer;
    std::uint32_t type = 0;
    long error = RegEnumValueA(key, index, name.data(), &nameSize, nullptr, &type, nullptr, nullptr);
    if (error == ERROR_NO_MORE_ITEMS) return ERROR_SUCCESS;
    if (error != ERROR_SUCCESS) return error;
    NamedValue value;
    error = ReadValue(key, std::string(name.data(), nameSize), value);
    if (error != ERROR_SUCCESS) return error;
    values.push_back(std::move(value));
  }
}

long ReadSubkeyNames(HKEY key, std::vector<std::string>& names) {
  names.clear();
  // Room for a key name of 255 characters, the Windows limit, and its terminating zero.
  char name[256];
  for (std::uint32_t index = 0;; ++index) {
    const long error = RegEnumKeyA(key, index, name, sizeof name);
    if (error == ERROR_NO_MORE_ITEMS) return ERROR_SUCCESS;
    if (error != ERROR_SUCCESS) return error;
    names.emplace_back(name);
  }
}

// For "software\wine" the root's subkeys are listed first and yield Software; then Software is
// opened and its list yields Wine. The output is cleared at the start and set at the end, so it
// stays empty on an error. An empty subKey succeeds with an empty result.
long StoredKeyPath(HKEY root, const std::string& subKey, std::uint32_t viewAccess, std::string& stored) {
  stored.clear();
  std::string walked;
  std::size_t start = 0;
  while (start < subKey.size()) {
    std::size_t end = subKey.find('\\', start);
    if (end == std::string::npos) end = subKey.size();
    const std::string wanted = subKey.substr(start, end - start);
    start = end + 1;
    if (wanted.empty()) continue;
    HKEY parent = root;
    if (!walked.empty()) {
      const long error = RegOpenKeyExA(root, walked.c_str(), 0, KEY_READ | viewAccess, &parent);
      if (error != ERROR_SUCCESS) return error;
    }
    std::vector<std::string> names;
    long error = ReadSubkeyNames(parent, names);
    // Closed before the error check so that a failed listing does not leak the handle. The root
    // belongs to the caller and stays open.
    if (parent != root) RegCloseKey(parent);
    if (error != ERROR_SUCCESS) return error;
    // The 32-bit view of a 64-bit image finds HKLM\Software's subkeys in
    // Software\Wow6432Node, which the enumeration of Software does not show.
    if (root == HKEY_LOCAL_MACHINE && (viewAccess & KEY_WOW64_64KEY) == 0 && AnsiEqualNoCase(walked, "Software")) {
      HKEY redirected = nullptr;
      if (RegOpenKeyExA(root, "Software\\Wow6432Node", 0, KEY_READ | KEY_WOW64_64KEY, &redirected) == ERROR_SUCCESS) {
        std::vector<std::string> more;
        // These names go in front because the first match wins below, so the redirected key's
        // spelling takes precedence. If that key cannot be opened or listed, the names already
        // found are used alone.
        if (ReadSubkeyNames(redirected, more) == ERROR_SUCCESS) names.insert(names.begin(), more.begin(), more.end());
        RegCloseKey(redirected);
      }
    }
    std::string match;
    for (const std::string& name : names) {
      if (match.empty() && AnsiEqualNoCase(name, wanted)) match = name;
    }
    if (match.empty()) return ERROR_FILE_NOT_FOUND;
    const std::string candidate = walked + (walked.empty() ? "" : "\\") + match;
    walked = candidate;
  }
  stored = walked;
  return ERROR_SUCCESS;
}

std::string RegistryErrorText(long error) {
  std::string text;
  switch (error) {
    case ERROR_FILE_NOT_FOUND: text = "the key or value does not exist"; break;
    case ERROR_ACCESS_DENIED: text = "access denied"; break;
    case ERROR_BADDB: text = "the hive file is damaged"; break;
    case ERROR_BUSY: text = "a Wine server is running for this machine image; stop it first (wineserver -k)"; break;
    case ERROR_KEY_DELETED: text = "the key was deleted meanwhile"; break;
    case ERROR_INVALID_PARAMETER: text = "invalid name"; break;
    default: text = "registry error " + std::to_string(error); break;
  }
  const std::string reason = RegistryLastError();
  // A missing key or value gets the plain text, without the layer's reason.
  if (!reason.empty() && error != ERROR_FILE_NOT_FOUND) text += " (" + reason + ")";
  return text;
}

}  // namespace lexmachine
