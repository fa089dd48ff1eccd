#pragma once
// Stable-address storage for many objects of one type, packed in fixed-size
// chunks so a pass over them walks memory in order. Freed slots are reused.

#include <cstddef>
#include <algorithm>
#include <cassert>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace wildkin {

template <class T, size_t ChunkSize = 256>
class ChunkedPool {
 public:
  ChunkedPool() = default;
  ChunkedPool(const ChunkedPool&) = delete;
  ChunkedPool& operator=(const ChunkedPool&) = delete;
  ~ChunkedPool() { Clear(); }

  struct Created {
    T* item;
    uint32_t index;  // pass back to Free
  };

  template <class... Args>
  Created Create(Args&&... args) {
    uint32_t index;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else {
      index = used_++;
      if (index / ChunkSize >= chunks_.size()) chunks_.push_back(std::make_unique<Chunk>());
      live_.push_back(0);
    }
    T* item = std::construct_at(Slot(index), std::forward<Args>(args)...);
    live_[index] = 1;
    ++count_;
    return {item, index};
  }

  void Free(uint32_t index) {
    std::destroy_at(Slot(index));
    live_[index] = 0;
    free_.push_back(index);
    --count_;
  }

  // The index Create gave `item` (an item of this pool), found from its
  // address, for callers that would rather not keep it: one test per chunk.
  uint32_t IndexOf(const T* item) const {
    const std::less<const T*> before;
    for (size_t c = 0; c < chunks_.size(); ++c) {
      const T* first = std::launder(reinterpret_cast<const T*>(chunks_[c]->storage));
      if (!before(item, first) && before(item, first + ChunkSize))
        return static_cast<uint32_t>(c * ChunkSize + static_cast<size_t>(item - first));
    }
    assert(false && "the item is not in this pool");
    return 0;
  }

  // Calls fn(T*) for each live item in slot order. Items created during the
  // pass are not visited; none may be freed during it.
  template <class Fn>
  void ForEach(Fn&& fn) {
    const uint32_t end = used_;
    for (uint32_t c = 0; c * ChunkSize < end; ++c) {
      T* base = std::launder(reinterpret_cast<T*>(chunks_[c]->storage));
      const uint32_t first = c * static_cast<uint32_t>(ChunkSize);
      const uint32_t last = std::min<uint32_t>(end, first + static_cast<uint32_t>(ChunkSize));
      const uint8_t* live = live_.data() + first;
      for (uint32_t i = 0; i < last - first; ++i)
        if (live[i]) fn(base + i);
    }
  }

  size_t size() const { return count_; }

  void Clear() {
    for (uint32_t i = 0; i < used_; ++i)
      if (live_[i]) std::destroy_at(Slot(i));
    chunks_.clear();
    live_.clear();
    free_.clear();
    used_ = 0;
    count_ = 0;
  }

 private:
  struct Chunk {
    alignas(T) std::byte storage[sizeof(T) * ChunkSize];
  };

  T* Slot(uint32_t index) {
    return std::launder(reinterpret_cast<T*>(chunks_[index / ChunkSize]->storage)) + index % ChunkSize;
  }

  std::vector<std::unique_ptr<Chunk>> chunks_;
  std::vector<uint8_t> live_;
  std::vector<uint32_t> free_;
  uint32_t used_ = 0;
  size_t count_ = 0;
};

}  // namespace wildkin
