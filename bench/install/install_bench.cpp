// Times a kit installation onto a machine image side by side with what the
// same bytes cost without the installer, and measures peak memory.
//
//   install_bench speed FILES MEGABYTES [ROUNDS]
//       a kit of FILES files totalling MEGABYTES: installed plain vs `cp -r`
//       of the payload folder, installed compressed vs expanding the same
//       files with the LZ layer's own expander (host files, no image).
//   install_bench memory MEGABYTES
//       peak resident memory of a process that installs one file of that size.
//
// Everything lives in a temporary image below $TMPDIR (run.sh points it at a
// scratch folder on the disk being measured) and is removed at the end. Each
// figure is the best of ROUNDS runs (default 3), page cache warm for all.
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>

#include "platform/lz/host_file.h"
#include "platform/files/testing/test_image.h"
#include "setup/engine/engine_services.h"
#include "setup/engine/install_worker.h"
#include "setup/engine/run_context.h"
#include "setup/kit/setup_kit.h"
#include "setup/kit/setup_status.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

double BestSeconds(int rounds, const std::function<void()>& prepare, const std::function<bool()>& run) {
  double best = 1e30;
  for (int i = 0; i < rounds; ++i) {
    prepare();
    const auto start = Clock::now();
    if (!run()) return -1;
    best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
  }
  return best;
}

// Dictionary-like content: syllable words with some binary noise, so that
// the compressed kit compresses as real lexicons do.
void WritePayload(const fs::path& path, std::size_t bytes, std::mt19937& rng) {
  static const char* const syllables[] = {"ka", "zi", "vu", "de", "lo", "mi", "ne", "ta", "ru", "so"};
  std::string block;
  block.reserve(1 << 16);
  std::ofstream out(path, std::ios::binary);
  std::size_t written = 0;
  while (written < bytes) {
    block.clear();
    while (block.size() < (1u << 16)) {
      if (rng() % 16 == 0) {
        for (int i = 0; i < 16; ++i) block.push_back(static_cast<char>(rng() & 0xFF));
      } else {
        for (unsigned n = 2 + rng() % 4; n > 0; --n) block += syllables[rng() % 10];
        block += "\r\n";
      }
    }
    const std::size_t take = std::min(block.size(), bytes - written);
    out.write(block.data(), static_cast<std::streamsize>(take));
    written += take;
  }
}

std::string EntryName(std::size_t i) {
  char name[32];  // room for any size_t, though kits stop at 65,535 entries
  std::snprintf(name, sizeof name, "F%05zu.LEX", i);
  return name;
}

// One package "Spelling" naming every file, all on disk 1, into %TOOLDIR%.
void FillKit(CSetupKit& kit, std::size_t files, std::uint32_t size, bool compressed) {
  kit.AddDiskNamed("Disk 1");
  CSetupFileArray entries;
  CSetupPackage spelling("Spelling");
  for (std::size_t i = 0; i < files; ++i) {
    const std::string name = EntryName(i);
    const std::string stored = compressed ? platform::CompressedFileName(name) : name;
    entries.emplace_back(stored, compressed ? "%TOOLDIR%" + name : "%TOOLDIR%", size, 0, 1);
    spelling.AddFileIndex(static_cast<std::uint16_t>(i));
  }
  kit.AppendFiles(entries);
  kit.AddPackage(spelling);
}

// A run that installs the Spelling package from `source`.
struct InstallRun {
  InstallRun(std::size_t files, std::uint32_t size, bool compressed, const std::string& source) {
    run.m_strSourceDir = source;
    run.m_bSpelling = true;
    run.m_pKit = &kit;
    kit.SetEntryServices(&services);
    FillKit(kit, files, size, compressed);
  }
  bool Run() {
    CSetupStatus status;
    status.Reset(true);
    std::atomic<bool> cancel{false};
    RunInstallWorker(run, status, cancel);
    return status.m_nState == stateFinished;
  }
  RunContext run;
  EngineServices services{run};
  CSetupKit kit;
};

constexpr const char* kToolHost = "drive_c/Program Files/Common Files/Zivuduvad Shared/Proof";

int Speed(std::size_t files, std::size_t megabytes, int rounds) {
  platform::testing::TestImage image;
  const std::size_t total = megabytes << 20;
  const auto size = static_cast<std::uint32_t>(total / files);
  std::mt19937 rng(7);
  const fs::path plain = image.Path("drive_c/PLAIN");
  const fs::path packed = image.Path("drive_c/PACKED");
  const fs::path expanded = image.Path("expanded");
  fs::create_directories(plain);
  fs::create_directories(packed);
  for (std::size_t i = 0; i < files; ++i) {
    WritePayload(plain / EntryName(i), size, rng);
    platform::CompressFile((plain / EntryName(i)).string(),
                           (packed / platform::CompressedFileName(EntryName(i))).string());
  }
  const fs::path toolDir = image.Path(kToolHost);
  const fs::path copyDir = image.Path("cp-copy");
  auto clear = [&] {
    fs::remove_all(toolDir);
    fs::remove_all(copyDir);
    fs::remove_all(expanded);
  };

  const std::string cp = "cp -r '" + plain.string() + "' '" + copyDir.string() + "'";
  const double cpSeconds = BestSeconds(rounds, clear, [&] { return std::system(cp.c_str()) == 0; });
  double plainSeconds = 0;
  {
    InstallRun run(files, size, false, "C:\\PLAIN\\");
    plainSeconds = BestSeconds(rounds, clear, [&] { return run.Run(); });
  }
  const double expandSeconds = BestSeconds(
      rounds,
      [&] {
        clear();
        fs::create_directories(expanded);
      },
      [&] {
        for (std::size_t i = 0; i < files; ++i) {
          const std::string in = (packed / platform::CompressedFileName(EntryName(i))).string();
          if (platform::ExpandFile(in, (expanded / EntryName(i)).string()) != size) return false;
        }
        return true;
      });
  double packedSeconds = 0;
  {
    InstallRun run(files, size, true, "C:\\PACKED\\");
    packedSeconds = BestSeconds(rounds, clear, [&] { return run.Run(); });
  }
  clear();
  if (cpSeconds < 0 || plainSeconds < 0 || expandSeconds < 0 || packedSeconds < 0) {
    std::fprintf(stderr, "install_bench: a run failed\n");
    return 1;
  }
  const std::string title =
      "kit of " + std::to_string(files) + " files, " + std::to_string(megabytes) + " MB";
  std::printf("%-36s %10s %10s %8s %6s\n", title.c_str(), "ours (s)", "base (s)", "ratio", "goal");
  std::printf("%-36s %10.3f %10.3f %8.2f %6s\n", "plain install vs cp -r", plainSeconds, cpSeconds,
              plainSeconds / cpSeconds, "1.25");
  std::printf("%-36s %10.3f %10.3f %8.2f %6s\n", "compressed install vs ExpandFile", packedSeconds,
              expandSeconds, packedSeconds / expandSeconds, "1.50");
  return 0;
}

int Memory(std::size_t megabytes) {
  platform::testing::TestImage image;
  std::mt19937 rng(11);
  const std::size_t size = megabytes << 20;
  fs::create_directories(image.Path("drive_c/PLAIN"));
  WritePayload(image.Path("drive_c/PLAIN/" + EntryName(0)), size, rng);
  rusage before{};
  getrusage(RUSAGE_SELF, &before);
  InstallRun run(1, static_cast<std::uint32_t>(size), false, "C:\\PLAIN\\");
  if (!run.Run()) {
    std::fprintf(stderr, "install_bench: the install failed\n");
    return 1;
  }
  rusage after{};
  getrusage(RUSAGE_SELF, &after);
  std::printf("install of one %zu MB file: peak resident %ld KB (before the install %ld KB)\n", megabytes,
              after.ru_maxrss, before.ru_maxrss);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "speed" && argc >= 4) {
    return Speed(std::strtoul(argv[2], nullptr, 10), std::strtoul(argv[3], nullptr, 10),
                 argc > 4 ? std::atoi(argv[4]) : 3);
  }
  if (mode == "memory" && argc >= 3) return Memory(std::strtoul(argv[2], nullptr, 10));
  std::fprintf(stderr, "usage: install_bench speed FILES MEGABYTES [ROUNDS] | memory MEGABYTES\n");
  return 2;
}
