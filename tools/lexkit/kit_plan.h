// The plan of a kit medium: every kit file entry a manifest makes, with the
// name it is stored under, its installed size and the payload it is made
// from, and every package as indexes into those entries. Planning reads the
// payloads' sizes but writes nothing; the plan then fills a CSetupKit and
// tells the medium writer what to put on which disk.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/lexkit/kit_manifest.h"

class CSetupKit;

namespace lexkit {

// How an entry's stored file becomes the installed file.
enum class EntryKind {
  kWhole,         // expanded or copied as the whole file
  kFirstPart,     // first piece of a split file: creates the installed file
  kContinuation,  // later piece (.TA2 ... .TA5): appended unchanged, never compressed
};

struct PlannedEntry {
  std::string storedName;   // entry name: the file on its disk (Windows-1252)
  std::string destination;  // destination pattern
  std::uint32_t size = 0;   // bytes this entry adds to the installed file
  std::uint32_t aux = 0;
  std::uint16_t disk = 1;
  std::filesystem::path source;  // payload on the host
  EntryKind kind = EntryKind::kWhole;
  bool compressed = false;  // stored in SZDD form
  std::string where;        // manifest location, for messages
};

struct PlannedPackage {
  std::string name;
  std::vector<std::uint16_t> fileIndexes;
  std::vector<ManifestWordKey> wordKeys;
};

struct KitPlan {
  std::string name;
  std::uint16_t value = 0;
  std::vector<std::string> disks;
  std::vector<PlannedEntry> entries;  // the kit's file array
  std::vector<PlannedPackage> packages;
};

struct PlanOptions {
  bool compress = false;  // store payloads SZDD-compressed under their compressed names
};

// The name of the kit file, stored on disk 1.
inline constexpr const char* kKitFileName = "SETUP.KIT";

// Makes the plan. Fails with one line naming the manifest entry when a
// payload cannot be read or is too large, when two different payloads would
// be stored under the same name on one disk (names compare as Windows does,
// without regard to case), or when an entry would install wrongly (a plain
// file stored with a continuation extension; a package whose entries are all
// empty, which the setup program takes for a package the kit lacks).
bool PlanKit(const KitManifest& manifest, const std::string& displayName, const PlanOptions& options,
             KitPlan& plan, std::string& error);

// Fills an empty kit from the plan: name, value, packages (indexes and word
// keys), file entries, disks.
void FillKit(const KitPlan& plan, CSetupKit& kit);

}  // namespace lexkit
