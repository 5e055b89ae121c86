// Slots of one size for the keys and blocks of parsed hives: a hive file of
// 9,000 keys makes 9,000 of each, and taking them from chunks is much cheaper
// than one malloc each. A freed slot goes back to its pool for the next one;
// the chunks stay with the process (the system takes them back at exit, and
// they stay reachable, so leak checkers do not count them). A sanitizer build
// takes every slot from the heap, so that use after free is still caught.
#pragma once

#include <atomic>
#include <cstddef>
#include <mutex>
#include <new>
#include <thread>

#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define LEX_HIVE_POOL_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LEX_HIVE_POOL_OFF 1
#endif
#endif

namespace platform {

// A pool is held for a few instructions at a time, by one thread nearly
// always: a flag costs a fraction of a mutex, which reading a file of 9,000
// keys would take 18,000 times.
class HivePoolLock {
 public:
  void lock() {
    while (locked_.exchange(true, std::memory_order_acquire)) std::this_thread::yield();
  }
  void unlock() { locked_.store(false, std::memory_order_release); }

 private:
  std::atomic<bool> locked_{false};
};

template <std::size_t Size>
class HiveSlotPool {
 public:
  static void* Take() {
#ifdef LEX_HIVE_POOL_OFF
    return ::operator new(Size);
#else
    HiveSlotPool& pool = Instance();
    std::lock_guard guard(pool.lock_);
    if (pool.free_) {
      Slot* slot = pool.free_;
      pool.free_ = slot->next;
      return slot;
    }
    if (pool.used_ == kSlotsPerChunk) {
      Chunk* chunk = NewChunk();
      chunk->previous = pool.chunks_;
      pool.chunks_ = chunk;
      pool.used_ = 0;
    }
    return &pool.chunks_->slots[pool.used_++];
#endif
  }

  static void Give(void* memory) {
#ifdef LEX_HIVE_POOL_OFF
    ::operator delete(memory);
#else
    HiveSlotPool& pool = Instance();
    std::lock_guard guard(pool.lock_);
    Slot* slot = static_cast<Slot*>(memory);
    slot->next = pool.free_;
    pool.free_ = slot;
#endif
  }

 private:
  union Slot {
    Slot* next;
    alignas(std::max_align_t) unsigned char bytes[Size];
  };
  // Chunks of 64 KiB (with the link to the one before): a few keys take
  // few pages.
  static constexpr std::size_t kSlotsPerChunk = (65536 - alignof(std::max_align_t)) / sizeof(Slot);
  struct Chunk {
    Slot slots[kSlotsPerChunk];
    Chunk* previous = nullptr;
  };

  // A chunk whose pages are all there from the start: one call to the
  // system instead of a fault for each page as the slots are first used.
  static Chunk* NewChunk() {
#if defined(MAP_POPULATE)
    void* memory = ::mmap(nullptr, sizeof(Chunk), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (memory != MAP_FAILED) return new (memory) Chunk;
#endif
    return new Chunk;
  }

  static HiveSlotPool& Instance() {
    static HiveSlotPool* const pool = new HiveSlotPool;  // never destroyed: slots may outlive statics
    return *pool;
  }

  HivePoolLock lock_;
  Slot* free_ = nullptr;
  Chunk* chunks_ = nullptr;
  std::size_t used_ = kSlotsPerChunk;
};

// An allocator that takes single objects from the pool of their size.
template <typename T>
struct HiveSlotAllocator {
  using value_type = T;
  HiveSlotAllocator() = default;
  template <typename U>
  HiveSlotAllocator(const HiveSlotAllocator<U>&) {}

  T* allocate(std::size_t n) {
    if (n == 1) return static_cast<T*>(HiveSlotPool<sizeof(T)>::Take());
    return static_cast<T*>(::operator new(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) {
    if (n == 1) {
      HiveSlotPool<sizeof(T)>::Give(p);
    } else {
      ::operator delete(p);
    }
  }
  template <typename U>
  bool operator==(const HiveSlotAllocator<U>&) const {
    return true;
  }
};

}  // namespace platform
