/*
 * Checks the byte format and the failure behaviour of KitArchive, which stores when built on a
 * sink and loads when built on a source. Values go out through Stored and its bytes are compared
 * with the expected encoding, while hand-built bytes go in through LoadedString or an archive on a
 * memory source. Output targets start with a recognisable value, so a failed load that changed
 * them would show. The same member calls serve both directions, which is why they take their
 * values by mutable reference. Small stream doubles force refills, errors and visible write sizes.
 */
#include "setup/kit/archive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/files/host/memory_stream.h"
#include "setup/kit/test_bytes.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Fault = KitArchive::Fault;

// Runs `store` on an archive over an empty sink and returns what arrived there. Close has to come
// before Written, because small values stay in the archive's buffer until then.
Bytes Stored(const std::function<void(KitArchive&)>& store) {
  platform::MemorySink stream;
  KitArchive archive(stream);
  store(archive);
  EXPECT_TRUE(archive.Close());
  return stream.Written();
}

// Loads one string from `bytes`. The text starts as "unchanged", so a caller can tell a failed
// load from one that produced an empty string. The fault is handed out only when asked for.
std::string LoadedString(const Bytes& bytes, Fault* fault = nullptr) {
  platform::MemorySource stream(bytes.data(), bytes.size());
  KitArchive archive(stream);
  std::string text = "unchanged";
  archive.String(text);
  if (fault != nullptr) *fault = archive.GetFault();
  return text;
}

// Needs `length` to be at most bytes.size(), since the iterator would otherwise run past the end.
// Callers assert the total size first, and ASSERT_EQ leaves the test when that fails.
Bytes Prefix(const Bytes& bytes, std::size_t length) {
  return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
}

// Hands out one byte per read, so every value crosses a refill.
class TrickleStream : public platform::ByteSource {
 public:
  // Keeps a reference, so the bytes must outlive the stream.
  explicit TrickleStream(const Bytes& bytes) : bytes_(bytes) {}
  long Read(std::uint8_t* buffer, std::size_t size) override {
    if (size == 0 || position_ == bytes_.size()) return 0;
    *buffer = bytes_[position_++];
    return 1;
  }
  std::uint64_t Remaining() const override { return bytes_.size() - position_; }

 private:
  const Bytes& bytes_;
  std::size_t position_ = 0;
};

// Fails both reading and writing. It has both stream bases, so a caller must cast to one of them
// to pick the archive's direction.
class BrokenStream : public platform::ByteSource, public platform::ByteSink {
 public:
  long Read(std::uint8_t*, std::size_t) override { return -1; }
  bool Write(const std::uint8_t*, std::size_t) override { return false; }
  // Claims data is left, so the failing read cannot be mistaken for the end of the data.
  std::uint64_t Remaining() const override { return 100; }
};

TEST(KitArchiveString, PrefixWidthFollowsTheLength) {
  struct Case {
    std::size_t length;
    Bytes prefix;
  };
  // Lengths sit on both sides of each change of form. 254 fits one byte; 255 is the escape byte,
  // so it moves to a word. 65533 (0xFFFD) is the largest plain word, because 0xFFFE marks wide
  // text and 0xFFFF announces a double word. 65534 therefore takes seven bytes, and 70000 is
  // 0x00011170, stored low byte first.
  const Case cases[] = {
      {0, {0x00}},
      {1, {0x01}},
      {254, {0xFE}},
      {255, {0xFF, 0xFF, 0x00}},
      {65533, {0xFF, 0xFD, 0xFF}},
      {65534, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
      {70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    std::string text(c.length, 'x');
    // A different last character exposes a text that was cut or shifted by one, which a run of
    // equal characters would hide.
    if (!text.empty()) text.back() = 'z';
    const Bytes bytes = Stored([&](KitArchive& a) { a.String(text); });
    ASSERT_EQ(bytes.size(), c.prefix.size() + c.length);
    EXPECT_EQ(Prefix(bytes, c.prefix.size()), c.prefix);
    EXPECT_EQ(LoadedString(bytes), text);
  }
}

TEST(KitArchiveString, ReadsEveryPrefixForm) {
  struct Case {
    const char* what;
    Bytes bytes;
    std::string text;
  };
  // A loader must accept forms the storing side does not choose, such as a length of 3 in a word.
  // Wide lengths count 16-bit units: the nine units of the first wide case take 18 bytes. The unit
  // 0x20AC becomes the single byte 0x80, and the surrogate pair 0xD83D 0xDE00 becomes one question
  // mark, not two.
  const Case cases[] = {
      {"empty", TestBytes().Raw({0x00}).Get(), ""},
      {"word length below its range", TestBytes().Raw({0xFF}).Word(3).Text("abc").Get(), "abc"},
      {"double word length", TestBytes().Raw({0xFF}).Word(0xFFFF).DoubleWord(2).Text("ab").Get(),
       "ab"},
      {"Windows-1252 bytes pass unchanged", TestBytes().Short("Portugu\xEAs").Get(),
       "Portugu\xEAs"},
      {"wide, one-byte length",
       TestBytes().Raw({0xFF}).Word(0xFFFE).Raw({9}).Text(std::string("P\0o\0r\0t\0u\0g\0u\0", 14))
           .Raw({0xEA, 0x00, 's', 0x00}).Get(),
       "Portugu\xEAs"},
      {"wide, word length",
       TestBytes().Raw({0xFF}).Word(0xFFFE).Raw({0xFF}).Word(2).Raw({0xAC, 0x20, 'a', 0}).Get(),
       "\x80" "a"},
      {"wide, double word length",
       TestBytes().Raw({0xFF}).Word(0xFFFE).Raw({0xFF}).Word(0xFFFF).DoubleWord(1).Raw({'q', 0})
           .Get(),
       "q"},
      {"wide marker repeated",
       TestBytes().Raw({0xFF}).Word(0xFFFE).Raw({0xFF}).Word(0xFFFE).Raw({1, 'r', 0}).Get(), "r"},
      {"wide, outside the code page", TestBytes().Raw({0xFF}).Word(0xFFFE).Raw({2, 0x3D, 0xD8, 0x00, 0xDE}).Get(),
       "?"},
      {"wide, empty", TestBytes().Raw({0xFF}).Word(0xFFFE).Raw({0}).Get(), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts at a real fault, so kNone afterwards must have come from the archive.
    Fault fault = Fault::kStreamError;
    EXPECT_EQ(LoadedString(c.bytes, &fault), c.text);
    EXPECT_EQ(fault, Fault::kNone);
  }
}

TEST(KitArchiveString, ShortDataFailsAndLeavesTheValue) {
  struct Case {
    const char* what;
    Bytes bytes;
    Fault fault;
  };
  // Two faults are told apart: kEndOfData when the prefix itself is cut, kBeyondData when a
  // complete length asks for more than remains. Two wide units need four bytes, so three are too
  // few. A wide length of 0x80000000 doubles to 2^32 bytes, which would wrap to 0 in 32-bit
  // arithmetic and must still be refused.
  const Case cases[] = {
      {"nothing at all", {}, Fault::kEndOfData},
      {"length longer than the data", TestBytes().Raw({5}).Text("abc").Get(), Fault::kBeyondData},
      {"word length cut", {0xFF, 0x05}, Fault::kEndOfData},
      {"double word length cut", {0xFF, 0xFF, 0xFF, 0x01, 0x00}, Fault::kEndOfData},
      {"huge length, little data",
       TestBytes().Raw({0xFF}).Word(0xFFFF).DoubleWord(0xFFFFFFFF).Text("abcdefgh").Get(),
       Fault::kBeyondData},
      {"wide text of half the bytes", TestBytes().Raw({0xFF}).Word(0xFFFE).Raw({2, 'a', 0, 'b'}).Get(),
       Fault::kBeyondData},
      {"wide huge length",
       TestBytes().Raw({0xFF}).Word(0xFFFE).Raw({0xFF}).Word(0xFFFF).DoubleWord(0x80000000).Get(),
       Fault::kBeyondData},
      {"wide second prefix missing", TestBytes().Raw({0xFF}).Word(0xFFFE).Get(), Fault::kEndOfData},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fault fault = Fault::kNone;
    EXPECT_EQ(LoadedString(c.bytes, &fault), "unchanged");
    EXPECT_EQ(fault, c.fault);
  }
}

TEST(KitArchiveCount, WidthFollowsTheCount) {
  struct Case {
    std::size_t count;
    Bytes prefix;
  };
  // Counts have no one-byte form and no wide marker, so 65534 still fits the plain word, unlike a
  // string length. 65535 is the escape and needs the double word after it.
  const Case cases[] = {
      {0, {0x00, 0x00}},
      {65534, {0xFE, 0xFF}},
      {65535, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
      {65536, {0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    std::vector<std::uint16_t> words(c.count);
    // Values wrap modulo 65536 and differ between neighbours, so a skipped or repeated element
    // shows.
    for (std::size_t i = 0; i < words.size(); ++i) words[i] = static_cast<std::uint16_t>(i * 7);
    const Bytes bytes = Stored([&](KitArchive& a) { a.WordArray(words); });
    ASSERT_EQ(bytes.size(), c.prefix.size() + 2 * c.count);
    EXPECT_EQ(Prefix(bytes, c.prefix.size()), c.prefix);

    platform::MemorySource stream(bytes.data(), bytes.size());
    KitArchive archive(stream);
    // Old elements must be replaced, not appended to.
    std::vector<std::uint16_t> loaded = {1, 2, 3};
    archive.WordArray(loaded);
    EXPECT_TRUE(archive.Ok());
    EXPECT_EQ(loaded, words);
    EXPECT_EQ(archive.BytesLeft(), 0u);
  }
}

TEST(KitArchiveCount, CountBeyondTheDataFailsBeforeAnyElement) {
  struct Case {
    const char* what;
    Bytes bytes;
    std::size_t minimumRecordBytes;
    bool ok;
  };
  // The count times the smallest record size is held against the bytes left: two records of three
  // bytes need six, so five fail. A count of zero needs nothing, whatever the record size.
  const Case cases[] = {
      {"huge count in a few bytes", TestBytes().Word(0xFFFF).DoubleWord(0xFFFFFFFF).Raw({1, 2}).Get(), 1, false},
      {"records exactly fit", TestBytes().Word(2).Raw({1, 2, 3, 4, 5, 6}).Get(), 3, true},
      {"one byte short of the smallest records", TestBytes().Word(2).Raw({1, 2, 3, 4, 5}).Get(), 3, false},
      {"zero count in no data", TestBytes().Word(0).Get(), 12, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::MemorySource stream(c.bytes.data(), c.bytes.size());
    KitArchive archive(stream);
    // An arbitrary value that a refused count must leave alone.
    std::size_t count = 77;
    EXPECT_EQ(archive.Count(count, c.minimumRecordBytes), c.ok);
    if (!c.ok) {
      EXPECT_EQ(count, 77u);
      EXPECT_EQ(archive.GetFault(), Fault::kBeyondData);
    }
  }
}

TEST(KitArchive, WordsAndDoubleWordsAreLittleEndian) {
  std::uint16_t word = 0x1234;
  std::uint32_t doubleWord = 0xA1B2C3D4;
  const Bytes bytes = Stored([&](KitArchive& a) {
    a.Word(word);
    a.DoubleWord(doubleWord);
  });
  // The two values lie back to back, with no padding between the word and the double word.
  EXPECT_EQ(bytes, (Bytes{0x34, 0x12, 0xD4, 0xC3, 0xB2, 0xA1}));
}

TEST(KitArchive, ValuesSurviveBufferRefillsAtEveryOffset) {
  // Strings longer than the buffer and values straddling its boundary, read
  // both through the whole buffer and one byte per stream read.
  std::vector<std::string> texts;
  // The first string takes a three-byte prefix and 4095 characters, 4098 bytes in all, so it
  // crosses the 4096-byte buffer and shifts what follows off alignment. 9000 spans several
  // buffers, and 0 leaves just a prefix.
  for (std::size_t length : {4095u, 1u, 4096u, 9000u, 0u, 300u}) {
    std::string text(length, '\0');
    for (std::size_t i = 0; i < length; ++i) text[i] = static_cast<char>('a' + i % 26);
    texts.push_back(text);
  }
  const auto store = [&](KitArchive& a) {
    for (std::string& text : texts) {
      a.String(text);
      // Storing the size after each text catches a string load that consumed too many or too few
      // bytes.
      std::uint32_t size = static_cast<std::uint32_t>(text.size());
      a.DoubleWord(size);
    }
  };
  const Bytes bytes = Stored(store);

  const auto check = [&](platform::ByteSource& stream) {
    KitArchive archive(stream);
    for (const std::string& text : texts) {
      std::string loaded;
      std::uint32_t size = 0;
      archive.String(loaded);
      archive.DoubleWord(size);
      EXPECT_EQ(loaded, text);
      EXPECT_EQ(size, text.size());
    }
    EXPECT_TRUE(archive.Ok());
    // All data is used up by now, so one more read must fail and leave the 9 in place.
    std::uint16_t beyond = 9;
    archive.Word(beyond);
    EXPECT_EQ(archive.GetFault(), Fault::kEndOfData);
    EXPECT_EQ(beyond, 9);
  };
  platform::MemorySource whole(bytes.data(), bytes.size());
  check(whole);
  TrickleStream trickle(bytes);
  check(trickle);
}

TEST(KitArchive, FaultsAreSticky) {
  const Bytes bytes = TestBytes().Raw({0x01}).Word(7).Get();
  platform::MemorySource stream(bytes.data(), bytes.size());
  KitArchive archive(stream);
  std::uint32_t tooWide = 0;
  archive.DoubleWord(tooWide);  // three bytes are there, four wanted
  std::uint16_t word = 5;
  // A word would have fitted in the three bytes, but the earlier fault must block it and stay the
  // reported one.
  archive.Word(word);
  EXPECT_EQ(archive.GetFault(), Fault::kEndOfData);
  EXPECT_EQ(word, 5);
  EXPECT_FALSE(archive.Close());
}

TEST(KitArchive, StreamErrorsAreReported) {
  BrokenStream broken;
  // Without the cast the call would be ambiguous between the loading and storing constructors.
  KitArchive loading(static_cast<platform::ByteSource&>(broken));
  std::uint16_t word = 0;
  loading.Word(word);
  EXPECT_EQ(loading.GetFault(), Fault::kStreamError);

  KitArchive storing(static_cast<platform::ByteSink&>(broken));
  storing.Word(word);
  EXPECT_TRUE(storing.Ok());  // still in the buffer
  // Close flushes the buffered word, so the failed write surfaces here and not at Word.
  EXPECT_FALSE(storing.Close());
  EXPECT_EQ(storing.GetFault(), Fault::kStreamError);
}

TEST(KitArchive, AbandonedStoringArchiveWritesNothing) {
  platform::MemorySink stream;
  {
    // The inner scope destroys the archive without Close, before the sink is examined.
    KitArchive archive(stream);
    std::string text = "never flushed";
    archive.String(text);
  }
  EXPECT_TRUE(stream.Written().empty());
}

TEST(KitArchive, StoringTouchesTheStreamOnlyWhenTheBufferIsFull) {
  class CountingStream : public platform::ByteSink {
   public:
    std::vector<std::size_t> writes;
    bool Write(const std::uint8_t*, std::size_t size) override {
      writes.push_back(size);
      return true;
    }
  } stream;
  KitArchive archive(stream);
  for (int i = 0; i < 5000; ++i) {
    std::uint16_t word = static_cast<std::uint16_t>(i);
    archive.Word(word);
  }
  EXPECT_TRUE(archive.Close());
  // 5000 words are 10000 bytes: two full buffers of 4096 and a rest of 1808 that Close writes.
  EXPECT_EQ(stream.writes, (std::vector<std::size_t>{4096, 4096, 1808}));
}

}  // namespace
