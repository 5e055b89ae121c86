#include "proofreg/own_key_removal.h"

#include "platform/text/ansi.h"

namespace {

bool IsOwn(const std::string& name, const std::vector<std::string>& ownValues) {
  for (const std::string& own : ownValues) {
    if (platform::AnsiEqualNoCase(name, own)) return true;
  }
  return false;
}

bool HasSubkey(platform::HKEY key) {
  char name[256];
  return platform::RegEnumKeyA(key, 0, name, sizeof name) == platform::ERROR_SUCCESS;
}

// The names of the values that are not the registration's.
std::vector<std::string> ForeignValues(platform::HKEY key, const std::vector<std::string>& ownValues) {
  std::vector<std::string> foreign;
  for (std::uint32_t index = 0;; ++index) {
    char name[1024];
    std::uint32_t size = sizeof name;
    if (platform::RegEnumValueA(key, index, name, &size, nullptr, nullptr, nullptr, nullptr) !=
        platform::ERROR_SUCCESS) {
      break;
    }
    if (!IsOwn(name, ownValues)) foreign.emplace_back(name);
  }
  return foreign;
}

// A key that is not there, or whose name no key can have (the registry
// refuses to split it), leaves nothing to remove.
bool IsAbsent(long error) {
  return error == platform::ERROR_FILE_NOT_FOUND || error == platform::ERROR_INVALID_PARAMETER;
}

bool Refused(long error) { return error != platform::ERROR_SUCCESS && !IsAbsent(error); }

}  // namespace

KeyRemoval RemoveOwnKey(platform::HKEY root, const std::string& subKey, const std::vector<std::string>& ownValues,
                        bool anyValues) {
  if (subKey.empty()) return KeyRemoval::kKept;  // the hive itself is never meant
  platform::HKEY key = nullptr;
  const long opened = platform::RegOpenKeyExA(root, subKey.c_str(), 0, platform::KEY_ALL_ACCESS, &key);
  if (IsAbsent(opened)) return KeyRemoval::kGone;
  if (opened != platform::ERROR_SUCCESS) return KeyRemoval::kFailed;
  const bool keeps = HasSubkey(key) || (!anyValues && !ForeignValues(key, ownValues).empty());
  platform::RegCloseKey(key);
  if (keeps) return KeyRemoval::kKept;
  return Refused(platform::RegDeleteKeyA(root, subKey.c_str())) ? KeyRemoval::kFailed : KeyRemoval::kGone;
}

KeyRemoval RemoveOwnValue(platform::HKEY root, const std::string& subKey, const std::vector<std::string>& ownNames) {
  if (subKey.empty()) return KeyRemoval::kKept;
  // The names as the registry stored them: a kit's text may hold a zero
  // byte, and the value was written under the name up to it.
  std::vector<std::string> names;
  for (const std::string& own : ownNames) names.emplace_back(own.c_str());
  platform::HKEY key = nullptr;
  const long opened = platform::RegOpenKeyExA(root, subKey.c_str(), 0, platform::KEY_ALL_ACCESS, &key);
  if (IsAbsent(opened)) return KeyRemoval::kGone;
  if (opened != platform::ERROR_SUCCESS) return KeyRemoval::kFailed;
  const bool others = HasSubkey(key) || !ForeignValues(key, names).empty();
  bool failed = false;
  if (others) {
    for (const std::string& name : names) failed = Refused(platform::RegDeleteValueA(key, name.c_str())) || failed;
  }
  platform::RegCloseKey(key);
  if (failed) return KeyRemoval::kFailed;
  if (others) return KeyRemoval::kKept;
  return Refused(platform::RegDeleteKeyA(root, subKey.c_str())) ? KeyRemoval::kFailed : KeyRemoval::kGone;
}
