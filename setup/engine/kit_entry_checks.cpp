#include "setup/engine/kit_entry_checks.h"

#include "platform/text/ansi.h"
#include "setup/engine/folder_name_index.h"
#include "setup/engine/kit_confinement.h"
#include "setup/kit/setup_kit.h"

std::string DescribeFileEntry(const CSetupPackage& package, std::size_t position, std::size_t index,
                              const CSetupFile& file) {
  return "package \"" + platform::Utf8FromAnsi(package.GetName()) + "\" file " + std::to_string(position) +
         " (files[" + std::to_string(index) + "] \"" + platform::Utf8FromAnsi(file.GetName()) + "\")";
}

std::string DescribeWordKeyEntry(const CSetupPackage& package, std::size_t position) {
  return "package \"" + platform::Utf8FromAnsi(package.GetName()) + "\" word key " + std::to_string(position);
}

namespace {

// Visits every file entry of every package in install order until `check`
// finds one to refuse.
template <typename Check>
bool FindInFiles(const CSetupKit& kit, KitEntryRefusal& refusal, Check check) {
  const CSetupFileArray& files = kit.GetFiles();
  for (const CSetupPackage& package : kit.GetPackages()) {
    for (std::size_t position = 0; position < package.GetFileIndexCount(); ++position) {
      const std::size_t index = package.GetFileIndex(position);
      if (index >= files.size()) continue;
      // A copy with the kit's services, as the walks make them, so that its
      // macros name the run's folders.
      CSetupFile entry(files[index]);
      entry.SetEntryServices(kit.GetEntryServices());
      EntryVerdict verdict = check(entry);
      if (verdict.Fine()) continue;
      refusal = {std::move(verdict), DescribeFileEntry(package, position, index, files[index])};
      return true;
    }
  }
  return false;
}

}  // namespace

bool FindRefusedEntry(RunContext& run, const CSetupKit& kit, bool install, KitEntryRefusal& refusal) {
  // A run finds its folders afresh: what a run before found them to be,
  // held open since, is not what this one judges.
  FolderNameIndex::Destinations().ForgetFolders();
  FolderNameIndex::Sources().ForgetFolders();
  const ConfinementPass pass;
  const bool fileRefused = FindInFiles(kit, refusal, [&run, install](const CSetupFile& file) {
    if (install) {
      EntryVerdict name = CheckEntrySourceName(file);
      if (!name.Fine()) return name;
    }
    return CheckEntryDestination(run, file);
  });
  if (fileRefused) return true;
  // A word key's check reads nothing but the key itself, so the keys are
  // looked at where they are.
  for (const CSetupPackage& package : kit.GetPackages()) {
    std::size_t position = 0;
    for (const CSetupWordKey& key : package.GetWordKeys()) {
      EntryVerdict verdict = CheckWordKey(key);
      if (!verdict.Fine()) {
        refusal = {std::move(verdict), DescribeWordKeyEntry(package, position)};
        return true;
      }
      ++position;
    }
  }
  return false;
}

bool FindRefusedSource(const RunContext& run, const CSetupKit& kit, std::uint16_t disk, KitEntryRefusal& refusal) {
  const ConfinementPass pass;
  return FindInFiles(kit, refusal, [&run, disk](const CSetupFile& file) {
    return file.GetDisk() == disk ? CheckEntrySource(run, file) : EntryVerdict{};
  });
}
