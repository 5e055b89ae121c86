#include "tools/lexkit/kit_confinement_report.h"

#include <set>

#include "setup/engine/kit_confinement.h"
#include "setup/engine/kit_entry_checks.h"
#include "platform/text/ansi.h"
#include "proofreg/named_value.h"
#include "setup/kit/setup_kit.h"

namespace lexkit {
namespace {

std::string FileProblem(const CSetupFile& file, const StoredFileLookup& lookup) {
  std::string problem = SourceNameCheck(file.GetName());
  if (!problem.empty()) return problem;
  problem = DestinationPatternProblem(file.GetDestination(), file.GetName());
  if (!problem.empty()) return "destination \"" + platform::Utf8FromAnsi(file.GetDestination()) + "\" " + problem;
  std::filesystem::path stored;
  std::filesystem::path folder;
  if (!lookup || !lookup(file, stored, folder)) return std::string();
  problem = SourceFileCheck(stored.string(), folder.string());
  return problem.empty() ? std::string() : "source " + stored.string() + " " + problem;
}

}  // namespace

std::vector<std::string> KitConfinementProblems(const CSetupKit& kit, const StoredFileLookup& lookup) {
  std::vector<std::string> problems;
  std::set<std::size_t> reported;
  const CSetupFileArray& files = kit.GetFiles();
  for (const CSetupPackage& stored : kit.GetPackages()) {
    CSetupPackage package(stored);
    for (std::size_t position = 0; position < package.GetFileIndexCount(); ++position) {
      const std::size_t index = package.GetFileIndex(position);
      if (index >= files.size() || reported.count(index) != 0) continue;
      const std::string problem = FileProblem(files[index], lookup);
      if (problem.empty()) continue;
      reported.insert(index);
      problems.push_back(DescribeFileEntry(package, position, index, files[index]) + ": " + problem);
    }
    for (std::size_t position = 0; position < package.GetWordKeyCount(); ++position) {
      const CSetupWordKey& key = *package.GetWordKey(position);
      std::string problem = WordKeyConfinement(key.GetKey());
      if (problem.empty()) {
        problem = WordKeyFileNames(key.GetEngine(), key.GetDictionary(),
                                   IsNamedValueKey(platform::AnsiToUpper(key.GetKey())));
      }
      if (!problem.empty()) {
        problems.push_back(DescribeWordKeyEntry(package, position) + ": registry key " + platform::Utf8FromAnsi(key.GetKey()) + " " +
                           platform::Utf8FromAnsi(problem));
      }
    }
  }
  return problems;
}

}  // namespace lexkit
