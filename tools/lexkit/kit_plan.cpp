/*
 * Turns a parsed manifest into a flat list of file entries plus packages that point into it by
 * index, and copies such a plan into a CSetupKit. AddPackage has EntriesOf turn a file into one
 * entry per part, checked for size and for how it would install, then has Store merge duplicates
 * and hand out indexes. Planner's two maps span all packages, which is how packages come to share
 * entries. The first failure stops planning, and its message goes through Fail to PlanKit's error.
 */
#include "tools/lexkit/kit_plan.h"

#include <map>
#include <system_error>
#include <tuple>
#include <utility>

#include "platform/lz/host_file.h"
#include "platform/text/ansi.h"
#include "setup/kit/setup_kit.h"
#include "tools/lexkit/kit_names.h"

namespace lexkit {
namespace {

// A file index is a WORD, and 0xFFFF answers "no such index" in the kit classes.
constexpr std::size_t kMaxEntries = 0xFFFF;

std::string Utf8(std::string_view ansi) { return platform::Utf8FromAnsi(ansi); }

// Keeps references to the display name, options and plan, so these must outlive it. The values in
// both maps are positions in plan_.entries, so that list may be appended to but not reordered or
// erased from.
class Planner {
 public:
  Planner(const std::string& displayName, const PlanOptions& options, KitPlan& plan)
      : displayName_(displayName), options_(options), plan_(plan) {}

  bool Fail(const std::string& where, const std::string& message) {
    error_ = displayName_ + ": " + where + ": " + message;
    return false;
  }
  const std::string& error() const { return error_; }

  // The package joins the plan after all its files have passed. Entries stored before a failure
  // stay in plan_, so a plan that failed is incomplete and not fit for use.
  bool AddPackage(const ManifestPackage& package, std::size_t index) {
    PlannedPackage planned{package.name, {}, package.wordKeys};
    std::uint64_t total = 0;
    for (const ManifestFile& file : package.files) {
      std::vector<PlannedEntry> entries;
      if (!EntriesOf(file, entries)) {
        return false;
      }
      for (PlannedEntry& entry : entries) {
        // Counted before Store merges duplicates, so a shared entry still adds its size to this
        // package. The 64-bit total cannot wrap to zero as a 32-bit sum of large files could.
        total += entry.size;
        std::uint16_t entryIndex = 0;
        if (!Store(std::move(entry), entryIndex)) {
          return false;
        }
        planned.fileIndexes.push_back(entryIndex);
      }
    }
    // The setup program decides whether a kit has a package by adding up
    // the sizes of its entries: all empty means "not in this kit".
    if (!package.files.empty() && total == 0) {
      return Fail("packages[" + std::to_string(index) + "]",
                  "every file of package \"" + Utf8(package.name) +
                      "\" is empty, so the setup program would take the package as missing");
    }
    plan_.packages.push_back(std::move(planned));
    return true;
  }

 private:
  bool PayloadSize(const ManifestPart& part, std::uint32_t& size) {
    std::error_code failure;
    const bool regular = std::filesystem::is_regular_file(part.source, failure);
    const std::uintmax_t bytes = regular ? std::filesystem::file_size(part.source, failure) : 0;
    if (!regular || failure) {
      return Fail(part.where, "payload \"" + part.source.string() + "\" cannot be read");
    }
    // The entry's size field has 32 bits: 4294967295 bytes still fit, one more is refused.
    if (bytes > 0xFFFFFFFFu) {
      return Fail(part.where, "payload \"" + part.source.string() + "\" is 4 GiB or larger");
    }
    size = static_cast<std::uint32_t>(bytes);
    return true;
  }

  bool EntriesOf(const ManifestFile& file, std::vector<PlannedEntry>& entries) {
    const bool split = file.IsSplit();
    const std::string installed = DestinationWithName(file.destination, file.name);
    for (std::size_t i = 0; i < file.parts.size(); ++i) {
      const ManifestPart& part = file.parts[i];
      PlannedEntry entry;
      entry.aux = file.aux;
      entry.disk = part.disk;
      entry.source = part.source;
      entry.where = part.where;
      entry.kind = !split ? EntryKind::kWhole : (i == 0 ? EntryKind::kFirstPart : EntryKind::kContinuation);
      entry.storedName = split ? SplitPartName(file.name, static_cast<int>(i) + 1) : file.name;
      // Later parts stay plain: packing would change the .TA2 to .TA5 extension by which the setup
      // program knows to append them.
      entry.compressed = options_.compress && entry.kind != EntryKind::kContinuation;
      if (entry.compressed) {
        const std::string_view base = LastComponent(entry.storedName);
        entry.storedName = entry.storedName.substr(0, entry.storedName.size() - base.size()) +
                           platform::CompressedFileName(std::string(base));
      }
      // A stored name that differs from the installed one needs the
      // installed name spelled out in the pattern.
      entry.destination = entry.storedName == file.name ? file.destination : installed;
      if (!PayloadSize(part, entry.size) || !CheckInstallsRightly(entry, installed)) {
        return false;
      }
      entries.push_back(std::move(entry));
    }
    return true;
  }

  // The setup program appends a stored file whose extension is .TA2 to .TA5
  // and differs from the installed one; every other file is expanded whole.
  bool CheckInstallsRightly(const PlannedEntry& entry, const std::string& installed) {
    const std::string stored = PathExtension(entry.storedName);
    // A plain X.TA2 installed as X.TA2 has equal extensions and passes as a whole file; installed
    // as X.LEX it would be appended and is refused. The second part of a split X.TA2 fails the
    // other way: it needs appending, but the equal extensions prevent that.
    const bool appends = IsContinuationExtension(stored) && stored != PathExtension(installed);
    if (appends && entry.kind != EntryKind::kContinuation) {
      return Fail(entry.where, "\"" + Utf8(entry.storedName) +
                                   "\" would be appended to its destination like a later part of a "
                                   "split file; give it another name");
    }
    if (!appends && entry.kind == EntryKind::kContinuation) {
      return Fail(entry.where, "a split file cannot be installed under a name ending in " +
                                   PathExtension(installed));
    }
    return true;
  }

  // Adds the entry to the kit's file array, or finds the same entry already
  // there, and checks that no other payload is stored under its name.
  bool Store(PlannedEntry entry, std::uint16_t& index) {
    // Upper-casing makes Spell.dll and SPELL.DLL clash on one disk; the same name on another disk
    // is a different key.
    const auto key = std::make_pair(entry.disk, platform::AnsiToUpper(entry.storedName));
    if (entry.disk == 1 && key.second == kKitFileName) {
      return Fail(entry.where, "\"" + Utf8(entry.storedName) + "\" on disk 1 is the kit file's own name");
    }
    auto stored = storedOnDisk_.find(key);
    if (stored != storedOnDisk_.end()) {
      const PlannedEntry& other = plan_.entries[stored->second];
      // Compared as text after dropping steps such as "./", without resolving links. One payload
      // under one name is fine even for two destinations: that makes two entries over a single
      // stored file.
      if (other.source.lexically_normal() != entry.source.lexically_normal()) {
        return Fail(entry.where, "\"" + Utf8(entry.storedName) + "\" on disk " + std::to_string(entry.disk) +
                                     " is also stored for " + other.where + " from another payload");
      }
    }
    auto identity = std::make_tuple(entry.storedName, entry.destination, entry.disk, entry.aux,
                                    static_cast<int>(entry.kind), entry.source.lexically_normal().string());
    // An equal entry is reused before the limit is tested, so a full plan still accepts repeats.
    // Its where text stays that of the first use.
    if (auto same = entryOf_.find(identity); same != entryOf_.end()) {
      index = static_cast<std::uint16_t>(same->second);
      return true;
    }
    if (plan_.entries.size() >= kMaxEntries) {
      return Fail(entry.where, "the kit would have more than " + std::to_string(kMaxEntries) + " file entries");
    }
    // The size before push_back is the new entry's index, so the index and both map values are
    // taken first.
    index = static_cast<std::uint16_t>(plan_.entries.size());
    storedOnDisk_.emplace(key, plan_.entries.size());
    entryOf_.emplace(std::move(identity), plan_.entries.size());
    plan_.entries.push_back(std::move(entry));
    return true;
  }

  const std::string& displayName_;
  const PlanOptions& options_;
  KitPlan& plan_;
  std::map<std::pair<std::uint16_t, std::string>, std::size_t> storedOnDisk_;
  // Everything that makes two entries the same entry.
  std::map<std::tuple<std::string, std::string, std::uint16_t, std::uint32_t, int, std::string>, std::size_t>
      entryOf_;
  std::string error_;
};

}  // namespace

bool PlanKit(const KitManifest& manifest, const std::string& displayName, const PlanOptions& options,
             KitPlan& plan, std::string& error) {
  // Starts from an empty plan, dropping whatever the caller's object held, since the indexes count
  // from zero.
  plan = KitPlan{manifest.name, manifest.value, manifest.disks, {}, {}};
  Planner planner(displayName, options, plan);
  for (std::size_t i = 0; i < manifest.packages.size(); ++i) {
    if (!planner.AddPackage(manifest.packages[i], i)) {
      error = planner.error();
      return false;
    }
  }
  return true;
}

void FillKit(const KitPlan& plan, CSetupKit& kit) {
  kit.SetKitName(plan.name);
  kit.SetKitValue(plan.value);
  // Package indexes are copied as they stand, so they fit only if the kit held no files before and
  // the entries below go in in plan order.
  for (const PlannedPackage& planned : plan.packages) {
    CSetupPackage package(planned.name);
    for (std::uint16_t index : planned.fileIndexes) {
      package.AddFileIndex(index);
    }
    for (const ManifestWordKey& key : planned.wordKeys) {
      package.AddWordKey(CSetupWordKey(key.key, key.engine, key.dictionary));
    }
    // Adding stores copies, and a word key's copy carries no name: name the
    // keys where they finally live.
    CSetupPackage* added = kit.GetPackage(kit.AddPackage(package));
    for (std::size_t i = 0; i < planned.wordKeys.size(); ++i) {
      added->GetWordKey(i)->SetName(planned.wordKeys[i].name);
    }
  }
  CSetupFileArray files;
  for (const PlannedEntry& entry : plan.entries) {
    // The size is the payload's unpacked length even when the stored file is compressed.
    files.emplace_back(entry.storedName, entry.destination, entry.size, entry.aux, entry.disk);
  }
  kit.AppendFiles(files);
  for (const std::string& label : plan.disks) {
    kit.AddDiskNamed(label);
  }
}

}  // namespace lexkit
