/*
 * Runs hand-made, random, truncated and failing SZDD streams through ExpandSzdd and checks its
 * return code, and for good streams also the bytes that reach the sink. Short streams are spelled
 * out byte by byte. Long random ones are decoded a second time by a plain ring decoder, which
 * supplies both the expected bytes and the length for the header. The coded data therefore have to
 * be made and decoded before their header can be written.
 */
#include "platform/lz/szdd_expander.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/lz/lz_error.h"
#include "platform/files/host/memory_stream.h"
#include "platform/lz/szdd_compressor.h"
#include "platform/lz/szdd_header.h"

namespace platform {
namespace {

// Takes ints so that values above 0x7F can be listed beside characters, and keeps zero bytes, at
// which a plain C string would end.
std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s.push_back(static_cast<char>(v));
  return s;
}

// The sized string constructor keeps the zero bytes of the length field. The last name character
// is written as 0, meaning unknown.
std::string Header(std::uint32_t length, char mode = 'A') {
  std::uint8_t bytes[kSzddHeaderSize];
  WriteSzddHeader({static_cast<std::uint8_t>(mode), 0, length}, bytes);
  return std::string(reinterpret_cast<char*>(bytes), sizeof bytes);
}

// The plainest possible decoder: a literal ring of 4096 bytes, one byte at a
// time, stopping at the end of the data or at `length`.
std::string ReferenceExpand(const std::string& coded, std::uint32_t length) {
  std::vector<std::uint8_t> ring(4096, ' ');
  // The first output byte lands at 4080, or 0xFF0, which is the position the back references in
  // the tables below name.
  std::size_t write = 4096 - 16;
  std::string out;
  std::size_t i = 0;
  auto put = [&](std::uint8_t b) {
    out.push_back(static_cast<char>(b));
    ring[write] = b;
    write = (write + 1) % 4096;
  };
  while (i < coded.size() && out.size() < length) {
    unsigned control = static_cast<std::uint8_t>(coded[i++]);
    for (int bit = 0; bit < 8 && i < coded.size() && out.size() < length; ++bit) {
      if (control & (1u << bit)) {
        put(static_cast<std::uint8_t>(coded[i++]));
      } else {
        // A match takes two bytes. When only the first is left, the output so far is returned
        // without an error.
        if (i + 1 >= coded.size()) return out;
        std::size_t b1 = static_cast<std::uint8_t>(coded[i]), b2 = static_cast<std::uint8_t>(coded[i + 1]);
        i += 2;
        // The low nibble of the second byte is the length, its high nibble the top of the
        // position: F0 F0 gives 0xF0 | 0xF00 = 4080 and 0 + 3 = 3 bytes.
        std::size_t from = b1 | ((b2 & 0xF0) << 4);
        // Byte-by-byte copying lets a match read what it has just written. The length limit is not
        // tested in here, so a match can pass it by up to 17 bytes.
        for (std::size_t n = 0; n < (b2 & 0x0F) + 3u; ++n) put(ring[(from + n) % 4096]);
      }
    }
  }
  return out;
}

struct ExpandCase {
  const char* name;
  std::string data;  // after the header
  std::uint32_t length;
  std::string expected;
};

// In the overlapping run 'a' lands at 4080, and F0 FF names 4080 with length 15 + 3 = 18, so the
// copy feeds on its own output and 1 + 18 = 19 bytes come out.
TEST(SzddExpanderTest, DecodesLiteralsMatchesAndTheInitialRing) {
  const std::vector<ExpandCase> cases = {
      {"literals", Bytes({0x07, 'A', 'B', 'C'}), 3, "ABC"},
      {"match into the space-filled ring", Bytes({0x00, 0x00, 0x00}), 3, "   "},
      {"match at the write position reads the byte 4096 back", Bytes({0x00, 0xF0, 0xF0}), 3, "   "},
      {"overlapping run", Bytes({0x01, 'a', 0xF0, 0xFF}), 19, std::string(19, 'a')},
      {"back reference after literals", Bytes({0x07, 'x', 'y', 'z', 0xF0, 0xF0}), 6, "xyzxyz"},
      {"unused control bits at the end", Bytes({0xFF, 'q'}), 1, "q"},
      {"empty", "", 0, ""},
      {"empty with a padding literal", Bytes({0x01, 0x00}), 0, ""},
      {"padding match after the last byte", Bytes({0x01, 'k', 0x00, 0x00}), 1, "k"},
  };
  for (const auto& c : cases) {
    MemorySource source(Header(c.length) + c.data);
    MemorySink sink;
    EXPECT_EQ(ExpandSzdd(source, sink), static_cast<long>(c.length)) << c.name;
    EXPECT_EQ(sink.Bytes(), c.expected) << c.name;
  }
}

struct ErrorCase {
  const char* name;
  std::string file;
  long expected;
};

// A length of 2 before eight literals leaves six items over, more than the one padding item
// allowed. In the last case one literal and a match of 3 make 4 bytes against a length of 3.
TEST(SzddExpanderTest, RejectsDamagedFiles) {
  const std::vector<ErrorCase> cases = {
      {"no header", "", LZERROR_READ},
      {"header cut short", Header(3).substr(0, 13), LZERROR_READ},
      {"wrong signature", "SZDD\x88\xF0\x27\x34" + Header(3).substr(8) + Bytes({0x07, 'A', 'B', 'C'}), LZERROR_READ},
      {"unknown mode", Header(3, 'B') + Bytes({0x07, 'A', 'B', 'C'}), LZERROR_UNKNOWNALG},
      {"data end inside a literal run", Header(4) + Bytes({0x0F, 'A', 'B', 'C'}), LZERROR_READ},
      {"data end inside a match", Header(3) + Bytes({0x00, 0x00}), LZERROR_READ},
      {"header length larger than the data", Header(1000) + Bytes({0x07, 'A', 'B', 'C'}), LZERROR_READ},
      {"header length smaller than the data", Header(2) + Bytes({0xFF, 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'}),
       LZERROR_READ},
      {"match running past the length", Header(3) + Bytes({0x01, 'A', 0xF0, 0xF0}), LZERROR_READ},
  };
  for (const auto& c : cases) {
    MemorySource source(c.file);
    MemorySink sink;
    EXPECT_EQ(ExpandSzdd(source, sink), c.expected) << c.name;
  }
}

// Random control bytes and items exercise every distance, overlap and ring
// wrap; several output buffers' worth also crosses the flushes.
std::string RandomCodedData(std::size_t groups, std::uint32_t seed) {
  // The standard fixes the sequence of mt19937, so a seed named in a failure message reproduces
  // the same stream.
  std::mt19937 rng(seed);
  std::string coded;
  for (std::size_t g = 0; g < groups; ++g) {
    unsigned control = rng() & 0xFF;
    coded.push_back(static_cast<char>(control));
    // A set bit gets one byte and a clear bit two, so every group is complete and the stream
    // cannot end inside an item.
    for (int bit = 0; bit < 8; ++bit) {
      coded.push_back(static_cast<char>(rng() & 0xFF));
      if (!(control & (1u << bit))) coded.push_back(static_cast<char>(rng() & 0xFF));
    }
  }
  return coded;
}

TEST(SzddExpanderTest, MatchesTheReferenceDecoderOnRandomStreams) {
  for (std::uint32_t seed : {1u, 2u, 3u}) {
    std::string coded = RandomCodedData(60000, seed);
    std::string expected = ReferenceExpand(coded, UINT32_MAX);
    // Literals alone would give 60000 * 8 = 480000 bytes, so passing 600000 proves that matches
    // took part.
    ASSERT_GT(expected.size(), 600000u);
    MemorySource source(Header(static_cast<std::uint32_t>(expected.size())) + coded);
    MemorySink sink;
    EXPECT_EQ(ExpandSzdd(source, sink), static_cast<long>(expected.size())) << seed;
    // Comparing to a bool keeps a mismatch from printing both strings, which are hundreds of
    // kilobytes long or more.
    EXPECT_TRUE(sink.Bytes() == expected) << "seed " << seed;
  }
}

TEST(SzddExpanderTest, ResultDoesNotDependOnHowTheSourceIsSplit) {
  std::string coded = RandomCodedData(3000, 7);
  std::string expected = ReferenceExpand(coded, UINT32_MAX);
  std::string file = Header(static_cast<std::uint32_t>(expected.size())) + coded;
  // The small sizes split the 14-byte header and the two bytes of a match. The file has at most 14
  // + 3000 * 17 = 51014 bytes, so 70000 takes it whole.
  for (std::size_t chunk : {1u, 2u, 7u, 17u, 4095u, 70000u}) {
    MemorySource source(file, chunk);
    MemorySink sink;
    EXPECT_EQ(ExpandSzdd(source, sink), static_cast<long>(expected.size())) << chunk;
    EXPECT_TRUE(sink.Bytes() == expected) << "chunk " << chunk;
  }
}

TEST(SzddExpanderTest, EveryTruncationOfAFileFails) {
  std::string original;
  // The numbers repeat every 17 lines, which gives the compressor earlier text to refer back to.
  for (int i = 0; i < 300; ++i) original += "line " + std::to_string(i % 17) + "\n";
  MemorySource plain(original);
  MemorySink compressed;
  ASSERT_GT(CompressSzdd(plain, static_cast<std::uint32_t>(original.size()), 't', compressed), 0);
  const std::string& file = compressed.Bytes();
  // The loop stops short of the full size, because the complete file is the one prefix that must
  // expand.
  for (std::size_t cut = 0; cut < file.size(); ++cut) {
    MemorySource source(std::string_view(file).substr(0, cut));
    MemorySink sink;
    EXPECT_LT(ExpandSzdd(source, sink), 0) << "cut at " << cut;
  }
}

// The first Read serves the start of head_, at most capacity bytes, and each later one answers -1.
// Whatever did not fit into the first Read is not delivered.
class FailingSource : public ByteSource {
 public:
  explicit FailingSource(std::string head) : head_(std::move(head)) {}
  long Read(std::uint8_t* buffer, std::size_t capacity) override {
    if (served_) return -1;
    served_ = true;
    return MemorySource(head_).Read(buffer, capacity);
  }

 private:
  std::string head_;
  bool served_ = false;
};

TEST(SzddExpanderTest, ReportsSourceAndSinkFailures) {
  // The header promises 100 bytes but only three literals follow, so the expander has to ask for
  // more input and meets the -1.
  FailingSource failing(Header(100) + Bytes({0x07, 'A', 'B', 'C'}));
  MemorySink sink;
  EXPECT_EQ(ExpandSzdd(failing, sink), LZERROR_READ);

  std::string coded = RandomCodedData(40000, 9);
  std::string expected = ReferenceExpand(coded, UINT32_MAX);
  MemorySource source(Header(static_cast<std::uint32_t>(expected.size())) + coded);
  // Each item yields at least one byte, so the output has at least 40000 * 8 = 320000 bytes and
  // cannot fit into this sink.
  MemorySink small(1000);
  EXPECT_EQ(ExpandSzdd(source, small), LZERROR_WRITE);
}

}  // namespace
}  // namespace platform
