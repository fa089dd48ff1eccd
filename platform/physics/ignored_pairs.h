#pragma once
// The set of collider pairs told to ignore each other, by instance id. Pair
// finding asks it about every candidate pair of two colliders that are
// named in it (a trigger that ignores everything it met asks for each of
// its neighbours every step), so it is a flat open-addressing table: one
// probe is a multiply and, mostly, one cache line. Keys are (a, b) with
// a < b (the world orders each pair), so two keys that cannot occur mark
// the free and the removed places.

#include <cassert>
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
      const Key& s = slots_[i];
      if (s == kEmpty) return false;
      if (s == k) return true;
    }
  }

  // False when it was there already.
  bool insert(const Key& k) {
    assert(k.first < k.second && "an ignored pair is keyed smaller id first");
    if (contains(k)) return false;
    // At most three quarters full: most questions are about pairs that are
    // not here (the world sketches them out first), and a table twice the
    // keys would cost more than the tree it replaced.
    if ((used_ + 1) * 4 > slots_.size() * 3) Rehash(size_ + 1);
    const size_t mask = slots_.size() - 1;
    size_t i = Mix(k) & mask;
    while (IsFull(slots_[i])) i = (i + 1) & mask;
    if (slots_[i] == kEmpty) ++used_;
    slots_[i] = k;
    ++size_;
    return true;
  }

  // False when it was not there.
  bool erase(const Key& k) {
    if (size_ == 0) return false;
    const size_t mask = slots_.size() - 1;
    for (size_t i = Mix(k) & mask;; i = (i + 1) & mask) {
      Key& s = slots_[i];
      if (s == kEmpty) return false;
      if (s == k) {
        s = kRemoved;  // keeps the probe chains through it intact
        --size_;
        return true;
      }
    }
  }

  // Removes every key for which pred(key) holds.
  template <class Pred>
  void erase_if(Pred&& pred) {
    for (Key& s : slots_)
      if (IsFull(s) && pred(std::as_const(s))) {
        s = kRemoved;
        --size_;
      }
  }

 private:
  static constexpr Key kEmpty{0, 0};
  static constexpr Key kRemoved{~uint64_t{0}, ~uint64_t{0}};
  static bool IsFull(const Key& s) { return s.first < s.second; }

  static size_t Mix(const Key& k) {
    uint64_t h = k.first * 0x9E3779B97F4A7C15ull ^ (k.second + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
    h ^= h >> 31;
    return static_cast<size_t>(h);
  }

  // Room for `count` keys at most half full, so half as many inserts again come
  // before the next rehash; removed places are dropped.
  void Rehash(size_t count) {
    size_t capacity = 16;
    while (capacity < count * 2) capacity *= 2;
    std::vector<Key> old = std::move(slots_);
    slots_.assign(capacity, kEmpty);
    used_ = size_;
    const size_t mask = capacity - 1;
    for (const Key& s : old) {
      if (!IsFull(s)) continue;
      size_t i = Mix(s) & mask;
      while (slots_[i] != kEmpty) i = (i + 1) & mask;
      slots_[i] = s;
    }
  }

  std::vector<Key> slots_;
  size_t size_ = 0;
  size_t used_ = 0;  // full and removed places: what probe chains cross
};

}  // namespace wildkin
