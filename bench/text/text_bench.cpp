// Times the ANSI conversions every hive parse and every path mapping makes:
// ANSI to UTF-8 and back, to UTF-16 and back, and upper-casing, on text of
// the code page's own letters (mostly ASCII, as paths and registry text are,
// with one letter of the code page's own in eight), plus the one-time cost
// of reading a code page's tables from the host.
//
//   text_bench [CODEPAGE...]   (default: 1252 1251 932)
//
// Prints one line per code page: "cp=N to_utf8_mb_s=N from_utf8_mb_s=N
// to_utf16_mb_s=N from_utf16_mb_s=N upper_mb_s=N select_ms=N".
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/text/ansi.h"
#include "platform/text/code_page.h"

namespace {

using Clock = std::chrono::steady_clock;

template <typename Work>
double BestSeconds(int rounds, Work work) {
  double best = 1e300;
  for (int round = 0; round < rounds; ++round) {
    const auto start = Clock::now();
    work();
    best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
  }
  return best;
}

// Path-like text: ASCII with one character of the code page's own in every
// eight (a two-byte one in a double-byte code page).
std::string SampleText(std::uint32_t codePage, std::size_t bytes) {
  std::string own;
  switch (codePage) {
    case 932: own = "\x83\x5c"; break;   // ソ
    case 1251: own = "\xe4"; break;      // д
    default: own = "\xe9"; break;        // é
  }
  const std::string ascii = "C:\\Program Files\\Common Files\\Proof\\";
  std::string text;
  std::size_t i = 0;
  while (text.size() < bytes) {
    text += (i % 8 == 7) ? own : std::string(1, ascii[i % ascii.size()]);
    ++i;
  }
  return text;
}

volatile std::size_t g_sink = 0;

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::uint32_t> codePages;
  for (int i = 1; i < argc; ++i) codePages.push_back(static_cast<std::uint32_t>(std::atoi(argv[i])));
  if (codePages.empty()) codePages = {1252, 1251, 932};
  constexpr std::size_t kBytes = 4 << 20;
  constexpr int kRounds = 7;
  for (std::uint32_t codePage : codePages) {
    const auto selectStart = Clock::now();
    if (!platform::SetAnsiCodePage(codePage)) {
      std::printf("cp=%u unavailable\n", codePage);
      continue;
    }
    const double selectMs = std::chrono::duration<double, std::milli>(Clock::now() - selectStart).count();
    const std::string ansi = SampleText(codePage, kBytes);
    const std::string utf8 = platform::Utf8FromAnsi(ansi);
    const std::u16string utf16 = platform::Utf16FromAnsi(ansi);
    const double mb = static_cast<double>(ansi.size()) / 1e6;
    const double toUtf8 = BestSeconds(kRounds, [&] { g_sink = g_sink + platform::Utf8FromAnsi(ansi).size(); });
    const double fromUtf8 = BestSeconds(kRounds, [&] { g_sink = g_sink + platform::AnsiFromUtf8(utf8).size(); });
    const double toUtf16 = BestSeconds(kRounds, [&] { g_sink = g_sink + platform::Utf16FromAnsi(ansi).size(); });
    const double fromUtf16 = BestSeconds(kRounds, [&] { g_sink = g_sink + platform::AnsiFromUtf16(utf16).size(); });
    const double upper = BestSeconds(kRounds, [&] { g_sink = g_sink + platform::AnsiToUpper(ansi).size(); });
    std::printf(
        "cp=%u to_utf8_mb_s=%.0f from_utf8_mb_s=%.0f to_utf16_mb_s=%.0f from_utf16_mb_s=%.0f upper_mb_s=%.0f "
        "select_ms=%.1f\n",
        codePage, mb / toUtf8, mb / fromUtf8, mb / toUtf16, mb / fromUtf16, mb / upper, selectMs);
  }
  return 0;
}
