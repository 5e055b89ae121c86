/*
 * Compresses generated samples in memory and checks the result by expanding it again, by parsing
 * its header and by its size. Other tests vary how the source delivers its bytes, announce a wrong
 * length, or limit the sink to provoke error codes. The round trips depend on the expander as
 * well, so a failure there may come from either side.
 */
#include "platform/lz/szdd_compressor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/lz/lz_error.h"
#include "platform/files/host/memory_stream.h"
#include "platform/lz/sample_data_test_util.h"
#include "platform/lz/szdd_expander.h"
#include "platform/lz/szdd_header.h"

namespace platform {
namespace {

using testing::MakeSample;
using testing::Sample;

std::string Compress(const std::string& data, char lastNameChar = 0, std::size_t chunk = SIZE_MAX) {
  MemorySource source(data, chunk);
  MemorySink sink;
  long n = CompressSzdd(source, static_cast<std::uint32_t>(data.size()), lastNameChar, sink);
  // The returned count includes the header, so even empty input must give kSzddHeaderSize and not
  // 0.
  EXPECT_EQ(n, static_cast<long>(sink.Bytes().size()));
  return sink.Bytes();
}

// Returns whatever reached the sink even when expansion fails, so callers check `result` as well.
std::string Expand(const std::string& file, long* result) {
  MemorySource source(file);
  MemorySink sink;
  *result = ExpandSzdd(source, sink);
  return sink.Bytes();
}

struct RoundTrip {
  const char* name;
  Sample kind;
  std::size_t size;
};

TEST(SzddCompressorTest, RoundTripsThroughTheExpander) {
  // Sizes 4095 to 4097 straddle the 4096-byte window. The text over 1 MB exceeds the buffers of
  // both coders, so their windows must move several times. The pattern changes every 5000 bytes,
  // which makes older matches go stale.
  const std::vector<RoundTrip> cases = {
      {"empty", Sample::kText, 0},          {"one byte", Sample::kRandom, 1},
      {"two bytes", Sample::kZeros, 2},     {"window - 1", Sample::kText, 4095},
      {"window", Sample::kRandom, 4096},    {"window + 1", Sample::kPattern, 4097},
      {"zeros", Sample::kZeros, 100000},    {"random", Sample::kRandom, 300000},
      {"text over 1 MB", Sample::kText, 1536 * 1024 + 3},
      {"shifting pattern", Sample::kPattern, 70001},
  };
  for (const auto& c : cases) {
    std::string data = MakeSample(c.kind, c.size);
    std::string file = Compress(data);
    long result = 0;
    std::string back = Expand(file, &result);
    EXPECT_EQ(result, static_cast<long>(c.size)) << c.name;
    // Comparing inside EXPECT_TRUE keeps large binary strings out of the failure message.
    EXPECT_TRUE(back == data) << c.name;
  }
}

TEST(SzddCompressorTest, WritesTheHeader) {
  std::string file = Compress("hello", 'T');
  SzddHeader header;
  ASSERT_TRUE(ParseSzddHeader(reinterpret_cast<const std::uint8_t*>(file.data()), file.size(), header));
  EXPECT_EQ(header.mode, 'A');
  EXPECT_EQ(header.lastNameChar, 'T');
  EXPECT_EQ(header.expandedLength, 5u);
}

TEST(SzddCompressorTest, ShrinksRepetitiveDataAndBoundsRandomGrowth) {
  std::string zeros = MakeSample(Sample::kZeros, 1 << 20);
  // 18 bytes per two-byte match, eight matches per control byte: about 1/8.
  EXPECT_LT(Compress(zeros).size(), zeros.size() / 8 + 64);
  std::string text = MakeSample(Sample::kText, 1 << 20);
  EXPECT_LT(Compress(text).size(), text.size() / 3);
  // Incompressible data grow by the control bytes only: 1/8 plus the header.
  std::string random = MakeSample(Sample::kRandom, 1 << 20);
  // For 1048576 bytes this allows 131072 control bytes, the header and one spare byte. A match
  // cannot break the bound, as it codes at least three bytes in two.
  EXPECT_LE(Compress(random).size(), random.size() + random.size() / 8 + kSzddHeaderSize + 1);
}

TEST(SzddCompressorTest, OutputDoesNotDependOnHowTheSourceIsSplit) {
  std::string data = MakeSample(Sample::kText, 200000, 5);
  std::string whole = Compress(data);
  // A chunk of 1 forces many short reads, while 65537 is one byte more than the encoder's 64 KB
  // block.
  for (std::size_t chunk : {1u, 19u, 4096u, 65537u}) EXPECT_TRUE(Compress(data, 0, chunk) == whole) << chunk;
}

TEST(SzddCompressorTest, FailsWhenTheSourceDisagreesWithTheLength) {
  struct Case {
    const char* name;
    std::size_t actual;
    std::uint32_t announced;
  };
  // With 0 announced, the encoder still asks for 0 + 1 bytes; getting one shows that the source is
  // too long.
  for (const Case& c : {Case{"source shorter", 1000, 1001}, Case{"source longer", 1001, 1000},
                        Case{"empty announced", 1, 0}}) {
    MemorySource source(MakeSample(Sample::kText, c.actual));
    MemorySink sink;
    EXPECT_EQ(CompressSzdd(source, c.announced, 0, sink), LZERROR_READ) << c.name;
  }
}

TEST(SzddCompressorTest, ReportsASinkFailure) {
  std::string data = MakeSample(Sample::kRandom, 300000);
  // Limits 0 and 13 stop the 14-byte header; 100000 lets it through and fails later, while coded
  // data are written.
  for (std::size_t limit : {0u, 13u, 100000u}) {
    MemorySource source(data);
    MemorySink sink(limit);
    EXPECT_EQ(CompressSzdd(source, static_cast<std::uint32_t>(data.size()), 0, sink), LZERROR_WRITE) << limit;
  }
}

}  // namespace
}  // namespace platform
