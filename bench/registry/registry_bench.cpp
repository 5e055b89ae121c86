// Times the registry on a hive the size of a fresh Wine prefix's system.reg
// (about 9,000 keys, 1.7 MB): reading it, one changed value (open, set,
// close: the hive is saved before the set returns) against copying the file
// once with cp, and a set that changes nothing (which must not write).
//
//   registry_bench [KEYS]
//
// Prints "name=value" lines.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/machine/machine_image.h"
#include "platform/registry/hive.h"
#include "platform/registry/registry.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

template <typename Work>
double MedianMilliseconds(int rounds, Work work) {
  std::vector<double> times;
  for (int round = 0; round < rounds; ++round) {
    const auto start = Clock::now();
    work(round);
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// Keys and values in the proportions of a fresh prefix: mostly short string
// and dword values, some binary ones, some keys with only a class or none.
std::string GenerateHive(int keys) {
  std::string text = "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win32\n";
  char line[256];
  for (int k = 0; k < keys; ++k) {
    std::snprintf(line, sizeof line, "\n[Software\\\\Classes\\\\Group%03d\\\\Key%05d] 1700000000\n#time=1d9f6a0d1c8a%03x\n",
                  k / 100, k, k % 4096);
    text += line;
    switch (k % 4) {
      case 0:
        std::snprintf(line, sizeof line, "@=\"Description of the registered component number %d\"\n\"ThreadingModel\"=\"Both\"\n", k);
        break;
      case 1:
        std::snprintf(line, sizeof line, "\"Flags\"=dword:%08x\n\"Path\"=\"C:\\\\windows\\\\system32\\\\lib%d.dll\"\n", k, k);
        break;
      case 2:
        std::snprintf(line, sizeof line,
                      "\"Data\"=hex:%02x,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,\\\n  14,15,16\n",
                      k & 0xFF);
        break;
      default:
        line[0] = 0;
        break;
    }
    text += line;
    if (k % 4 != 3) {
      std::snprintf(line, sizeof line, "\"InstallLocation\"=\"C:\\\\Program Files\\\\Common Files\\\\Component %05d\"\n", k);
      text += line;
    }
  }
  return text;
}

struct stat StatOf(const std::string& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st;
}

}  // namespace

int main(int argc, char** argv) {
  const int keys = argc > 1 ? std::atoi(argv[1]) : 9000;
  char pattern[] = "/tmp/lexreg-bench-XXXXXX";
  const std::string root = ::mkdtemp(pattern);
  fs::create_directories(root + "/dosdevices");
  const std::string hivePath = root + "/system.reg";
  const std::string text = GenerateHive(keys);
  std::ofstream(hivePath, std::ios::binary) << text;
  std::string error;
  platform::MachineImage::SetCurrent(platform::MachineImage::Open(root, error));

  // Freeing a hive is not part of loading one: each parsed hive and each
  // dropped cache is freed outside the timed part.
  std::vector<double> parses;
  for (int round = 0; round < 9; ++round) {
    const auto start = Clock::now();
    platform::Hive hive = platform::Hive::Parse(text, hivePath);
    parses.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  std::sort(parses.begin(), parses.end());
  const double parseMs = parses[parses.size() / 2];
  std::vector<double> loads;
  for (int round = 0; round < 9; ++round) {
    platform::RegistryFlushCache();
    const auto start = Clock::now();
    platform::HKEY key = nullptr;
    platform::RegOpenKeyExA(platform::HKEY_LOCAL_MACHINE, "Software\\Classes\\Group000\\Key00001", 0,
                            platform::KEY_READ, &key);
    platform::RegCloseKey(key);
    loads.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  std::sort(loads.begin(), loads.end());
  const double loadMs = loads[loads.size() / 2];

  const double changeMs = MedianMilliseconds(21, [&](int round) {
    platform::HKEY key = nullptr;
    platform::RegOpenKeyExA(platform::HKEY_LOCAL_MACHINE, "Software\\Classes\\Group045\\Key04501", 0,
                            platform::KEY_WRITE, &key);
    const std::uint32_t value = static_cast<std::uint32_t>(round);
    platform::RegSetValueExA(key, "Flags", 0, platform::REG_DWORD, reinterpret_cast<const std::uint8_t*>(&value), 4);
    platform::RegCloseKey(key);
  });
  const std::string copyCommand = "cp " + hivePath + " " + root + "/copy.reg";
  const double cpMs = MedianMilliseconds(21, [&](int) { (void)std::system(copyCommand.c_str()); });
  const std::string copySyncCommand = copyCommand + " && sync " + root + "/copy.reg";
  const double cpSyncMs = MedianMilliseconds(21, [&](int) { (void)std::system(copySyncCommand.c_str()); });

  // The last round set the value to 20; setting 20 again changes nothing.
  const struct stat before = StatOf(hivePath);
  const double unchangedMs = MedianMilliseconds(21, [&](int) {
    platform::HKEY key = nullptr;
    platform::RegOpenKeyExA(platform::HKEY_LOCAL_MACHINE, "Software\\Classes\\Group045\\Key04501", 0,
                            platform::KEY_WRITE, &key);
    const std::uint32_t value = 20;
    platform::RegSetValueExA(key, "Flags", 0, platform::REG_DWORD, reinterpret_cast<const std::uint8_t*>(&value), 4);
    platform::RegCloseKey(key);
  });
  const struct stat after = StatOf(hivePath);
  const bool rewritten = before.st_ino != after.st_ino || before.st_mtim.tv_nsec != after.st_mtim.tv_nsec ||
                         before.st_mtim.tv_sec != after.st_mtim.tv_sec;

  std::printf("keys=%d\nhive_bytes=%zu\nparse_ms=%.2f\nload_ms=%.2f\nchange_ms=%.2f\ncp_ms=%.2f\n"
              "cp_sync_ms=%.2f\nunchanged_ms=%.3f\nunchanged_rewrote_file=%d\n",
              keys, static_cast<std::size_t>(StatOf(hivePath).st_size), parseMs, loadMs, changeMs, cpMs,
              cpSyncMs, unchangedMs, rewritten ? 1 : 0);
  platform::MachineImage::SetCurrent(std::nullopt);
  fs::remove_all(root);
  return rewritten ? 1 : 0;
}
