// A whole kit judged before a run touches anything: every file entry's
// destination and source name and every word key, in package order, so that
// a refused entry stops the run before its first file is copied or deleted.
// The files on the medium are judged disk by disk, when the disk is there.
#pragma once

#include <cstdint>
#include <string>

#include "setup/engine/entry_confinement.h"

class CSetupKit;
class CSetupFile;
class CSetupPackage;
struct RunContext;

// How a refusal names an entry, the same in lexinstall and lexkit.
std::string DescribeFileEntry(const CSetupPackage& package, std::size_t position, std::size_t index,
                              const CSetupFile& file);
std::string DescribeWordKeyEntry(const CSetupPackage& package, std::size_t position);

struct KitEntryRefusal {
  EntryVerdict verdict;
  std::string entry;  // "package \"Spelling\" file 2 (files[5] \"ESSPELL.LEX\")"
  std::string Line() const { return entry + ": " + verdict.reason; }
};

// The first entry an installation (or, with `install` false, a removal) must
// not touch: destinations and word keys for both, source names for an
// installation. False when there is none.
bool FindRefusedEntry(RunContext& run, const CSetupKit& kit, bool install, KitEntryRefusal& refusal);

// The first entry of `disk` whose source file, present in the source folder
// now, leaves the medium or is not a regular file.
bool FindRefusedSource(const RunContext& run, const CSetupKit& kit, std::uint16_t disk, KitEntryRefusal& refusal);
