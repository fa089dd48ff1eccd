/*
 * Keeps the grid's contents in step with the owner's slots. Place turns bounds into a cell range
 * and edits cell lists only if that range or the oversized state changed; Remove undoes it. Cells
 * live in one array, and the hash table stores their indices plus one, so moving cells means
 * rebuilding the table. Running counts of querier cells and empty cells let the cost estimate and
 * the sweep decide without scanning, so every change to an item or list must keep them right.
 */
#include "platform/physics/spatial_hash.h"

namespace wildkin {

namespace {
constexpr int kCoordLimit = (1 << 20) - 1;  // what a cell key can hold per axis

int CellCoord(float v, float inv) {
  const float c = v * inv;
  // The clamps come before the cast because converting a float too large for an int is undefined.
  if (!(c > -kCoordLimit)) return -kCoordLimit;  // also catches NaN
  if (c > kCoordLimit) return kCoordLimit;
  // floor() by hand: without SSE4.1 the library call dominates a sync.
  const int i = static_cast<int>(c);
  // The cast drops the fraction towards zero, so -0.5 becomes 0 and needs one less to land in cell
  // -1, while -2.0 stays at -2.
  return c < static_cast<float>(i) ? i - 1 : i;
}
}  // namespace

SpatialHash::SpatialHash(float cellSize, float heightScale)
    : cellSize_(cellSize, cellSize * heightScale, cellSize), invCellSize_(1.0f / cellSize_), heightScale_(heightScale) {
  table_.assign(64, 0u);
}

void SpatialHash::SetCellSize(float size) {
  // Written as a negation so that NaN is turned away too.
  if (!(size > 0.0f) || size == cellSize_.x) return;
  // Every item leaves; the owner places them again at its next sync.
  for (Item& item : items_) item = Item{};
  querierCells_ = 0;
  oversizedQueriers_ = 0;
  cells_.clear();
  emptyLists_ = 0;
  table_.assign(64, 0u);
  oversized_.clear();
  extent_ = CellRange{};
  extentStale_ = false;
  liveCount_ = 0;
  cellSize_ = glm::vec3(size, size * heightScale_, size);
  invCellSize_ = 1.0f / cellSize_;
}

CellRange SpatialHash::RangeOf(const Bounds& b) const {
  const glm::vec3 lo = b.min(), hi = b.max();
  CellRange r;
  r.min = {CellCoord(lo.x, invCellSize_.x), CellCoord(lo.y, invCellSize_.y), CellCoord(lo.z, invCellSize_.z)};
  r.max = {CellCoord(hi.x, invCellSize_.x), CellCoord(hi.y, invCellSize_.y), CellCoord(hi.z, invCellSize_.z)};
  return r;
}

// The bucket count must be a power of two for the mask, and larger than the number of cells so
// that probing always ends at an empty bucket.
void SpatialHash::Rehash(size_t buckets) {
  table_.assign(buckets, 0u);
  const size_t mask = buckets - 1;
  for (uint32_t list = 0; list < cells_.size(); ++list) {
    size_t i = Mix(cells_[list].key) & mask;
    while (table_[i] != 0) i = (i + 1) & mask;
    table_[i] = list + 1;
  }
}

uint32_t SpatialHash::ListFor(uint64_t key) {
  const uint32_t found = FindList(key);
  if (found != kNoList) return found;
  // Growing comes before the new cell is added; otherwise Rehash would enter it and the code below
  // would enter it again. With 64 buckets, the 33rd cell doubles the table.
  if ((cells_.size() + 1) * 2 > table_.size()) Rehash(table_.size() * 2);
  const uint32_t list = static_cast<uint32_t>(cells_.size());
  cells_.emplace_back().key = key;
  // A new cell counts as empty until Insert puts its first item in and takes the count back.
  ++emptyLists_;
  const size_t mask = table_.size() - 1;
  size_t i = Mix(key) & mask;
  while (table_[i] != 0) i = (i + 1) & mask;
  table_[i] = list + 1;
  return list;
}

void SpatialHash::Place(uint32_t slot, const Bounds& bounds, bool querier, uint32_t order) {
  if (slot >= items_.size()) {
    items_.resize(slot + 1);
    stamps_.resize(slot + 1, 0);
  }
  Item& item = items_[slot];
  // Taken out with the old flags and range, before they are overwritten, and added back with the
  // new ones. Skipping either side would make the querier sums drift.
  CountQuerier(item, -1);
  item.querier = querier;
  item.order = order;
  const CellRange r = RangeOf(bounds);
  // A range of 32 x 32 x 1 cells makes 1024 and still goes in the grid; 33 x 32 x 1 makes 1056 and
  // is kept aside.
  const bool oversized = r.count() > kMaxCellsPerItem;
  if (item.live && item.range == r && item.oversized == oversized) {
    CountQuerier(item, +1);
    return;
  }
  if (item.live) {
    if (item.oversized)
      std::erase(oversized_, slot);
    else
      Erase(slot, item.range);
  } else {
    item.live = true;
    ++liveCount_;
  }
  item.range = r;
  item.oversized = oversized;
  CountQuerier(item, +1);
  if (oversized) {
    oversized_.push_back(slot);
    return;
  }
  Insert(slot, r);
  // The extent only grows here. Cells left behind are trimmed later by RecomputeExtent, since a
  // range too large costs time but misses nothing.
  if (extent_.empty()) {
    extent_ = r;
  } else {
    extent_.min = glm::min(extent_.min, r.min);
    extent_.max = glm::max(extent_.max, r.max);
  }
}

// Compares the moved items' cells with those of the queriers that stayed. With 100 queriers of 2
// cells each, 10 moving gives 20 against 180, so the moved walk wins; 50 moving gives 100 against
// 100, and it doesn't.
bool SpatialHash::MovedWalkIsCheaper(const std::vector<uint32_t>& movedSlots) const {
  const int64_t live = static_cast<int64_t>(liveCount_);
  int64_t movedCells = 0, movedLive = 0, stayedCells = querierCells_, stayedOversized = oversizedQueriers_;
  for (uint32_t slot : movedSlots) {
    if (!Contains(slot)) continue;
    const Item& item = items_[slot];
    ++movedLive;
    const int64_t cells = item.oversized ? live : item.range.count();
    movedCells += cells;
    if (item.querier) {
      // A moved querier walks the same in both.
      if (item.oversized)
        --stayedOversized;
      else
        stayedCells -= cells;
    }
    // What the stayed queriers walk only falls from here: once the moved
    // items cost as much, the answer is known (most of a scene moving).
    if (movedCells >= stayedCells + stayedOversized * (live - movedLive)) return false;
  }
  // A querier kept out of the grid that stayed meets the moved items in both
  // walks; ForEachPair alone has it meet the rest.
  return movedCells < stayedCells + stayedOversized * (live - movedLive);
}

void SpatialHash::Remove(uint32_t slot) {
  if (!Contains(slot)) return;
  Item& item = items_[slot];
  CountQuerier(item, -1);
  if (item.oversized)
    std::erase(oversized_, slot);
  else
    Erase(slot, item.range);
  item = Item{};
  --liveCount_;
  extentStale_ = true;
}

void SpatialHash::Insert(uint32_t slot, const CellRange& r) {
  for (int z = r.min.z; z <= r.max.z; ++z)
    for (int y = r.min.y; y <= r.max.y; ++y)
      for (int x = r.min.x; x <= r.max.x; ++x) {
        // ListFor may grow cells_ and move the lists, so this reference must not outlive one round
        // of the loop.
        CellList& items = cells_[ListFor(Key(x, y, z))].items;
        if (items.empty()) --emptyLists_;
        items.push_back(slot);
      }
}

// The range must be the one the item was inserted with, or its slot stays behind in cells outside
// it.
void SpatialHash::Erase(uint32_t slot, const CellRange& r) {
  for (int z = r.min.z; z <= r.max.z; ++z)
    for (int y = r.min.y; y <= r.max.y; ++y)
      for (int x = r.min.x; x <= r.max.x; ++x) {
        const uint32_t list = FindList(Key(x, y, z));
        if (list == kNoList) continue;
        CellList& items = cells_[list].items;
        if (!items.SwapRemove(slot)) continue;
        if (items.empty()) ++emptyLists_;
      }
  extentStale_ = true;
}

uint32_t SpatialHash::NextStamp() {
  // When the counter wraps, old stamps could match new ones and hide items from a query, so all
  // are cleared. Zero is skipped because it marks a slot not yet visited.
  if (++stamp_ == 0) {
    std::fill(stamps_.begin(), stamps_.end(), 0u);
    stamp_ = 1;
  }
  return stamp_;
}

void SpatialHash::RecomputeExtent() {
  extent_ = CellRange{};
  for (const Item& item : items_) {
    if (!item.live || item.oversized) continue;
    if (extent_.empty()) {
      extent_ = item.range;
    } else {
      extent_.min = glm::min(extent_.min, item.range.min);
      extent_.max = glm::max(extent_.max, item.range.max);
    }
  }
  extentStale_ = false;
  // Empty cells pile up as things wander; drop them once they dominate.
  if (emptyLists_ <= 256 || emptyLists_ * 2 <= cells_.size()) return;
  size_t kept = 0;
  for (size_t i = 0; i < cells_.size(); ++i) {
    if (cells_[i].items.empty()) continue;
    if (kept != i) {
      // Packing changes cell indices, so the table must be rebuilt below. Hints held by callers
      // may now name another cell, which HintedCell notices by comparing keys.
      cells_[kept].key = cells_[i].key;
      cells_[kept].items = std::move(cells_[i].items);
    }
    ++kept;
  }
  cells_.resize(kept);
  emptyLists_ = 0;
  size_t buckets = 64;
  while (buckets < kept * 2 + 2) buckets *= 2;
  Rehash(buckets);
}

}  // namespace wildkin
