// The open LZ handles of the process: each is a host file descriptor with the
// access it was opened for and, for a compressed source, its SZDD header. The
// table is shared by all threads; the calls lock it briefly and never hold
// the lock while data are copied.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/lz/szdd_header.h"

namespace platform {

struct LzHandleEntry {
  int fd = -1;
  bool readable = false;
  bool writable = false;
  std::optional<SzddHeader> szdd;  // set when the file is SZDD-compressed
};

// Takes ownership of `entry.fd`. Returns the new handle (>= 0), or
// LZERROR_GLOBALLOC when kMaxLzHandles are open (the descriptor is closed).
int AddLzHandle(const LzHandleEntry& entry);

// The entry of `handle`, if it is open.
std::optional<LzHandleEntry> FindLzHandle(int handle);

// Closes the descriptor and frees the handle; false for an unknown handle.
bool RemoveLzHandle(int handle);

inline constexpr int kMaxLzHandles = 256;

}  // namespace platform
