// A vector that holds its first element in place: nearly every key of a hive
// has one block of the file, so the list of a key's blocks takes no
// allocation of its own (a hive of 9,000 keys, or a run that makes a
// thousand, would make one each). For small trivially copyable elements.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>

namespace platform {

// Keeps one element inside the object and moves all of them to a heap block once room for more is
// needed. heap_ alone decides where the elements are: null means first_, anything else a block
// this object owns. Shrinking keeps the block; only Release or a move away gives it up. Pointers
// to elements end with a growth or a move.
template <typename T>
class HiveSmallVector {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

 public:
  HiveSmallVector() = default;
  HiveSmallVector(const HiveSmallVector& other) { CopyFrom(other); }
  HiveSmallVector& operator=(const HiveSmallVector& other) {
    // Without this check, clear() would empty the source before it is copied.
    if (this != &other) {
      clear();
      CopyFrom(other);
    }
    return *this;
  }
  HiveSmallVector(HiveSmallVector&& other) noexcept { TakeFrom(other); }
  HiveSmallVector& operator=(HiveSmallVector&& other) noexcept {
    if (this != &other) {
      Release();
      TakeFrom(other);
    }
    return *this;
  }
  ~HiveSmallVector() { Release(); }

  bool empty() const { return size_ == 0; }
  std::size_t size() const { return size_; }
  T* data() { return heap_ ? heap_ : &first_; }
  const T* data() const { return heap_ ? heap_ : &first_; }
  T* begin() { return data(); }
  T* end() { return data() + size_; }
  const T* begin() const { return data(); }
  const T* end() const { return data() + size_; }
  T& operator[](std::size_t i) { return data()[i]; }
  const T& operator[](std::size_t i) const { return data()[i]; }
  T& front() { return data()[0]; }
  const T& front() const { return data()[0]; }
  // Needs a non-empty vector, as does pop_back: size_ is unsigned and would wrap below 0.
  T& back() { return data()[size_ - 1]; }
  const T& back() const { return data()[size_ - 1]; }

  void push_back(const T& item) {
    if (size_ == Capacity()) Grow(2 * Capacity());
    data()[size_++] = item;
  }
  template <typename... Args>
  T& emplace_back(Args&&... args) {
    push_back(T(std::forward<Args>(args)...));
    return back();
  }
  void pop_back() { --size_; }
  void clear() { size_ = 0; }
  void reserve(std::size_t capacity) {
    if (capacity > Capacity()) Grow(capacity);
  }
  void resize(std::size_t size) {
    reserve(size);
    // New slots are always written, since they may be raw memory or hold elements dropped earlier.
    for (std::size_t i = size_; i < size; ++i) data()[i] = T();
    size_ = static_cast<std::uint32_t>(size);
  }

 private:
  // The slot in place counts as 1 although capacity_ is then 0, so doubling goes 1, 2, 4 and never
  // sticks at 0.
  std::size_t Capacity() const { return heap_ ? capacity_ : 1; }

  void Grow(std::size_t capacity) {
    T* bigger = static_cast<T*>(::operator new(capacity * sizeof(T)));
    // Copies before the old block is freed, and after the allocation, so a failed allocation
    // leaves the vector as it was.
    for (std::size_t i = 0; i < size_; ++i) new (bigger + i) T(data()[i]);
    if (heap_) ::operator delete(heap_);
    heap_ = bigger;
    capacity_ = static_cast<std::uint32_t>(capacity);
  }

  void Release() {
    if (heap_) ::operator delete(heap_);
    heap_ = nullptr;
    capacity_ = 0;
    size_ = 0;
  }

  // Expects an empty target, whose block is reused if large enough.
  void CopyFrom(const HiveSmallVector& other) {
    reserve(other.size_);
    for (std::size_t i = 0; i < other.size_; ++i) data()[i] = other.data()[i];
    size_ = other.size_;
  }

  // Expects a target without a block, or that block would leak. Clearing other.heap_ keeps both
  // destructors from freeing the same memory.
  void TakeFrom(HiveSmallVector& other) {
    size_ = other.size_;
    capacity_ = other.capacity_;
    heap_ = other.heap_;
    first_ = other.first_;
    other.heap_ = nullptr;
    other.capacity_ = 0;
    other.size_ = 0;
  }

  T first_{};
  T* heap_ = nullptr;
  std::uint32_t size_ = 0;
  std::uint32_t capacity_ = 0;
};

}  // namespace platform
