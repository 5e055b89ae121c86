/*
 * Runs the client look-up against registry values written into a temporary image, covering
 * matches, misses, a missing key and an empty one.
 */
#include "proofreg/vendor_clients.h"

#include <gtest/gtest.h>

#include "platform/files/testing/test_image.h"
#include "proofreg/test_registry.h"

namespace {

const std::string kClients = "SOFTWARE\\Zivuduvad\\Shared Tools\\Proofing Tools\\Spelling\\Vendor\\Clients";

TEST(IsVendorClient, MatchesValueNamesContainingTheExecutableInAnyCase) {
  platform::testing::TestImage image;
  ASSERT_TRUE(proofreg_test::SetString(platform::HKEY_LOCAL_MACHINE, kClients, "C:\\Zezivi\\Excel.exe", ""));
  // 1100 characters exceed the 1024-byte name buffer, so reading this name gives ERROR_MORE_DATA.
  ASSERT_TRUE(proofreg_test::SetString(platform::HKEY_LOCAL_MACHINE, kClients, std::string(1100, 'L'), ""));
  // The data differs from the other values' empty text, yet only the name decides the match.
  ASSERT_TRUE(proofreg_test::SetString(platform::HKEY_LOCAL_MACHINE, kClients, "OUTLOOK.EXE", "1"));
  struct Case {
    const char* executable;
    bool client;
  } const cases[] = {
      {"EXCEL.EXE", true},
      {"excel.exe", true},
      {"OUTLOOK.EXE", true},  // after a name too long for the buffer
      {"POWERPNT.EXE", false},
      {"MSACCESS.EXE", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsVendorClient(c.executable), c.client) << c.executable;
}

TEST(IsVendorClient, FalseWithoutTheClientsKey) {
  platform::testing::TestImage image;
  EXPECT_FALSE(IsVendorClient("EXCEL.EXE"));
  // With the key present but empty, the first read already meets the end of the list, so the
  // answer stays false.
  ASSERT_TRUE(proofreg_test::CreateKey(platform::HKEY_LOCAL_MACHINE, kClients));
  EXPECT_FALSE(IsVendorClient("EXCEL.EXE"));
}

}  // namespace
