#pragma once
// The set of collider pairs told to ignore each other, by instance id. Pair
// finding asks it about every candidate pair of two colliders that are
// named in it (a trigger that ignores everything it met asks for each of
// its neighbours every step), so it is a flat open-addressing table: one
// probe is a multiply and, mostly, one cache line.

#include <cstdint>
#include <utility>
#include <vector>

namespace wildkin {

class IgnoredPairs {
 public:
  using Key = std::pair<uint64_t, uint64_t>;

  bool empty() const { return size_ == 0; }
  size_t size() const { return size_; }

  bool contains(const Key& k) const {
    if (size_ == 0) return false;
    const size_t mask = slots_.size() - 1;
    for (size_t i = Mix(k) & mask;; i = (i + 1) & mask) {
      const Slot& s = slots_[i];
      if (s.state == kEmpty) return false;
      if (s.state == kFull && s.key == k) return true;
    }
  }

  // False when it was there already.
  bool insert(const Key& k) {
    if (contains(k)) return false;
    if ((used_ + 1) * 2 > slots_.size()) Rehash(size_ + 1);
    const size_t mask = slots_.size() - 1;
    size_t i = Mix(k) & mask;
    while (slots_[i].state == kFull) i = (i + 1) & mask;
    if (slots_[i].state == kEmpty) ++used_;
    slots_[i] = {k, kFull};
    ++size_;
    return true;
  }

  // False when it was not there.
  bool erase(const Key& k) {
    if (size_ == 0) return false;
    const size_t mask = slots_.size() - 1;
    for (size_t i = Mix(k) & mask;; i = (i + 1) & mask) {
      Slot& s = slots_[i];
      if (s.state == kEmpty) return false;
      if (s.state == kFull && s.key == k) {
        s.state = kRemoved;  // keeps the probe chains through it intact
        --size_;
        return true;
      }
    }
  }

  // Removes every key for which pred(key) holds.
  template <class Pred>
  void erase_if(Pred&& pred) {
    for (Slot& s : slots_)
      if (s.state == kFull && pred(s.key)) {
        s.state = kRemoved;
        --size_;
      }
  }

 private:
  static constexpr uint8_t kEmpty = 0, kFull = 1, kRemoved = 2;
  struct Slot {
    Key key{0, 0};
    uint8_t state = kEmpty;
  };

  static size_t Mix(const Key& k) {
    uint64_t h = k.first * 0x9E3779B97F4A7C15ull ^ (k.second + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
    h ^= h >> 31;
    return static_cast<size_t>(h);
  }

  // Room for `count` keys with as many inserts again before the next
  // rehash; removed places are dropped.
  void Rehash(size_t count) {
    size_t capacity = 16;
    while (capacity < count * 4) capacity *= 2;
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(capacity, Slot{});
    used_ = size_;
    const size_t mask = capacity - 1;
    for (const Slot& s : old) {
      if (s.state != kFull) continue;
      size_t i = Mix(s.key) & mask;
      while (slots_[i].state != kEmpty) i = (i + 1) & mask;
      slots_[i] = s;
    }
  }

  std::vector<Slot> slots_;
  size_t size_ = 0;
  size_t used_ = 0;  // full and removed places: what probe chains cross
};

}  // namespace wildkin
