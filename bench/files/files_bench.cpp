// Times the costs a setup run pays per file: mapping a Windows path onto the
// image when the name is given in its on-disk case and in another case (which
// lists the folder), a folder listing, and reading a file through File in
// 4096-byte pieces against plain read(2) of the same file.
//
//   files_bench [NAMES] [MEGABYTES]
//
// Prints "names=N exact_us=N other_case_us=N list_us=N file_mb_s=N raw_mb_s=N".
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/files/file.h"
#include "platform/files/file_finder.h"
#include "platform/files/host_path_map.h"
#include "platform/files/testing/test_image.h"

namespace {

using Clock = std::chrono::steady_clock;

template <typename Work>
double BestMicroseconds(int rounds, Work work) {
  double best = 1e300;
  for (int round = 0; round < rounds; ++round) {
    const auto start = Clock::now();
    work();
    best = std::min(best, std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  return best;
}

std::string NameOf(int index) {
  char name[32];
  std::snprintf(name, sizeof name, "Mssp%05d_En.Lex", index);
  return name;
}

}  // namespace

int main(int argc, char** argv) {
  const int names = argc > 1 ? std::atoi(argv[1]) : 2000;
  const int megabytes = argc > 2 ? std::atoi(argv[2]) : 64;
  platform::testing::TestImage image;
  for (int i = 0; i < names; ++i) image.WriteFile("drive_c/Proof/" + NameOf(i));
  const std::string last = NameOf(names - 1);
  std::string upper = last;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));

  platform::HostPath mapped;
  const double exact = BestMicroseconds(50, [&] { platform::MapWindowsPath("C:\\Proof\\" + last, mapped); });
  const double otherCase =
      BestMicroseconds(50, [&] { platform::MapWindowsPath("C:\\PROOF\\" + upper, mapped); });
  if (!mapped.exists) return std::fprintf(stderr, "lookup failed\n"), 1;
  const double list = BestMicroseconds(10, [&] {
    platform::FileFinder finder;
    platform::FindData data;
    for (bool more = finder.FindFirst("C:\\Proof\\*.LEX", data); more; more = finder.FindNext(data)) {
    }
  });

  image.WriteFile("drive_c/big.bin", std::string(static_cast<std::size_t>(megabytes) << 20, 'x'));
  std::vector<char> buffer(4096);
  const double fileUs = BestMicroseconds(5, [&] {
    platform::File file;
    file.Open("C:\\BIG.BIN", platform::FileMode::Read);
    while (file.Read(buffer.data(), 4096) == 4096) {
    }
  });
  const std::string host = image.Path("drive_c/big.bin");
  const double rawUs = BestMicroseconds(5, [&] {
    const int fd = ::open(host.c_str(), O_RDONLY);
    while (::read(fd, buffer.data(), 4096) == 4096) {
    }
    ::close(fd);
  });
  std::printf("names=%d exact_us=%.1f other_case_us=%.1f list_us=%.0f file_mb_s=%.0f raw_mb_s=%.0f\n",
              names, exact, otherCase, list, megabytes / (fileUs / 1e6), megabytes / (rawUs / 1e6));
  return 0;
}
