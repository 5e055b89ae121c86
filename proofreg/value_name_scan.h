// The scan over a key's value names that the vendor-client test makes,
// apart from the registry so that its stopping rule can be tested against
// any sequence of results.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// Reads the name of value `index` into `name`; returns a Windows error code:
// ERROR_SUCCESS, ERROR_MORE_DATA for a name that does not fit the buffer,
// ERROR_NO_MORE_ITEMS past the last value, or another failure.
using ValueNameReader = std::function<long(std::uint32_t index, std::string& name)>;

// Whether an upper-cased value name contains `upperText`. Names that do not
// fit are passed over; the end of the list and any other failure end the
// scan (a key deleted meanwhile fails at every index, so passing over those
// would never end).
bool AnyValueNameContains(const ValueNameReader& read, const std::string& upperText);
