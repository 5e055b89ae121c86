/*
 * Checks Sha256 against known digests. A fresh object hashes each text in several piece sizes, so
 * the way bytes are split over Add calls must not change the result.
 */
#include "tools/lexkit/sha256.h"

#include <string>

#include <gtest/gtest.h>

namespace lexkit {
namespace {

std::string DigestOf(const std::string& text, std::size_t piece) {
  Sha256 sha;
  // Empty text makes no Add call at all, so that case checks HexDigest on a fresh object.
  for (std::size_t at = 0; at < text.size(); at += piece) {
    const std::string part = text.substr(at, piece);
    sha.Add(reinterpret_cast<const std::uint8_t*>(part.data()), part.size());
  }
  return sha.HexDigest();
}

// The published test vectors, fed whole and in pieces that straddle blocks.
TEST(Sha256Test, GivesThePublishedDigests) {
  struct Case {
    std::string text;
    const char* digest;
  };
  const Case cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const Case& c : cases) {
    for (std::size_t piece : {std::size_t{1000000}, std::size_t{7}, std::size_t{64}}) {
      // In pieces of 7 the million letters would take 142858 Add calls; the two larger sizes still
      // cover that text.
      if (c.text.size() > 100000 && piece == 7) continue;
      EXPECT_EQ(DigestOf(c.text, piece), c.digest) << c.text.substr(0, 20) << " in pieces of " << piece;
    }
  }
}

}  // namespace
}  // namespace lexkit
