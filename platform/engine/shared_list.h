#pragma once
// A list of editor values that many objects hold the same contents of — a
// character's element table, an enemy's attack clips: one pointer to shared,
// counted storage. Lists made from values are interned, so every object
// given the same contents (by content files or by code) points at one copy;
// writing through the non-const accessors gives the object its own copy
// first (copy-on-write). Reflected like a std::vector of its items.
//
// Interned contents stay for the program's life, like SharedText: meant for
// the bounded set of lists content and code spell out.
//
// T needs == and std::hash<T>.

#include <atomic>
#include <cassert>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace wildkin {

template <class T>
class SharedList {
 public:
  using value_type = T;
  using const_iterator = typename std::vector<T>::const_iterator;

  SharedList() = default;
  SharedList(std::vector<T> items) : block_(Intern(std::move(items))) {}  // NOLINT(google-explicit-constructor)
  SharedList(std::initializer_list<T> items) : SharedList(std::vector<T>(items)) {}
  SharedList(const SharedList& other) : block_(other.block_) { Retain(block_); }
  SharedList(SharedList&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
  SharedList& operator=(SharedList other) noexcept {
    std::swap(block_, other.block_);
    return *this;
  }
  ~SharedList() { Release(block_); }

  size_t size() const { return block_ ? block_->items.size() : 0; }
  bool empty() const { return size() == 0; }
  const T& operator[](size_t i) const {
    assert(i < size() && "SharedList index out of range");
    return block_->items[i];
  }
  const_iterator begin() const { return Items().begin(); }
  const_iterator end() const { return Items().end(); }
  const std::vector<T>& Items() const { return block_ ? block_->items : Empty(); }

  // Writing accessors: the list is made this object's own first.
  T& operator[](size_t i) {
    assert(i < size() && "SharedList index out of range");
    return Own()[i];
  }
  void push_back(T item) { Own().push_back(std::move(item)); }
  void clear() { *this = SharedList(); }

  // Whether two lists hold the same items (interned equal lists are one block).
  friend bool operator==(const SharedList& a, const SharedList& b) {
    return a.block_ == b.block_ || a.Items() == b.Items();
  }
  friend bool operator==(const SharedList& a, const std::vector<T>& b) { return a.Items() == b; }

  // Whether this object shares its items with others (tests, memory figures).
  bool Shared() const { return block_ && block_->refs.load(std::memory_order_relaxed) > 1; }

 private:
  struct Block {
    explicit Block(std::vector<T> i) : items(std::move(i)) {}
    std::atomic<int> refs{1};
    std::vector<T> items;
  };

  static const std::vector<T>& Empty() {
    static const std::vector<T> kEmpty;
    return kEmpty;
  }

  static void Retain(Block* b) {
    if (b) b->refs.fetch_add(1, std::memory_order_relaxed);
  }
  static void Release(Block* b) {
    if (b && b->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) delete b;
  }

  std::vector<T>& Own() {
    if (!block_) {
      block_ = new Block({});
    } else if (block_->refs.load(std::memory_order_acquire) > 1) {
      Block* own = new Block(block_->items);
      Release(block_);
      block_ = own;
    }
    return block_->items;
  }

  static size_t HashOf(const std::vector<T>& items) {
    size_t h = items.size();
    for (const T& item : items) h ^= std::hash<T>()(item) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h;
  }

  // The one block of these contents; the pool keeps a count on it, so an
  // interned block is never freed and always counts as shared.
  static Block* Intern(std::vector<T> items) {
    if (items.empty()) return nullptr;
    struct Pool {
      std::mutex mutex;  // lists may be made on a loading thread
      std::unordered_multimap<size_t, Block*> blocks;
    };
    static Pool* pool = new Pool;  // never destroyed: static objects' lists may outlive it
    const size_t hash = HashOf(items);
    std::lock_guard lock(pool->mutex);
    auto [first, last] = pool->blocks.equal_range(hash);
    for (auto it = first; it != last; ++it) {
      if (it->second->items == items) {
        Retain(it->second);
        return it->second;
      }
    }
    Block* b = new Block(std::move(items));
    b->items.shrink_to_fit();
    Retain(b);  // the pool's count
    pool->blocks.emplace(hash, b);
    return b;
  }

  Block* block_ = nullptr;  // null is the empty list
};

}  // namespace wildkin
