// An array of plain records zeroed by the allocator: fresh pages come zeroed, so the pages
// that are never written do not become resident, where a vector writes every element.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <type_traits>

namespace lexmoor {

template <class T>
class ZeroedArray {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

 public:
  explicit ZeroedArray(size_t count)
      : raw_(std::calloc(count * sizeof(T) + alignof(T), 1), &std::free) {
    if (!raw_) throw std::bad_alloc();  // as a vector would
    // The allocator aligns to 16 bytes; records of a cache line's half must not straddle one.
    void* at = raw_.get();
    size_t room = count * sizeof(T) + alignof(T);
    data_ = static_cast<T*>(std::align(alignof(T), count * sizeof(T), at, room));
    size_ = count;
  }
  T& operator[](size_t i) { return data_[i]; }
  const T& operator[](size_t i) const { return data_[i]; }
  size_t size() const { return size_; }

 private:
  std::unique_ptr<void, decltype(&std::free)> raw_;
  T* data_ = nullptr;
  size_t size_ = 0;
};

}  // namespace lexmoor
