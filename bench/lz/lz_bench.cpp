// Times the SZDD coders on one large file, side by side with libmspack's SZDD
// decompressor and the msexpand tool, and prints the ratios.
//
//   lz_bench sample OUT MEGABYTES    write a dictionary-like test file
//   lz_bench run PLAIN [ROUNDS]      compress PLAIN, then time every expander
//
// Each figure is the best of ROUNDS runs (default 3; msexpand, far slower, runs once) with the output going to
// /dev/null, so that what is timed is decoding, not the disk.
#include <mspack.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <random>
#include <string>

#include "platform/lz/host_file.h"

namespace {

using Clock = std::chrono::steady_clock;

double BestSeconds(int rounds, const std::function<bool()>& run) {
  double best = 1e30;
  for (int i = 0; i < rounds; ++i) {
    auto start = Clock::now();
    if (!run()) return -1;
    best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
  }
  return best;
}

// Word lists, numbers and some binary noise: roughly what proofing-tool
// dictionaries and engines look like to a compressor.
int WriteSample(const char* path, long megabytes) {
  std::mt19937 rng(42);
  static const char* const syllables[] = {"ka", "zi", "vu", "de", "lo", "mi", "ne", "ta", "ru", "so", "pe", "xi"};
  std::ofstream out(path, std::ios::binary);
  std::string block;
  const std::size_t total = static_cast<std::size_t>(megabytes) << 20;
  std::size_t written = 0;
  while (written < total) {
    block.clear();
    while (block.size() < (1u << 16)) {
      if (rng() % 16 == 0) {
        for (int i = 0; i < 24; ++i) block.push_back(static_cast<char>(rng() & 0xFF));
      } else {
        for (unsigned s = 0, n = 2 + rng() % 4; s < n; ++s) block += syllables[rng() % 12];
        block += '/';
        block += std::to_string(rng() % 500);
        block += "\r\n";
      }
    }
    std::size_t n = std::min(block.size(), total - written);
    out.write(block.data(), static_cast<std::streamsize>(n));
    written += n;
  }
  return out ? 0 : 1;
}

int Run(const std::string& plain, int rounds) {
  const std::string packed = plain + ".szdd";
  std::ifstream probe(plain, std::ios::binary | std::ios::ate);
  double megabytes = static_cast<double>(probe.tellg()) / (1 << 20);

  long packedSize = 0;
  double compress = BestSeconds(1, [&] { return (packedSize = platform::CompressFile(plain, packed)) > 0; });
  std::printf("input %.1f MB, compressed to %.1f MB (%.1f%%) in %.2f s (%.1f MB/s)\n", megabytes,
              packedSize / 1048576.0, 100.0 * packedSize / (megabytes * 1048576.0), compress, megabytes / compress);

  double ours = BestSeconds(rounds, [&] { return platform::ExpandFile(packed, "/dev/null") >= 0; });

  msszdd_decompressor* mspack = mspack_create_szdd_decompressor(nullptr);
  std::string in = packed, out = "/dev/null";
  double libmspack = BestSeconds(rounds, [&] { return mspack->decompress(mspack, in.data(), out.data()) == MSPACK_ERR_OK; });
  mspack_destroy_szdd_decompressor(mspack);

  std::string command = "msexpand < '" + packed + "' > /dev/null";
  double msexpand = std::system("command -v msexpand >/dev/null 2>&1") == 0
                        ? BestSeconds(1, [&] { return std::system(command.c_str()) == 0; })  // slow: one round
                        : -1;

  std::printf("%-10s %8s %10s %8s\n", "expander", "seconds", "MB/s", "x ours");
  auto row = [&](const char* name, double seconds) {
    if (seconds < 0) {
      std::printf("%-10s %8s\n", name, "n/a");
      return;
    }
    std::printf("%-10s %8.3f %10.1f %8.2f\n", name, seconds, megabytes / seconds, seconds / ours);
  };
  row("lexlz", ours);
  row("libmspack", libmspack);
  row("msexpand", msexpand);
  std::remove(packed.c_str());
  return ours > 0 && libmspack > 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "sample" && argc == 4) return WriteSample(argv[2], std::atol(argv[3]));
  if (mode == "run" && (argc == 3 || argc == 4)) return Run(argv[2], argc == 4 ? std::atoi(argv[3]) : 3);
  std::fprintf(stderr, "usage: lz_bench sample OUT MEGABYTES | lz_bench run PLAIN [ROUNDS]\n");
  return 2;
}
