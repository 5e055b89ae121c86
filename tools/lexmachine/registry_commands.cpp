/*
 * Carries out the registry subcommands and turns each result into an Outcome. The commands share a
 * few helpers: OpenKey and CloseKey treat a path without a subkey as the predefined root handle,
 * and Failure maps a registry error to an exit code and message. Names and data are handled as
 * ANSI and converted to UTF-8 for most of the text shown. Checks that need no registry access come
 * before the calls that change something, so a refused command leaves the hive as it was.
 */
#include "tools/lexmachine/registry_commands.h"

#include <fstream>

#include "platform/registry/hive_store.h"
#include "platform/text/ansi.h"
#include "tools/lexmachine/regedit_export.h"
#include "tools/lexmachine/registry_data.h"
#include "tools/lexmachine/registry_reader.h"

namespace lexmachine {

using namespace platform;

namespace {

std::string ValueNameArgument(const std::string& name) { return name == "@" ? std::string() : name; }

std::string ShownName(const std::string& name) { return name.empty() ? "(Default)" : Utf8FromAnsi(name); }

std::string ValueLine(const NamedValue& value) {
  return "    " + ShownName(value.name) + "    " + ValueTypeName(value.type) + "    " +
         Utf8FromAnsi(DescribeValueData(value.type, value.data)) + "\n";
}

// Only ERROR_FILE_NOT_FOUND gets its own exit code; other errors count as system errors. `what`
// must still be ANSI, because it is converted here.
Outcome Failure(long error, const std::string& what) {
  Outcome outcome;
  outcome.exitCode = error == ERROR_FILE_NOT_FOUND ? kExitNotFound : kExitSystemError;
  outcome.error = Utf8FromAnsi(what) + ": " + RegistryErrorText(error);
  return outcome;
}

// Opens the key, or reports why not.
bool OpenKey(const RegistryPath& path, std::uint32_t access, HKEY& key, Outcome& outcome) {
  // Set first so that a path naming only a root succeeds without an open call. Such a handle must
  // go back through CloseKey, which leaves it alone.
  key = path.root;
  if (path.subKey.empty()) return true;
  const long error = RegOpenKeyExA(path.root, path.subKey.c_str(), 0, access, &key);
  if (error == ERROR_SUCCESS) return true;
  outcome = Failure(error, FullName(path));
  return false;
}

void CloseKey(const RegistryPath& path, HKEY key) {
  if (key != path.root) RegCloseKey(key);
}

}  // namespace

namespace {

Outcome QueryReadable(const RegistryPath& path, const std::optional<std::string>& valueName,
                      std::uint32_t viewAccess) {
  Outcome outcome;
  HKEY key = nullptr;
  if (!OpenKey(path, KEY_READ | viewAccess, key, outcome)) return outcome;
  std::vector<NamedValue> values;
  std::vector<std::string> subkeys;
  long error = ERROR_SUCCESS;
  if (valueName) {
    NamedValue value;
    error = ReadValue(key, ValueNameArgument(*valueName), value);
    // Shown under the name it is stored with, whatever case was asked for.
    std::vector<NamedValue> all;
    // This second read only improves the name shown. If it fails, the query still succeeds and the
    // value keeps the name it had.
    if (error == ERROR_SUCCESS && ReadValues(key, all) == ERROR_SUCCESS) {
      for (const NamedValue& stored : all) {
        if (AnsiEqualNoCase(stored.name, value.name)) value.name = stored.name;
      }
    }
    values.push_back(std::move(value));
  } else {
    // A root has subkeys but no values of its own, so only the subkeys are read there.
    error = path.subKey.empty() ? ERROR_SUCCESS : ReadValues(key, values);
    if (error == ERROR_SUCCESS) error = ReadSubkeyNames(key, subkeys);
  }
  // Everything needed has been copied out by now, so the key is closed before the error is
  // examined and no return below has to do it.
  CloseKey(path, key);
  if (error != ERROR_SUCCESS) {
    return Failure(error, FullName(path) + (valueName ? " value \"" + *valueName + "\"" : ""));
  }
  RegistryPath shown = path;
  // The heading shows the key as it is stored, so hklm\SOFTWARE\test appears as Software\Test if
  // it was created that way. When the lookup fails, the typed spelling is put back, as the call
  // was given `shown` to write into.
  if (StoredKeyPath(path.root, path.subKey, viewAccess, shown.subKey) != ERROR_SUCCESS) shown.subKey = path.subKey;
  outcome.output = Utf8FromAnsi(FullName(shown)) + "\n";
  for (const NamedValue& value : values) outcome.output += ValueLine(value);
  for (const std::string& name : subkeys) outcome.output += "    [" + Utf8FromAnsi(name) + "]\n";
  return outcome;
}

}  // namespace

Outcome QueryRegistry(const RegistryPath& path, const std::optional<std::string>& valueName,
                      std::uint32_t viewAccess) {
  Outcome outcome = QueryReadable(path, valueName, viewAccess);
  // A damaged hive reads what is good in it: what is shown may lack keys
  // and values, so the query says the hive is damaged, as a change would.
  long error = ERROR_SUCCESS;
  // Roots other than HKEY_LOCAL_MACHINE are looked up in the user hive.
  const platform::Hive* hive =
      platform::CurrentHive(path.root == HKEY_LOCAL_MACHINE ? platform::HiveId::kMachine : platform::HiveId::kUser,
                            error);
  // Only a successful query is changed: one that failed keeps its more exact code, such as not
  // found. The output stays in place beside the error text.
  if (hive && hive->Damaged() && outcome.exitCode == kExitOk) {
    outcome.exitCode = kExitSystemError;
    outcome.error = Utf8FromAnsi(FullName(path)) + ": the hive file is damaged; what is shown may be incomplete (" +
                    hive->Error() + ")";
  }
  return outcome;
}


Outcome SetRegistryValue(const RegistryPath& path, const std::string& valueName, std::uint32_t type,
                         const std::vector<std::string>& data, std::uint32_t viewAccess) {
  Outcome outcome;
  std::vector<std::uint8_t> bytes;
  std::string problem;
  // Encoding comes before the key is created, so data that does not suit the type leaves no empty
  // key behind.
  if (!EncodeValueData(type, data, bytes, problem)) {
    outcome.exitCode = kExitUsage;
    outcome.error = Utf8FromAnsi(problem);
    return outcome;
  }
  if (path.subKey.empty()) {
    outcome.exitCode = kExitUsage;
    outcome.error = "values cannot be set on " + path.rootName + " itself; name a key below it";
    return outcome;
  }
  HKEY key = nullptr;
  // Opens the key if it exists and creates it otherwise, so setting a second value leaves the
  // first in place.
  long error = RegCreateKeyExA(path.root, path.subKey.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                               KEY_WRITE | viewAccess, nullptr, &key, nullptr);
  if (error != ERROR_SUCCESS) return Failure(error, FullName(path));
  error = RegSetValueExA(key, ValueNameArgument(valueName).c_str(), 0, type, bytes.data(),
                         static_cast<std::uint32_t>(bytes.size()));
  RegCloseKey(key);
  if (error != ERROR_SUCCESS) return Failure(error, FullName(path) + " value \"" + valueName + "\"");
  return outcome;
}

Outcome DeleteRegistry(const RegistryPath& path, const std::optional<std::string>& valueName,
                       std::uint32_t viewAccess) {
  Outcome outcome;
  // With a value name only that value goes and the key stays, even when it was the last value in
  // it.
  if (valueName) {
    HKEY key = nullptr;
    if (!OpenKey(path, KEY_SET_VALUE | viewAccess, key, outcome)) return outcome;
    const long error = RegDeleteValueA(key, ValueNameArgument(*valueName).c_str());
    CloseKey(path, key);
    if (error != ERROR_SUCCESS) return Failure(error, FullName(path) + " value \"" + *valueName + "\"");
    return outcome;
  }
  // Checked before the split into parent and name below, which needs a subkey to work on.
  if (path.subKey.empty()) {
    outcome.exitCode = kExitRefused;
    outcome.error = path.rootName + " itself cannot be deleted";
    return outcome;
  }
  HKEY key = nullptr;
  if (!OpenKey(path, KEY_READ | viewAccess, key, outcome)) return outcome;
  std::vector<std::string> subkeys;
  // Listed up front so that the refusal can give the number of subkeys and name the first one to
  // delete.
  long error = ReadSubkeyNames(key, subkeys);
  CloseKey(path, key);
  if (error != ERROR_SUCCESS) return Failure(error, FullName(path));
  if (!subkeys.empty()) {
    outcome.exitCode = kExitRefused;
    outcome.error = Utf8FromAnsi(FullName(path)) + " has " + std::to_string(subkeys.size()) +
                    " subkey(s), starting with \"" + Utf8FromAnsi(subkeys.front()) +
                    "\"; the registry deletes only keys without subkeys, so delete those first";
    return outcome;
  }
  // The 64-bit view is chosen through the parent's handle: RegDeleteKeyA has
  // no access argument of its own.
  const std::size_t slash = path.subKey.rfind('\\');
  const std::string parentKey = slash == std::string::npos ? std::string() : path.subKey.substr(0, slash);
  const std::string name = slash == std::string::npos ? path.subKey : path.subKey.substr(slash + 1);
  HKEY parent = path.root;
  if (!parentKey.empty()) {
    error = RegOpenKeyExA(path.root, parentKey.c_str(), 0, KEY_WRITE | viewAccess, &parent);
    if (error != ERROR_SUCCESS) return Failure(error, FullName(path));
  }
  error = RegDeleteKeyA(parent, name.c_str());
  // Compares against the root as for any other key, so a parent that is the root itself is not
  // closed.
  CloseKey(path, parent);
  // Reported as a refusal, not as the system error that Failure would make of it.
  if (error == ERROR_ACCESS_DENIED) {
    outcome.exitCode = kExitRefused;
    outcome.error = Utf8FromAnsi(FullName(path)) + ": the registry refused to delete the key";
    return outcome;
  }
  if (error != ERROR_SUCCESS) return Failure(error, FullName(path));
  return outcome;
}

Outcome ExportRegistry(const RegistryPath& path, const std::optional<std::string>& outputFile,
                       std::uint32_t viewAccess) {
  Outcome outcome;
  std::string text;
  // The whole text is built before the file is opened, so a failed export does not truncate a file
  // that already exists.
  if (const long error = ExportRegedit(path, viewAccess, text); error != ERROR_SUCCESS) {
    return Failure(error, FullName(path));
  }
  if (!outputFile) {
    outcome.output = std::move(text);
    return outcome;
  }
  // Binary mode keeps the CR LF pairs as they are; text mode on Windows would turn each into CR CR
  // LF.
  std::ofstream file(*outputFile, std::ios::binary | std::ios::trunc);
  file << text;
  // Closing flushes what is still buffered, so the check must follow it: a full disk may show up
  // only here.
  file.close();
  if (!file) {
    outcome.exitCode = kExitSystemError;
    outcome.error = "cannot write " + *outputFile;
  }
  return outcome;
}

}  // namespace lexmachine
