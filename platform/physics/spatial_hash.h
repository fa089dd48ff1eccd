#pragma once
// The broadphase: a uniform grid of cells kept in an open-addressing hash
// table. Items (dense slot numbers chosen by the owner) sit in every cell
// their bounds touch and move only when their cell range changes. Items too
// big for the grid (a terrain) are kept aside and met by everything. Pair
// finding, box queries and ray walks all cost in proportion to the neighbours
// involved.

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/physics/bounds.h"
#include "platform/physics/cell_list.h"

namespace wildkin {

struct CellRange {
  glm::ivec3 min{0};
  glm::ivec3 max{-1};
  bool empty() const { return max.x < min.x || max.y < min.y || max.z < min.z; }
  int64_t count() const {
    return empty() ? 0
                   : int64_t{max.x - min.x + 1} * int64_t{max.y - min.y + 1} * int64_t{max.z - min.z + 1};
  }
  friend bool operator==(const CellRange&, const CellRange&) = default;
};

class SpatialHash {
 public:
  // An item spanning more cells than this is kept out of the grid.
  static constexpr int64_t kMaxCellsPerItem = 1024;

  // Cells are `cellSize` across and `cellSize * heightScale` tall: a game
  // scene spreads over the ground far more than up, and tall cells keep
  // things standing on it from straddling two layers of cells.
  explicit SpatialHash(float cellSize = 4.0f, float heightScale = 1.0f);

  float cellSize() const { return cellSize_.x; }
  // Empties the grid; the owner places every item again.
  void SetCellSize(float size);

  // Puts item `slot` over `bounds`. Queriers are the items pair finding starts
  // from; `order` breaks ties between two queriers so each pair is met once.
  void Place(uint32_t slot, const Bounds& bounds, bool querier, uint32_t order);
  void Remove(uint32_t slot);
  bool Contains(uint32_t slot) const { return slot < items_.size() && items_[slot].live; }
  size_t size() const { return liveCount_; }
  // Items kept out of the grid, which every query meets.
  size_t oversizedCount() const { return oversized_.size(); }
  // Cells held, empty ones included (they are swept once they dominate).
  size_t cellCount() const { return cells_.size(); }
  CellRange RangeOf(const Bounds& b) const;
  // fn(a, b) once for every pair of items that share a cell (or involve an
  // item kept out of the grid) where `a` is a querier.
  template <class Fn>
  void ForEachPair(Fn&& fn);
  // The pairs of ForEachPair that have at least one item for which
  // moved(slot) holds, each once and with the same querier first;
  // `movedSlots` lists exactly those items, each once (items no longer
  // here are passed over). A scene that mostly stands still costs per
  // moved item, not per querier.
  template <class Moved, class Fn>
  void ForEachPairWithMoved(const std::vector<uint32_t>& movedSlots, Moved&& moved, Fn&& fn);
  // Whether ForEachPairWithMoved, plus testing again the pairs it leaves
  // out, would walk fewer cells than ForEachPair: the moved items' cells
  // against those of the queriers that stayed (met by ForEachPair alone).
  // An item kept out of the grid walks every item instead of cells.
  bool MovedWalkIsCheaper(const std::vector<uint32_t>& movedSlots) const;
  // fn(slot) once for every item whose cells meet `bounds`.
  template <class Fn>
  void Query(const Bounds& bounds, Fn&& fn);
  // Where a caller that asks about nearly the same place again and again (a
  // character controller) found its range's first cells last time, in the
  // walk's order; any value to start with.
  struct CellHints {
    static constexpr int kCells = 4;
    uint32_t at[kCells] = {~0u, ~0u, ~0u, ~0u};
  };
  // Query trying the hinted cells before the table: a hint that still names
  // the cell wanted spares the table's probe (cells move only when empty
  // ones are swept), the rest are looked up and remembered. The same items
  // in the same order.
  template <class Fn>
  void Query(const Bounds& bounds, CellHints& hints, Fn&& fn);
  // fn(slot) once for every item in the cells the ray crosses, nearest cell
  // first, ending at the first cell that starts beyond `limit` (fn may lower it).
  template <class Fn>
  void QueryRay(const glm::vec3& origin, const glm::vec3& direction, float& limit, Fn&& fn);

 private:
  struct Item {
    CellRange range;
    uint32_t order = 0;
    bool live = false;
    bool querier = false;
    bool oversized = false;
  };

  static uint64_t Key(int x, int y, int z) {
    constexpr uint64_t kMask = (uint64_t{1} << 21) - 1;
    return ((static_cast<uint64_t>(x) & kMask) << 42) | ((static_cast<uint64_t>(y) & kMask) << 21) |
           (static_cast<uint64_t>(z) & kMask);
  }
  static size_t Mix(uint64_t key) { return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32); }
  // The items of a cell, or null when it holds none.
  const CellList* Cell(int x, int y, int z) const {
    const uint32_t list = FindList(Key(x, y, z));
    return list == kNoList || cells_[list].items.empty() ? nullptr : &cells_[list].items;
  }
  static constexpr uint32_t kNoList = ~0u;
  uint32_t FindList(uint64_t key) const {
    const size_t mask = table_.size() - 1;
    for (size_t i = Mix(key) & mask;; i = (i + 1) & mask) {
      const uint32_t b = table_[i];
      if (b == 0) return kNoList;
      if (cells_[b - 1].key == key) return b - 1;
    }
  }
  uint32_t ListFor(uint64_t key);  // adds the cell when it is new
  void Rehash(size_t buckets);
  void Insert(uint32_t slot, const CellRange& r);
  void Erase(uint32_t slot, const CellRange& r);
  uint32_t NextStamp();
  bool Visit(uint32_t slot) {
    if (stamps_[slot] == stamp_) return false;
    stamps_[slot] = stamp_;
    return true;
  }
  void RecomputeExtent();
  // Keeps the querier sums behind QuerierWalkCost; sign -1 takes it out.
  void CountQuerier(const Item& item, int sign) {
    if (!item.live || !item.querier) return;
    if (item.oversized)
      oversizedQueriers_ += sign;
    else
      querierCells_ += sign * item.range.count();
  }
  // Whether ForEachPair starts the pair of q and o from q.
  bool StartsPair(uint32_t q, uint32_t o) const {
    const Item& iq = items_[q];
    const Item& io = items_[o];
    return iq.querier && o != q && !(io.querier && io.order < iq.order);
  }
  // fn(q, o) for every pair ForEachPair starts from the live querier q.
  template <class Fn>
  void PairsFrom(uint32_t q, Fn& fn);
  // Query with cell(x, y, z, k) finding the k-th cell of the walk.
  template <class CellAt, class Fn>
  void QueryCells(const Bounds& bounds, CellAt&& cell, Fn& fn);
  const CellList* HintedCell(int x, int y, int z, int k, CellHints& hints) const {
    const uint64_t key = Key(x, y, z);
    if (k >= CellHints::kCells) return Cell(x, y, z);
    uint32_t list = hints.at[k];
    if (list >= cells_.size() || cells_[list].key != key) hints.at[k] = list = FindList(key);
    return list == kNoList || cells_[list].items.empty() ? nullptr : &cells_[list].items;
  }

  // A cell met by some item: its key beside its items, so finding a cell
  // and walking it touch one place.
  struct GridCell {
    uint64_t key = 0;
    CellList items;
  };

  glm::vec3 cellSize_;
  glm::vec3 invCellSize_;
  float heightScale_;
  std::vector<Item> items_;
  std::vector<uint32_t> stamps_;
  uint32_t stamp_ = 0;
  // Index into cells_ plus one (0: an empty bucket); a power of two long,
  // at most half full.
  std::vector<uint32_t> table_;
  std::vector<GridCell> cells_;
  size_t emptyLists_ = 0;
  std::vector<uint32_t> oversized_;
  CellRange extent_;  // covers every gridded item; may be larger after removals
  bool extentStale_ = false;
  size_t liveCount_ = 0;
  int64_t querierCells_ = 0;      // cells covered by gridded queriers
  int64_t oversizedQueriers_ = 0;  // queriers kept out of the grid
};

// ---- templates ----

template <class Fn>
void SpatialHash::PairsFrom(uint32_t q, Fn& fn) {
  const uint32_t n = static_cast<uint32_t>(items_.size());
  const Item& iq = items_[q];
  auto starts = [&](uint32_t o) {
    const Item& io = items_[o];
    return o != q && !(io.querier && io.order < iq.order);
  };
  if (iq.oversized) {
    for (uint32_t o = 0; o < n; ++o)
      if (items_[o].live && starts(o)) fn(q, o);
    return;
  }
  for (int z = iq.range.min.z; z <= iq.range.max.z; ++z)
    for (int y = iq.range.min.y; y <= iq.range.max.y; ++y)
      for (int x = iq.range.min.x; x <= iq.range.max.x; ++x) {
        const CellList* list = Cell(x, y, z);
        if (!list) continue;
        for (uint32_t o : *list) {
          if (!starts(o)) continue;
          // Met in several shared cells: count it in the first one only.
          const glm::ivec3 first = glm::max(iq.range.min, items_[o].range.min);
          if (first.x == x && first.y == y && first.z == z) fn(q, o);
        }
      }
  for (uint32_t o : oversized_)
    if (starts(o)) fn(q, o);
}

template <class Fn>
void SpatialHash::ForEachPair(Fn&& fn) {
  if (extentStale_) RecomputeExtent();
  const uint32_t n = static_cast<uint32_t>(items_.size());
  for (uint32_t q = 0; q < n; ++q)
    if (items_[q].live && items_[q].querier) PairsFrom(q, fn);
}

template <class Moved, class Fn>
void SpatialHash::ForEachPairWithMoved(const std::vector<uint32_t>& movedSlots, Moved&& moved, Fn&& fn) {
  if (extentStale_) RecomputeExtent();
  const uint32_t n = static_cast<uint32_t>(items_.size());
  auto here = [&](uint32_t slot) { return slot < n && items_[slot].live; };
  // Started by a moved querier: all of its pairs.
  for (uint32_t q : movedSlots)
    if (here(q) && items_[q].querier) PairsFrom(q, fn);
  // Started by a querier that stayed, with a moved item: found from the
  // moved item's side, the way ForEachPair would have met it from q's.
  for (uint32_t o : movedSlots) {
    if (!here(o)) continue;
    auto stayedStarts = [&](uint32_t q) { return !moved(q) && StartsPair(q, o); };
    const Item& io = items_[o];
    if (io.oversized) {
      // Every querier meets an item kept out of the grid.
      for (uint32_t q = 0; q < n; ++q)
        if (items_[q].live && stayedStarts(q)) fn(q, o);
      continue;
    }
    for (int z = io.range.min.z; z <= io.range.max.z; ++z)
      for (int y = io.range.min.y; y <= io.range.max.y; ++y)
        for (int x = io.range.min.x; x <= io.range.max.x; ++x) {
          const CellList* list = Cell(x, y, z);
          if (!list) continue;
          for (uint32_t q : *list) {
            if (!stayedStarts(q)) continue;
            const glm::ivec3 first = glm::max(io.range.min, items_[q].range.min);
            if (first.x == x && first.y == y && first.z == z) fn(q, o);
          }
        }
    // A querier kept out of the grid meets every item.
    for (uint32_t q : oversized_)
      if (stayedStarts(q)) fn(q, o);
  }
}

template <class Fn>
void SpatialHash::Query(const Bounds& bounds, Fn&& fn) {
  QueryCells(bounds, [this](int x, int y, int z, int) { return Cell(x, y, z); }, fn);
}

template <class Fn>
void SpatialHash::Query(const Bounds& bounds, CellHints& hints, Fn&& fn) {
  QueryCells(bounds, [this, &hints](int x, int y, int z, int k) { return HintedCell(x, y, z, k, hints); }, fn);
}

template <class CellAt, class Fn>
void SpatialHash::QueryCells(const Bounds& bounds, CellAt&& cell, Fn& fn) {
  // Only an item met in two cells needs its stamp: the items kept out of the
  // grid are in no cell, and a cell lists each item once, so they and a
  // query of one cell (most of them) meet every item once without it.
  for (uint32_t o : oversized_) fn(o);
  CellRange r = RangeOf(bounds);
  if (!extent_.empty()) {
    r.min = glm::max(r.min, extent_.min);
    r.max = glm::min(r.max, extent_.max);
  }
  if (r.empty() || extent_.empty()) return;
  if (r.count() > static_cast<int64_t>(liveCount_) * 4) {
    // A query bigger than the scene: walking the items beats walking cells.
    for (uint32_t o = 0; o < items_.size(); ++o)
      if (items_[o].live && !items_[o].oversized) fn(o);
    return;
  }
  if (r.min == r.max) {
    if (const CellList* list = cell(r.min.x, r.min.y, r.min.z, 0))
      for (uint32_t o : *list) fn(o);
    return;
  }
  NextStamp();
  int k = 0;
  for (int z = r.min.z; z <= r.max.z; ++z)
    for (int y = r.min.y; y <= r.max.y; ++y)
      for (int x = r.min.x; x <= r.max.x; ++x)
        if (const CellList* list = cell(x, y, z, k++))
          for (uint32_t o : *list)
            if (Visit(o)) fn(o);
}

template <class Fn>
void SpatialHash::QueryRay(const glm::vec3& origin, const glm::vec3& dir, float& limit, Fn&& fn) {
  NextStamp();
  for (uint32_t o : oversized_)
    if (Visit(o)) fn(o);
  if (extentStale_) RecomputeExtent();
  if (extent_.empty()) return;
  // Clip the ray to the occupied part of the grid.
  const glm::vec3 lo = glm::vec3(extent_.min) * cellSize_;
  const glm::vec3 hi = glm::vec3(extent_.max + 1) * cellSize_;
  float tEnter = 0.0f, tExit = limit;
  for (int a = 0; a < 3; ++a) {
    if (std::abs(dir[a]) < 1e-12f) {
      if (origin[a] < lo[a] || origin[a] > hi[a]) return;
      continue;
    }
    float t0 = (lo[a] - origin[a]) / dir[a];
    float t1 = (hi[a] - origin[a]) / dir[a];
    if (t0 > t1) std::swap(t0, t1);
    tEnter = std::max(tEnter, t0);
    tExit = std::min(tExit, t1);
    if (tEnter > tExit) return;
  }
  const glm::vec3 start = origin + dir * tEnter;
  glm::ivec3 cell = glm::clamp(glm::ivec3(glm::floor(start * invCellSize_)), extent_.min, extent_.max);
  glm::ivec3 step(0);
  glm::vec3 tNext(std::numeric_limits<float>::infinity());
  glm::vec3 tDelta(std::numeric_limits<float>::infinity());
  for (int a = 0; a < 3; ++a) {
    if (std::abs(dir[a]) < 1e-12f) continue;
    step[a] = dir[a] > 0.0f ? 1 : -1;
    const float boundary = static_cast<float>(dir[a] > 0.0f ? cell[a] + 1 : cell[a]) * cellSize_[a];
    tNext[a] = (boundary - origin[a]) / dir[a];
    tDelta[a] = cellSize_[a] / std::abs(dir[a]);
  }
  float tCell = tEnter;
  while (tCell <= limit && tCell <= tExit) {
    if (const CellList* list = Cell(cell.x, cell.y, cell.z))
      for (uint32_t o : *list)
        if (Visit(o)) fn(o);
    const int axis = tNext.x <= tNext.y ? (tNext.x <= tNext.z ? 0 : 2) : (tNext.y <= tNext.z ? 1 : 2);
    tCell = tNext[axis];
    tNext[axis] += tDelta[axis];
    cell[axis] += step[axis];
    if (cell[axis] < extent_.min[axis] || cell[axis] > extent_.max[axis]) break;
  }
}

}  // namespace wildkin
