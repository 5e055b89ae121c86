/*
 * Exercises opening, copying and closing through LZ handles against files placed in a test machine
 * image. A typical test stores a source under a host path such as drive_c/kit, reaches it through
 * the matching Windows path, and checks the returned byte count or error code and the
 * destination's bytes. The fixture's copy helper keeps the order the calls need: open the source,
 * create the destination, copy, close both. Compressed inputs come from CompressSzdd, so a change
 * in the compressor can show up here too.
 */
#include "platform/lz/lzexpand.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/files/drives.h"
#include "platform/files/testing/test_image.h"
#include "platform/files/host/memory_stream.h"
#include "platform/lz/sample_data_test_util.h"
#include "platform/lz/szdd_compressor.h"
#include "platform/lz/szdd_header.h"
#include "platform/win_types.h"

namespace platform {
namespace {

using testing::MakeSample;
using testing::Sample;

// Announces the exact data size, since CompressSzdd fails with LZERROR_READ on any other. The 'T'
// goes into the header alone and does not affect the expanded bytes.
std::string Szdd(const std::string& data) {
  MemorySource source(data);
  MemorySink sink;
  CompressSzdd(source, static_cast<std::uint32_t>(data.size()), 'T', sink);
  return sink.Bytes();
}

// Builds a header without data, so a test can choose a mode that CompressSzdd does not write or
// cut the header short.
std::string SzddHeaderOnly(std::uint32_t length, char mode) {
  std::uint8_t bytes[kSzddHeaderSize];
  WriteSzddHeader({static_cast<std::uint8_t>(mode), 0, length}, bytes);
  return std::string(reinterpret_cast<char*>(bytes), sizeof bytes);
}

class LzExpandTest : public ::testing::Test {
 protected:
  // Copies `source` to `dest` as the installer does; returns LZCopy's result
  // or the first open error.
  long Copy(const char* source, const char* dest) {
    OFSTRUCT in, out;
    int from = LZOpenFileA(source, &in, OF_READ);
    if (from < 0) return from;
    int to = LZOpenFileA(dest, &out, OF_CREATE);
    if (to < 0) {
      // Without this close, a failed create would leave the source open and use up one of the 256
      // handles.
      LZClose(from);
      return to;
    }
    long n = LZCopy(from, to);
    LZClose(from);
    LZClose(to);
    return n;
  }

  testing::TestImage image_;
};

// The damaged-source test reuses this type but leaves `expected` empty and does not read it.
struct CopyCase {
  const char* name;
  std::string stored;    // the source file's bytes
  std::string expected;  // what the destination must hold
};

TEST_F(LzExpandTest, ExpandsCompressedFilesAndCopiesOthersUnchanged) {
  std::string text = MakeSample(Sample::kText, 300000);
  // The length 14 is explicit because the bytes contain zeros; a plain C string would end after
  // the first eight.
  std::string kwaj = std::string("KWAJ\x88\xF0\x27\xD1\x00\x00\x0E\x00\x00\x00", 14) + "stored";
  const std::vector<CopyCase> cases = {
      {"compressed", Szdd(text), text},
      {"compressed empty", Szdd(""), ""},
      {"plain", text, text},
      {"plain empty", "", ""},
      {"shorter than a signature", "SZD", "SZD"},
      {"other signature", "SZDD\x88\xF0\x27\x34 not ours", "SZDD\x88\xF0\x27\x34 not ours"},
      {"KWAJ is copied as it is", kwaj, kwaj},
  };
  for (const auto& c : cases) {
    // Both file names are reused, so each copy must also replace the previous result: "compressed
    // empty" has to leave nothing of the 300000 bytes written before it.
    image_.WriteFile("drive_c/kit/SOURCE.BIN", c.stored);
    EXPECT_EQ(Copy("C:\\KIT\\SOURCE.BIN", "C:\\KIT\\DEST.BIN"), static_cast<long>(c.expected.size())) << c.name;
    EXPECT_TRUE(image_.ReadFile("drive_c/kit/DEST.BIN") == c.expected) << c.name;
  }
}

TEST_F(LzExpandTest, ReportsDamagedSources) {
  std::string good = Szdd(MakeSample(Sample::kText, 5000));
  std::string longer = good;
  // Byte 10 is the low byte of the little-endian length. 5000 is 0x1388, so 0x88 becomes 0x89
  // without a carry and the header announces 5001.
  longer[10] = static_cast<char>(longer[10] + 1);  // header one byte longer than the data
  const std::vector<CopyCase> cases = {
      {"header length larger than the data", longer, ""},
      {"data cut short", good.substr(0, good.size() - 1), ""},
  };
  for (const auto& c : cases) {
    image_.WriteFile("drive_c/kit/BAD.BIN", c.stored);
    EXPECT_EQ(Copy("C:\\KIT\\BAD.BIN", "C:\\OUT.BIN"), LZERROR_READ) << c.name;
  }
  // Control byte 0x07 marks three literals, so the data fit the length 3 and the mode alone is at
  // fault. The literal is split because A, B and C are hex digits and would otherwise join the
  // \x07 escape.
  image_.WriteFile("drive_c/kit/MODE.BIN", SzddHeaderOnly(3, 'B') + "\x07" "ABC");
  EXPECT_EQ(Copy("C:\\KIT\\MODE.BIN", "C:\\OUT.BIN"), LZERROR_UNKNOWNALG);
  // Ten bytes keep the eight-byte signature, the mode and the name character but lose the length,
  // so the file still counts as compressed and is not copied as plain.
  image_.WriteFile("drive_c/kit/CUT.BIN", SzddHeaderOnly(3, 'A').substr(0, 10));
  EXPECT_EQ(Copy("C:\\KIT\\CUT.BIN", "C:\\OUT.BIN"), LZERROR_READ);
}

TEST_F(LzExpandTest, OpensTheCompressedNameWhenThePlainNameIsMissing) {
  image_.WriteFile("drive_c/kit/readme.tx_", Szdd("read me"));
  OFSTRUCT info;
  int handle = LZOpenFileA("C:\\KIT\\README.TXT", &info, OF_READ);
  ASSERT_GE(handle, 0);
  // The reported path follows the spelling of the request, with the last character replaced, and
  // not the lower-case name on the host.
  EXPECT_EQ(info.szPathName, "C:\\KIT\\README.TX_");
  EXPECT_TRUE(info.fFixedDisk);
  LZClose(handle);
  EXPECT_EQ(Copy("C:\\KIT\\README.TXT", "C:\\README.TXT"), 7);
  EXPECT_EQ(image_.ReadFile("drive_c/README.TXT"), "read me");
}

// The flag follows the drive's type as it is when the file is opened: a
// drive made a CD-ROM drive during the run is no longer a fixed disk.
TEST_F(LzExpandTest, ReportsAFixedDiskByTheDrivesCurrentType) {
  image_.MakeFolder("media/d");
  image_.AddDrive('d', "../media/d");
  image_.WriteFile("media/d/WORDS.LEX", "words");
  image_.WriteFile("drive_c/WORDS.LEX", "words");
  // Uses EXPECT_GE because ASSERT_GE returns without a value, which a lambda returning bool does
  // not allow. Closing a negative handle after a failed open is harmless.
  const auto fixedDisk = [](const char* path) {
    OFSTRUCT info;
    const int handle = LZOpenFileA(path, &info, OF_READ);
    EXPECT_GE(handle, 0) << path;
    LZClose(handle);
    return info.fFixedDisk;
  };
  EXPECT_TRUE(fixedDisk("C:\\WORDS.LEX"));
  EXPECT_TRUE(fixedDisk("D:\\WORDS.LEX"));
  ASSERT_EQ(SetDriveTypeName('d', "cdrom"), ERROR_SUCCESS);
  EXPECT_FALSE(fixedDisk("D:\\WORDS.LEX"));
  // Changing D: must leave the other drive's type alone.
  EXPECT_TRUE(fixedDisk("C:\\WORDS.LEX"));
  ASSERT_EQ(SetDriveTypeName('d', "hd"), ERROR_SUCCESS);
  EXPECT_TRUE(fixedDisk("d:\\words.lex"));
}

TEST_F(LzExpandTest, FailsToOpenWithTheWindowsError) {
  struct Case {
    const char* name;
    const char* path;
    std::uint16_t style;
    int result;
    long error;
  };
  const std::vector<Case> cases = {
      {"missing file", "C:\\NONE.TXT", OF_READ, LZERROR_BADINHANDLE, ERROR_FILE_NOT_FOUND},
      {"missing folder for a new file", "C:\\NOFOLDER\\NEW.TXT", OF_CREATE, LZERROR_BADINHANDLE,
       ERROR_PATH_NOT_FOUND},
      {"a folder", "C:\\KIT", OF_READ, LZERROR_BADINHANDLE, ERROR_ACCESS_DENIED},
      {"drive without a link", "Q:\\FILE.TXT", OF_READ, LZERROR_BADINHANDLE, ERROR_PATH_NOT_FOUND},
      {"unknown style bit", "C:\\KIT\\F.TXT", 0x4000, LZERROR_BADVALUE, ERROR_INVALID_PARAMETER},
      {"access bits 3", "C:\\KIT\\F.TXT", 0x0003, LZERROR_BADVALUE, ERROR_INVALID_PARAMETER},
  };
  // Gives the two bad-style cases an existing file, so the style is the sole reason they fail. It
  // also makes C:\KIT exist for the folder case.
  image_.WriteFile("drive_c/kit/F.TXT", "x");
  for (const auto& c : cases) {
    // A fresh structure per case starts with nErrCode 0, so an error left by the previous case
    // cannot satisfy the check.
    OFSTRUCT info;
    EXPECT_EQ(LZOpenFileA(c.path, &info, c.style), c.result) << c.name;
    EXPECT_EQ(info.nErrCode, c.error) << c.name;
  }
}

TEST_F(LzExpandTest, CopyChecksBothHandles) {
  image_.WriteFile("drive_c/A.TXT", "abc");
  int reading = LZOpenFileA("C:\\A.TXT", nullptr, OF_READ);
  int alsoReading = LZOpenFileA("C:\\A.TXT", nullptr, OF_READ);
  int writing = LZOpenFileA("C:\\B.TXT", nullptr, OF_CREATE);
  // OF_WRITE does not create a file, so this open relies on the OF_CREATE line before it having
  // made B.TXT.
  int writeOnly = LZOpenFileA("C:\\B.TXT", nullptr, OF_WRITE);
  ASSERT_GE(reading, 0);
  ASSERT_GE(alsoReading, 0);
  ASSERT_GE(writing, 0);
  ASSERT_GE(writeOnly, 0);
  EXPECT_EQ(LZCopy(-1, writing), LZERROR_BADINHANDLE);
  EXPECT_EQ(LZCopy(12345, writing), LZERROR_BADINHANDLE);
  EXPECT_EQ(LZCopy(writeOnly, writing), LZERROR_BADINHANDLE);
  EXPECT_EQ(LZCopy(reading, 12345), LZERROR_BADOUTHANDLE);
  EXPECT_EQ(LZCopy(reading, alsoReading), LZERROR_BADOUTHANDLE);
  LZClose(writing);
  // No open comes between the close and this copy, so the old number cannot have been given to
  // another file.
  EXPECT_EQ(LZCopy(reading, writing), LZERROR_BADOUTHANDLE);
  // The refused copies must not use up the source: all 3 bytes of "abc" still arrive.
  EXPECT_EQ(LZCopy(reading, writeOnly), 3);
  for (int handle : {reading, alsoReading, writeOnly}) LZClose(handle);
  LZClose(reading);  // closing twice is harmless
}

TEST_F(LzExpandTest, CreateTruncatesAndTheCopyKeepsTheSourceTime) {
  // The old content is longer than the 3 new bytes, so a missing truncation would leave a visible
  // tail.
  image_.WriteFile("drive_c/NEW.TXT", std::string(1000, 'o'));
  image_.WriteFile("drive_c/SRC.TX_", Szdd("new"));
  // Holds access and modification time, both far in the past, so the time of the copy itself
  // cannot pass for the source's.
  struct timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, image_.Path("drive_c/SRC.TX_").c_str(), times, 0), 0);
  EXPECT_EQ(Copy("C:\\SRC.TX_", "C:\\NEW.TXT"), 3);
  EXPECT_EQ(image_.ReadFile("drive_c/NEW.TXT"), "new");
  struct stat info {};
  ASSERT_EQ(::stat(image_.Path("drive_c/NEW.TXT").c_str(), &info), 0);
  EXPECT_EQ(info.st_mtim.tv_sec, 1000000000);
}

TEST_F(LzExpandTest, RunsOutOfHandlesCleanly) {
  image_.WriteFile("drive_c/A.TXT", "abc");
  std::vector<int> handles;
  // The loop ends on the first failed open, whose code stays in `handle`. The cap of 1000 stops it
  // if no limit is enforced; `handle` is then not negative and the next check fails.
  int handle;
  while ((handle = LZOpenFileA("C:\\A.TXT", nullptr, OF_READ)) >= 0 && handles.size() < 1000) handles.push_back(handle);
  EXPECT_EQ(handle, LZERROR_GLOBALLOC);
  EXPECT_LE(handles.size(), 256u);
  for (int h : handles) LZClose(h);
  handle = LZOpenFileA("C:\\A.TXT", nullptr, OF_READ);
  EXPECT_GE(handle, 0);
  LZClose(handle);
}

TEST_F(LzExpandTest, CopiesFromSeveralThreadsAtOnce) {
  std::string text = MakeSample(Sample::kText, 100000);
  image_.WriteFile("drive_c/SRC.TX_", Szdd(text));
  std::vector<std::thread> threads;
  // Each thread writes its own slot and its own destination file, so the test needs no lock. Zero
  // means that every round succeeded.
  std::vector<long> results(4, 0);
  for (int t = 0; t < 4; ++t) {
    // `t` is captured by value because the loop changes it while the threads run.
    threads.emplace_back([&, t] {
      std::string dest = "C:\\OUT" + std::to_string(t) + ".TXT";
      for (int round = 0; round < 10; ++round) {
        long n = Copy("C:\\SRC.TX_", dest.c_str());
        // A copy that returns 0 bytes is recorded as -100, since a stored 0 would read as success.
        if (n != static_cast<long>(text.size())) results[t] = n == 0 ? -100 : n;
      }
    });
  }
  for (auto& thread : threads) thread.join();
  for (int t = 0; t < 4; ++t) {
    EXPECT_EQ(results[t], 0) << t;
    EXPECT_TRUE(image_.ReadFile("drive_c/OUT" + std::to_string(t) + ".TXT") == text) << t;
  }
}

}  // namespace
}  // namespace platform
