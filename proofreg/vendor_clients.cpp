#include "proofreg/vendor_clients.h"

#include <cstdint>

#include "platform/registry/registry.h"
#include "platform/text/ansi.h"
#include "proofreg/proofing_keys.h"

namespace {

constexpr std::uint32_t kValueNameBufferSize = 1024;

}  // namespace

bool IsVendorClient(const std::string& executable) {
  platform::HKEY clients = nullptr;
  if (platform::RegOpenKeyExA(platform::HKEY_LOCAL_MACHINE, kSpellingClientsKey, 0,
                              platform::KEY_QUERY_VALUE, &clients) != platform::ERROR_SUCCESS) {
    return false;
  }
  const std::string wanted = platform::AnsiToUpper(executable);
  bool found = false;
  for (std::uint32_t index = 0; !found; ++index) {
    char name[kValueNameBufferSize] = {};
    std::uint32_t size = kValueNameBufferSize;
    const long result =
        platform::RegEnumValueA(clients, index, name, &size, nullptr, nullptr, nullptr, nullptr);
    // A name that does not fit the buffer is passed over. Any other failure
    // ends the walk as the end of the list does: a key deleted meanwhile
    // fails at every index, and skipping those would never end.
    if (result == platform::ERROR_MORE_DATA) continue;
    if (result != platform::ERROR_SUCCESS) break;
    name[kValueNameBufferSize - 1] = '\0';
    found = platform::AnsiToUpper(name).find(wanted) != std::string::npos;
  }
  platform::RegCloseKey(clients);
  return found;
}
