#include "tools/lexkit/kit_diff.h"

#include <map>
#include <optional>
#include <system_error>

#include "platform/text/ansi.h"
#include "setup/kit/setup_kit.h"
#include "tools/lexkit/host_name_lookup.h"
#include "tools/lexkit/kit_content.h"
#include "tools/lexkit/kit_names.h"
#include "tools/lexkit/kit_plan.h"

namespace lexkit {
namespace {

namespace fs = std::filesystem;

std::string Utf8(std::string_view ansi) { return platform::Utf8FromAnsi(ansi); }
std::string Quoted(std::string_view ansi) { return "\"" + Utf8(ansi) + "\""; }

std::optional<fs::path> KitFileOf(const fs::path& given) {
  std::error_code failure;
  if (fs::is_regular_file(given, failure)) return given;
  std::optional<fs::path> kitFile = FindNoCase(given, kKitFileName);
  return kitFile ? kitFile : FindNoCase(given, std::string("DISK1\\") + kKitFileName);
}

struct FileFacts {
  std::string stored;
  std::uint32_t size = 0;
  std::uint32_t aux = 0;
  std::uint16_t disk = 0;
};

// A package's entries by installed path (upper case) and part number.
std::map<std::string, FileFacts> FilesOf(const CSetupKit& kit, const CSetupPackage& package,
                                         std::map<std::string, std::string>& shown) {
  std::map<std::string, FileFacts> files;
  std::map<std::string, int> partsSeen;
  for (std::size_t i = 0; i < package.GetFileIndexCount(); ++i) {
    const std::size_t index = package.GetFileIndex(i);
    if (index >= kit.GetFiles().size()) continue;
    const CSetupFile& entry = kit.GetFiles()[index];
    const std::string installed = DestinationWithName(entry.GetDestination(), entry.GetName());
    const std::string upper = platform::AnsiToUpper(installed);
    const int part = ++partsSeen[upper];
    const std::string key = upper + (part > 1 ? " part " + std::to_string(part) : "");
    shown[key] = Utf8(installed) + (part > 1 ? " (part " + std::to_string(part) + ")" : "");
    files[key] = FileFacts{entry.GetName(), entry.GetSize(), entry.GetAux(), entry.GetDisk()};
  }
  return files;
}

std::vector<std::string> KeysOf(const CSetupPackage& package) {
  std::vector<std::string> keys;
  package.ForEachWordKey(
      [&keys](CSetupWordKey& key, void*) {
        keys.push_back(Utf8(key.GetKey()) + " (" + Utf8(key.GetEngine()) + ", " + Utf8(key.GetDictionary()) + ")");
        return 1;
      },
      nullptr);
  return keys;
}

void DiffFiles(const CSetupKit& a, const CSetupPackage& pa, const CSetupKit& b, const CSetupPackage& pb,
               const std::string& prefix, std::vector<std::string>& out) {
  std::map<std::string, std::string> shown;
  const std::map<std::string, FileFacts> before = FilesOf(a, pa, shown);
  const std::map<std::string, FileFacts> after = FilesOf(b, pb, shown);
  for (const auto& [key, facts] : before) {
    if (after.count(key) == 0) out.push_back(prefix + "- file " + shown[key]);
  }
  for (const auto& [key, facts] : after) {
    const auto old = before.find(key);
    if (old == before.end()) {
      out.push_back(prefix + "+ file " + shown[key]);
      continue;
    }
    std::string changes;
    auto note = [&changes](const std::string& what) { changes += (changes.empty() ? "" : ", ") + what; };
    if (old->second.size != facts.size) note("size " + std::to_string(old->second.size) + " -> " + std::to_string(facts.size));
    if (old->second.disk != facts.disk) note("disk " + std::to_string(old->second.disk) + " -> " + std::to_string(facts.disk));
    if (old->second.aux != facts.aux) note("aux " + std::to_string(old->second.aux) + " -> " + std::to_string(facts.aux));
    if (old->second.stored != facts.stored) note("stored as " + Quoted(old->second.stored) + " -> " + Quoted(facts.stored));
    if (!changes.empty()) out.push_back(prefix + "~ file " + shown[key] + ": " + changes);
  }
}

void DiffKeys(const CSetupPackage& pa, const CSetupPackage& pb, const std::string& prefix,
              std::vector<std::string>& out) {
  std::map<std::string, int> count;
  for (const std::string& key : KeysOf(pa)) --count[key];
  for (const std::string& key : KeysOf(pb)) ++count[key];
  for (const auto& [key, n] : count) {
    for (int i = 0; i < -n; ++i) out.push_back(prefix + "- word key " + key);
    for (int i = 0; i < n; ++i) out.push_back(prefix + "+ word key " + key);
  }
}

// Packages pair up by name, the n-th of a name in A with the n-th in B.
std::map<std::pair<std::string, int>, const CSetupPackage*> PackagesOf(const CSetupKit& kit) {
  std::map<std::pair<std::string, int>, const CSetupPackage*> packages;
  std::map<std::string, int> seen;
  for (const CSetupPackage& package : kit.GetPackages()) {
    packages[{package.GetName(), seen[package.GetName()]++}] = &package;
  }
  return packages;
}

void DiffContent(const fs::path& a, const fs::path& b, std::vector<std::string>& out) {
  std::vector<InstalledFile> before;
  std::vector<InstalledFile> after;
  std::vector<std::string> unread;
  std::string error;
  if (!ReadInstalledFiles(a, before, unread, error) || !ReadInstalledFiles(b, after, unread, error)) return;
  std::map<std::string, std::string> digests;
  for (const InstalledFile& file : before) digests[platform::AnsiToUpper(platform::AnsiFromUtf8(file.destination))] = file.sha256;
  for (const InstalledFile& file : after) {
    const auto old = digests.find(platform::AnsiToUpper(platform::AnsiFromUtf8(file.destination)));
    if (old != digests.end() && old->second != file.sha256) out.push_back("~ content " + file.destination);
  }
}

}  // namespace

bool DiffKits(const fs::path& a, const fs::path& b, std::vector<std::string>& differences, std::string& error) {
  differences.clear();
  CSetupKit kits[2];
  fs::path files[2];
  const fs::path given[2] = {a, b};
  for (int i = 0; i < 2; ++i) {
    const std::optional<fs::path> kitFile = KitFileOf(given[i]);
    if (!kitFile || !kits[i].Load(kitFile->string())) {
      error = given[i].string() + ": no readable " + kKitFileName + " here or in DISK1";
      return false;
    }
    files[i] = *kitFile;
  }
  const CSetupKit& ka = kits[0];
  const CSetupKit& kb = kits[1];
  if (ka.GetKitName() != kb.GetKitName()) differences.push_back("name " + Quoted(ka.GetKitName()) + " -> " + Quoted(kb.GetKitName()));
  if (ka.GetKitValue() != kb.GetKitValue()) {
    differences.push_back("value " + std::to_string(ka.GetKitValue()) + " -> " + std::to_string(kb.GetKitValue()));
  }
  if (ka.GetDiskCount() != kb.GetDiskCount()) {
    differences.push_back("disks " + std::to_string(ka.GetDiskCount()) + " -> " + std::to_string(kb.GetDiskCount()));
  }
  for (std::size_t d = 0; d < std::min(ka.GetDisks().size(), kb.GetDisks().size()); ++d) {
    if (ka.GetDisks()[d].GetName() != kb.GetDisks()[d].GetName()) {
      differences.push_back("disk " + std::to_string(d + 1) + " label " + Quoted(ka.GetDisks()[d].GetName()) + " -> " +
                            Quoted(kb.GetDisks()[d].GetName()));
    }
  }
  const auto before = PackagesOf(ka);
  const auto after = PackagesOf(kb);
  for (const auto& [key, package] : before) {
    if (after.count(key) == 0) differences.push_back("- package " + Quoted(key.first));
  }
  for (const auto& [key, package] : after) {
    const auto old = before.find(key);
    if (old == before.end()) {
      differences.push_back("+ package " + Quoted(key.first));
      continue;
    }
    const std::string prefix = "package " + Quoted(key.first) + ": ";
    DiffFiles(ka, *old->second, kb, *package, prefix, differences);
    DiffKeys(*old->second, *package, prefix, differences);
  }
  DiffContent(files[0], files[1], differences);
  return true;
}

}  // namespace lexkit
