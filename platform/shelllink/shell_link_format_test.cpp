/*
 * Checks the shell link writer and reader against each other and against outside references.
 * EncodeShellLink output is compared with fixed byte offsets, decoded again with DecodeShellLink,
 * cut short or altered to provoke rejection, and finally handed to the lnkinfo tool. The tests
 * share no state, only the sample link that SelectorLink builds.
 */
#include "platform/shelllink/shell_link_format.h"
#include "platform/machine/zezivi_folder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace platform {
namespace {

ShellLinkData SelectorLink() {
  ShellLinkData link;
  link.targetPath = std::string(kZeziviProgramFolder) + "\\LEXIPICKER.EXE";
  link.description = "Lexipicker";
  return link;
}

// The offsets follow from one another: the path starts at 0x2D, its 8 characters and NUL end at
// 0x36, and the empty suffix is a single NUL there, which gives the size 0x37.
TEST(ShellLinkFormat, MinimalLinkHasTheDocumentedLayout) {
  ShellLinkData link;
  link.targetPath = "C:\\A.TXT";
  const auto bytes = EncodeShellLink(link);
  // header, LinkInfo of 0x37 bytes, no description, terminal block
  ASSERT_EQ(bytes.size(), 0x4Cu + 0x37u + 4u);
  EXPECT_EQ(bytes[0x14], 0x82);             // HasLinkInfo | IsUnicode
  EXPECT_EQ(bytes[0x4C], 0x37);             // LinkInfoSize
  EXPECT_EQ(bytes[0x4C + 4], 0x1C);         // LinkInfoHeaderSize
  EXPECT_EQ(bytes[0x4C + 16], 0x2D);        // LocalBasePathOffset
  EXPECT_EQ(bytes[0x4C + 24], 0x36);        // CommonPathSuffixOffset
  // Reads up to the first NUL, so this checks the path's terminator along with its text.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[0x4C + 0x2D])), "C:\\A.TXT");
}

TEST(ShellLinkFormat, RoundTripKeepsTargetDescriptionAndAnsiLetters) {
  ShellLinkData link = SelectorLink();
  link.description = "Seletor de l\xEDngua";  // í
  link.driveType = 4;
  ShellLinkData back;
  std::string error;
  ASSERT_TRUE(DecodeShellLink(EncodeShellLink(link), back, error)) << error;
  EXPECT_EQ(back.targetPath, link.targetPath);
  EXPECT_EQ(back.description, link.description);
  EXPECT_EQ(back.driveType, 4u);
}

TEST(ShellLinkFormat, EveryCutBeforeTheLastStringIsRejected) {
  const auto bytes = EncodeShellLink(SelectorLink());
  const std::size_t stringsEnd = bytes.size() - 4;  // the terminal block is optional to readers
  // Starts at 0, so empty input must be refused as well as a cut inside the header, the LinkInfo
  // or the description.
  for (std::size_t cut = 0; cut < stringsEnd; ++cut) {
    ShellLinkData back;
    std::string error;
    EXPECT_FALSE(DecodeShellLink(std::span(bytes.data(), cut), back, error)) << "cut at " << cut;
  }
}

TEST(ShellLinkFormat, OffsetsPointingOutsideTheLinkInfoAreRejected) {
  auto bytes = EncodeShellLink(SelectorLink());
  // Only the low byte of the offset changes, from 0x2D to 0xF0; the sizes around it stay valid, so
  // the offset check itself has to catch it.
  bytes[0x4C + 16] = 0xF0;  // local base path offset past the structure
  ShellLinkData back;
  std::string error;
  EXPECT_FALSE(DecodeShellLink(bytes, back, error));
  // The message is checked too, since a rejection for some other reason would also return false.
  EXPECT_NE(error.find("out of range"), std::string::npos);
}

// An independent reader (liblnk's lnkinfo) must understand what we write.
TEST(ShellLinkFormat, LnkinfoReadsTheTargetAndDescription) {
  if (std::system("command -v lnkinfo >/dev/null 2>&1") != 0) GTEST_SKIP() << "lnkinfo is not installed";
  // The process id keeps test processes running at the same time from writing to one another's
  // file.
  const auto path = std::filesystem::temp_directory_path() / ("lexlink-" + std::to_string(::getpid()) + ".lnk");
  {
    const auto bytes = EncodeShellLink(SelectorLink());
    // The stream closes at the end of this block, which flushes the bytes to disk before lnkinfo
    // opens the file.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  const std::string command = "lnkinfo " + path.string() + " 2>&1";
  // pclose runs as the deleter when the test ends and waits for the child process; a null pipe is
  // never passed to it.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  ASSERT_TRUE(pipe);
  std::string output;
  std::array<char, 512> chunk{};
  while (std::fgets(chunk.data(), chunk.size(), pipe.get())) output += chunk.data();
  std::filesystem::remove(path);
  EXPECT_NE(output.find("Local path"), std::string::npos) << output;
  EXPECT_NE(output.find("LEXIPICKER.EXE"), std::string::npos) << output;
  EXPECT_NE(output.find("Description"), std::string::npos) << output;
  EXPECT_NE(output.find("Lexipicker"), std::string::npos) << output;
}

}  // namespace
}  // namespace platform
