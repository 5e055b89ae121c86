/*
 * Tests the network calls against links and folders in a TestImage. The lookup tests add drives
 * directly and compare both the result code and the remote name. The connection tests go through
 * WNetAddConnection2A and then use the lookup, the drive type and the registry to see what it left
 * behind.
 */
#include "platform/files/network.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "platform/files/drives.h"
#include "platform/files/file_errors.h"
#include "platform/files/registry_text.h"
#include "platform/files/testing/test_image.h"

namespace platform {
namespace {

using testing::TestImage;

// The buffer starts uninitialised and is read only on NO_ERROR, so a failed lookup gives an empty
// string, which the tables use as the expected remote name.
std::string Connection(const char* drive, std::uint32_t* result) {
  char buffer[512];
  std::uint32_t length = sizeof buffer;
  *result = WNetGetConnectionA(drive, buffer, &length);
  return *result == NO_ERROR ? std::string(buffer) : std::string();
}

TEST(WNetGetConnectionA, AnswersForNetworkDrivesIntoUnc) {
  TestImage image;
  image.MakeFolder("dosdevices/unc/server/share/kits");
  image.MakeFolder("local");
  image.AddDrive('n', "unc/server/share", "network");
  image.AddDrive('k', "unc/server/share/kits", "network");
  // M: and P: have the same target and type, both outside unc/. Only the RemotePath set for P:
  // below makes their results differ, and L: shows the same target without the network type.
  image.AddDrive('m', "../local", "network");
  image.AddDrive('l', "../local");
  image.AddDrive('p', "../local", "network");
  image.SetUserValue("Network\\P", "RemotePath", "\\\\archive\\proof");
  const struct {
    const char* drive;
    std::uint32_t result;
    const char* remote;
  } cases[] = {
      {"N:", NO_ERROR, "\\\\server\\share"},
      {"n:", NO_ERROR, "\\\\server\\share"},
      {"K:", NO_ERROR, "\\\\server\\share\\kits"},
      {"M:", static_cast<std::uint32_t>(ERROR_NOT_CONNECTED), ""},  // network, but not into unc/
      {"L:", static_cast<std::uint32_t>(ERROR_NOT_CONNECTED), ""},  // a local drive
      {"C:", static_cast<std::uint32_t>(ERROR_NOT_CONNECTED), ""},
      {"P:", NO_ERROR, "\\\\archive\\proof"},  // remembered mapping
      {"N", static_cast<std::uint32_t>(ERROR_BAD_DEVICE), ""},
      {"N:\\", static_cast<std::uint32_t>(ERROR_BAD_DEVICE), ""},
  };
  for (const auto& c : cases) {
    std::uint32_t result = 0;
    EXPECT_EQ(Connection(c.drive, &result), c.remote) << c.drive;
    EXPECT_EQ(result, c.result) << c.drive;
  }
}

TEST(WNetGetConnectionA, TellsTheSizeNeeded) {
  TestImage image;
  image.AddDrive('n', "unc/server/share", "network");
  char buffer[4];
  // The length goes in as the 4 bytes available and must come back as the size needed.
  std::uint32_t length = sizeof buffer;
  EXPECT_EQ(WNetGetConnectionA("N:", buffer, &length), static_cast<std::uint32_t>(ERROR_MORE_DATA));
  EXPECT_EQ(length, 15u);  // "\\server\share" and its zero
}

TEST(WNetAddConnection2A, ConnectsToExistingShares) {
  TestImage image;
  NETRESOURCEA resource;
  resource.dwType = RESOURCETYPE_DISK;
  // No local name is set, so these rows only check the share and leave no drive behind, and one
  // resource can serve them all. "\\server" fails for want of a share name, "C:\share" for want of
  // the leading backslashes.
  const struct {
    const char* remote;
    std::uint32_t result;
  } cases[] = {
      {"\\\\server\\share", NO_ERROR},
      {"\\\\SERVER\\SHARE", NO_ERROR},
      {"\\\\server\\none", static_cast<std::uint32_t>(ERROR_BAD_NET_NAME)},
      {"\\\\nobody\\share", static_cast<std::uint32_t>(ERROR_BAD_NETPATH)},
      {"\\\\server", static_cast<std::uint32_t>(ERROR_BAD_NET_NAME)},
      {"C:\\share", static_cast<std::uint32_t>(ERROR_BAD_NET_NAME)},
  };
  for (const auto& c : cases) {
    resource.lpRemoteName = c.remote;
    EXPECT_EQ(WNetAddConnection2A(&resource, nullptr, nullptr, 0), c.result) << c.remote;
  }
}

TEST(WNetAddConnection2A, MapsALocalLetter) {
  TestImage image;
  NETRESOURCEA resource;
  resource.dwType = RESOURCETYPE_DISK;
  resource.lpLocalName = "W:";
  resource.lpRemoteName = "\\\\Server\\Share";
  // The rest of the test builds on this drive, so a failure here ends it.
  ASSERT_EQ(WNetAddConnection2A(&resource, "", "", CONNECT_UPDATE_PROFILE), NO_ERROR);
  EXPECT_EQ(GetDriveTypeA("W:\\"), DRIVE_REMOTE);
  std::uint32_t result = 0;
  EXPECT_EQ(Connection("W:", &result), "\\\\server\\share");  // the names on disk
  std::string remembered;
  // The registry keeps the name as the caller spelled it, while the link above answers with the
  // names on disk.
  EXPECT_TRUE(ReadRegistryString(HKEY_CURRENT_USER, "Network\\W", "RemotePath", remembered));
  EXPECT_EQ(remembered, "\\\\Server\\Share");

  // The letter is still taken by the link from the first call, even though the share asked for is
  // the same. C: below is taken by a link this test did not make.
  EXPECT_EQ(WNetAddConnection2A(&resource, nullptr, nullptr, 0),
            static_cast<std::uint32_t>(ERROR_ALREADY_ASSIGNED));
  resource.lpLocalName = "C:";
  EXPECT_EQ(WNetAddConnection2A(&resource, nullptr, nullptr, 0),
            static_cast<std::uint32_t>(ERROR_ALREADY_ASSIGNED));
}

}  // namespace
}  // namespace platform
