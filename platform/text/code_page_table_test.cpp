#include "platform/text/code_page_table.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// The program's own copy of Windows-1252 must be exactly what the host's
// converter and locale give, byte by byte and character by character.
TEST(CodePageTable, TheBuiltInWindows1252IsTheHostsOwn) {
  const auto host = CodePageTable::Build(1252);
  ASSERT_NE(host, nullptr) << "the host's converter lacks CP1252";
  const auto own = CodePageTable::Windows1252();
  EXPECT_EQ(own->Number(), 1252u);
  EXPECT_FALSE(own->IsDoubleByte());
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<unsigned char>(b);
    EXPECT_EQ(own->IsLeadByte(byte), host->IsLeadByte(byte)) << b;
    EXPECT_EQ(own->Decode(byte), host->Decode(byte)) << b;
    EXPECT_EQ(own->Upper(byte), host->Upper(byte)) << b;
    EXPECT_EQ(own->Lower(byte), host->Lower(byte)) << b;
  }
  for (int c = 0; c < 0x10000; ++c) {
    const auto character = static_cast<char16_t>(c);
    EXPECT_EQ(own->Encode(character), host->Encode(character)) << c;
  }
}

}  // namespace
}  // namespace platform
