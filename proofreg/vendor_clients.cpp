/*
 * Opens the clients key once, lets the shared scan pull value names through a lambda that holds
 * the handle, and closes the key only after the scan.
 */
#include "proofreg/vendor_clients.h"

#include <cstdint>

#include "platform/registry/registry.h"
#include "platform/text/ansi.h"
#include "proofreg/proofing_keys.h"
#include "proofreg/value_name_scan.h"

namespace {

constexpr std::uint32_t kValueNameBufferSize = 1024;

}  // namespace

bool IsVendorClient(const std::string& executable) {
  platform::HKEY clients = nullptr;
  if (platform::RegOpenKeyExA(platform::HKEY_LOCAL_MACHINE, kSpellingClientsKey, 0,
                              platform::KEY_QUERY_VALUE, &clients) != platform::ERROR_SUCCESS) {
    return false;
  }
  const ValueNameReader readName = [clients](std::uint32_t index, std::string& name) {
    char buffer[kValueNameBufferSize] = {};
    // The call overwrites the size with the name's length, so it starts afresh for each index.
    std::uint32_t size = kValueNameBufferSize;
    const long result = platform::RegEnumValueA(clients, index, buffer, &size, nullptr, nullptr, nullptr, nullptr);
    buffer[kValueNameBufferSize - 1] = '\0';
    // On ERROR_MORE_DATA the name stays as it was; the scan skips that index.
    if (result == platform::ERROR_SUCCESS) name = buffer;
    return result;
  };
  const bool found = AnyValueNameContains(readName, platform::AnsiToUpper(executable));
  platform::RegCloseKey(clients);
  return found;
}
