// Times loading and saving a large kit: 65,535 file entries (every index a
// package can name) and 1,000 packages with file indexes and word keys.
//
//   kit_bench FILE [ROUNDS]
//
// Writes the kit to FILE, then prints the best of ROUNDS saves and loads in
// microseconds as "bytes=N save_us=N load_us=N" for run.sh to compare with
// plainly reading the file.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "setup/kit/setup_kit.h"

namespace {

// Fills one synthetic kit in memory, then times saving it and loading it back into a fresh kit
// each round. The saves must come first, because the loads read the file they leave behind. A step
// that returns false ends the process, so no printed time comes from a failed round.
constexpr std::size_t kFiles = 65535;
constexpr std::size_t kPackages = 1000;

void BuildLargeKit(CSetupKit& kit) {
  kit.SetKitName("BenchKit");
  CSetupFileArray files;
  files.reserve(kFiles);
  for (std::size_t i = 0; i < kFiles; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "F%05zu.LEX", i);
    files.emplace_back(name, i % 3 == 0 ? "%TOOLDIR%" : "%WORDDIR%Proof\\Lex\\",
                       static_cast<std::uint32_t>(1000 + i), 0,
                       static_cast<std::uint16_t>(1 + i % 4));
  }
  kit.AppendFiles(files);
  for (int disk = 1; disk <= 4; ++disk) kit.AddDiskNamed("Disk " + std::to_string(disk));
  for (std::size_t p = 0; p < kPackages; ++p) {
    CSetupPackage package("Package" + std::to_string(p % 100));
    // Stepping by kPackages puts each file in exactly one package: package 0 takes 0, 1000, ...
    // 65000 (66 files), while package 999 takes 999 ... 64999 (65). The largest index, 65534,
    // still fits the 16-bit cast.
    for (std::size_t i = p; i < kFiles; i += kPackages) {
      package.AddFileIndex(static_cast<std::uint16_t>(i));
    }
    const std::string lcid = std::to_string(1024 + p);
    package.AddWordKey(CSetupWordKey(
        "HKEY_LOCAL_MACHINE\\SOFTWARE\\Zivuduvad\\Shared Tools\\Proofing Tools\\Spelling\\" + lcid +
            "\\Normal",
        "MSSP232.DLL", "MSSP" + lcid + ".LEX"));
    package.AddWordKey(CSetupWordKey(
        "HKEY_LOCAL_MACHINE\\SOFTWARE\\Zivuduvad\\Shared Tools\\Proofing Tools\\Thesaurus\\" +
            lcid + "\\Normal",
        "MSTH32.DLL", "MSTH" + lcid + ".LEX"));
    kit.AddPackage(package);
  }
}

template <typename Step>
long long BestMicroseconds(int rounds, Step step) {
  long long best = -1;
  for (int round = 0; round < rounds; ++round) {
    const auto start = std::chrono::steady_clock::now();
    if (!step()) {
      std::fprintf(stderr, "kit_bench: step failed\n");
      std::exit(1);
    }
    const auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - start);
    // A negative best means no round has finished yet; 0 can't serve, since a fast step may
    // truncate to 0 microseconds.
    if (best < 0 || elapsed.count() < best) best = elapsed.count();
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: kit_bench FILE [ROUNDS]\n");
    return 2;
  }
  const std::string path = argv[1];
  // Text that isn't a number gives 0 from atoi, which is raised to one round so that the file gets
  // written.
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 9;

  CSetupKit kit;
  BuildLargeKit(kit);
  const long long save = BestMicroseconds(rounds, [&] { return kit.Save(path); });
  const long long load = BestMicroseconds(rounds, [&] {
    // Declared inside the step, so each time also includes destroying the loaded kit.
    CSetupKit loaded;
    return loaded.Load(path) && loaded.GetFileCount() == kFiles &&
           loaded.GetPackageCount() == kPackages;
  });
  std::FILE* file = std::fopen(path.c_str(), "rb");
  long bytes = 0;
  if (file != nullptr) {
    std::fseek(file, 0, SEEK_END);
    bytes = std::ftell(file);
    std::fclose(file);
  }
  std::printf("bytes=%ld save_us=%lld load_us=%lld\n", bytes, save, load);
  return 0;
}
