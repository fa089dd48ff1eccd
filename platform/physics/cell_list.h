#pragma once
// The items of one broadphase cell. Most cells hold one or two items, so up
// to kInline slot numbers live in the list itself and only a crowded cell
// allocates: a scene of tens of thousands of cells makes no allocation per
// cell. The order is a vector's: items are appended, and a removed item's
// place is taken by the last one, so walks meet items exactly as before.

#include <algorithm>
#include <cstdint>

namespace wildkin {

class CellList {
 public:
  static constexpr uint32_t kInline = 2;

  CellList() = default;
  CellList(const CellList&) = delete;
  CellList& operator=(const CellList&) = delete;
  CellList(CellList&& other) noexcept { Take(other); }
  CellList& operator=(CellList&& other) noexcept {
    if (this != &other) {
      Release();
      Take(other);
    }
    return *this;
  }
  ~CellList() { Release(); }

  const uint32_t* begin() const { return data(); }
  const uint32_t* end() const { return data() + size_; }
  uint32_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  void push_back(uint32_t item) {
    if (size_ == capacity_) Grow();
    data()[size_++] = item;
  }
  // Removes the first `item`, moving the last item into its place; false
  // when it is not here.
  bool SwapRemove(uint32_t item) {
    uint32_t* d = data();
    uint32_t* at = std::find(d, d + size_, item);
    if (at == d + size_) return false;
    *at = d[--size_];
    return true;
  }

 private:
  bool onHeap() const { return capacity_ > kInline; }
  uint32_t* data() { return onHeap() ? heap_ : inline_; }
  const uint32_t* data() const { return onHeap() ? heap_ : inline_; }
  void Grow() {
    const uint32_t capacity = capacity_ * 2;
    uint32_t* grown = new uint32_t[capacity];
    std::copy(data(), data() + size_, grown);
    Release();
    heap_ = grown;
    capacity_ = capacity;
  }
  // Frees the heap part; the items are gone with it.
  void Release() {
    if (onHeap()) delete[] heap_;
    capacity_ = kInline;
  }
  void Take(CellList& other) {
    size_ = other.size_;
    capacity_ = other.capacity_;
    if (other.onHeap())
      heap_ = other.heap_;
    else
      std::copy(other.inline_, other.inline_ + other.size_, inline_);
    other.size_ = 0;
    other.capacity_ = kInline;
  }

  uint32_t size_ = 0;
  uint32_t capacity_ = kInline;
  union {
    uint32_t inline_[kInline] = {};
    uint32_t* heap_;
  };
};

}  // namespace wildkin
