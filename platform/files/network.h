// Network connections of the machine image. A share \\server\share is the
// folder dosdevices/unc/server/share; a network drive is a drive typed
// "network" whose link points into unc/.
#pragma once

#include <cstdint>

namespace platform {

inline constexpr std::uint32_t RESOURCETYPE_ANY = 0;
inline constexpr std::uint32_t RESOURCETYPE_DISK = 1;
inline constexpr std::uint32_t CONNECT_UPDATE_PROFILE = 1;
inline constexpr std::uint32_t NO_ERROR = 0;

struct NETRESOURCEA {
  std::uint32_t dwScope = 0;
  std::uint32_t dwType = 0;
  std::uint32_t dwDisplayType = 0;
  std::uint32_t dwUsage = 0;
  const char* lpLocalName = nullptr;
  const char* lpRemoteName = nullptr;
  const char* lpComment = nullptr;
  const char* lpProvider = nullptr;
};

// Remote name ("\\server\share") of the local drive "X:". Results:
// NO_ERROR; ERROR_BAD_DEVICE for a name that is not a drive; ERROR_NOT_CONNECTED
// for a drive that is not a network drive; ERROR_MORE_DATA with `*length` set
// to the size needed (terminating zero included). A network drive whose link
// does not point into unc/ answers with HKCU\Network\<Letter> "RemotePath"
// when that is set.
std::uint32_t WNetGetConnectionA(const char* localName, char* remoteName, std::uint32_t* length);

// Connects to `resource->lpRemoteName`: succeeds when the share exists under
// unc/ (ERROR_BAD_NETPATH for a missing server, ERROR_BAD_NET_NAME for a
// missing share). With a local name "X:" the drive link is made and typed
// "network" (ERROR_ALREADY_ASSIGNED when the letter has a link); with
// CONNECT_UPDATE_PROFILE the mapping is remembered under HKCU\Network\<Letter>.
// User name and password are accepted and ignored.
std::uint32_t WNetAddConnection2A(const NETRESOURCEA* resource, const char* password,
                                  const char* userName, std::uint32_t flags);

}  // namespace platform
