/*
 * Keeps a process-wide table in which a handle is the index of its slot, guarded by one mutex. A
 * slot is free while its descriptor is negative. Adding takes the first free slot before growing
 * the table, so the number of a closed handle comes back into use.
 */
#include "platform/lz/lz_handle_table.h"

#include <unistd.h>

#include <mutex>
#include <vector>

#include "platform/lz/lz_error.h"

namespace platform {
namespace {

std::mutex& TableLock() {
  static std::mutex lock;
  return lock;
}

// Slot i holds handle i; a free slot has fd -1.
std::vector<LzHandleEntry>& Table() {
  static std::vector<LzHandleEntry> table;
  return table;
}

}  // namespace

int AddLzHandle(const LzHandleEntry& entry) {
  std::lock_guard<std::mutex> guard(TableLock());
  auto& table = Table();
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (table[i].fd < 0) {
      table[i] = entry;
      return static_cast<int>(i);
    }
  }
  if (table.size() >= static_cast<std::size_t>(kMaxLzHandles)) {
    ::close(entry.fd);
    return static_cast<int>(LZERROR_GLOBALLOC);
  }
  table.push_back(entry);
  return static_cast<int>(table.size() - 1);
}

std::optional<LzHandleEntry> FindLzHandle(int handle) {
  std::lock_guard<std::mutex> guard(TableLock());
  auto& table = Table();
  if (handle < 0 || static_cast<std::size_t>(handle) >= table.size() || table[handle].fd < 0) return std::nullopt;
  // Returned as a copy, so the caller can read it after the lock is released.
  return table[handle];
}

bool RemoveLzHandle(int handle) {
  int fd = -1;
  {
    std::lock_guard<std::mutex> guard(TableLock());
    auto& table = Table();
    if (handle < 0 || static_cast<std::size_t>(handle) >= table.size() || table[handle].fd < 0) return false;
    fd = table[handle].fd;
    // The slot is freed under the lock and the descriptor closed after it, so a slow close does
    // not hold up other threads.
    table[handle] = LzHandleEntry{};
  }
  ::close(fd);
  return true;
}

}  // namespace platform
