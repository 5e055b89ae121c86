// Test inputs for the SZDD coders: data that compress well, badly, and in
// between, of any size.
#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace platform::testing {

enum class Sample { kZeros, kText, kRandom, kPattern };

inline std::string MakeSample(Sample kind, std::size_t size, std::uint32_t seed = 1) {
  std::mt19937 rng(seed);
  std::string out;
  out.reserve(size);
  static const char* const words[] = {"spelling ", "thesaurus ", "hyphenation ", "grammar ", "the ",
                                      "language ", "\r\n", "dictionary ", "  ", "LEX "};
  while (out.size() < size) {
    switch (kind) {
      case Sample::kZeros: out.push_back('\0'); break;
      case Sample::kText: out += words[rng() % 10]; break;
      case Sample::kRandom: out.push_back(static_cast<char>(rng() & 0xFF)); break;
      case Sample::kPattern: out.push_back(static_cast<char>("abcdefghij"[out.size() % 10] ^ (out.size() / 5000))); break;
    }
  }
  out.resize(size);
  return out;
}

}  // namespace platform::testing
