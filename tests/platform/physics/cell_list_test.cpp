// The broadphase cell's small list behaves as the vector it replaced: same
// items in the same order through appends, swap-removals, growth past the
// inline places and moves.

#include "platform/physics/cell_list.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace wildkin {
namespace {

std::vector<uint32_t> Items(const CellList& list) { return {list.begin(), list.end()}; }

// The vector behaviour the list must keep.
bool SwapRemove(std::vector<uint32_t>& v, uint32_t item) {
  auto at = std::find(v.begin(), v.end(), item);
  if (at == v.end()) return false;
  *at = v.back();
  v.pop_back();
  return true;
}

TEST(CellListTest, RandomAppendsAndRemovalsMatchAVector) {
  std::mt19937 random(7);
  CellList list;
  std::vector<uint32_t> model;
  for (int step = 0; step < 20000; ++step) {
    const uint32_t item = random() % 12;
    if (random() % 3 == 0) {
      ASSERT_EQ(list.SwapRemove(item), SwapRemove(model, item)) << "step " << step;
    } else {
      list.push_back(item);
      model.push_back(item);
    }
    if (step % 997 == 0) {  // a move keeps the items, inline or on the heap, and empties the source
      CellList moved(std::move(list));
      EXPECT_TRUE(list.empty());  // NOLINT(bugprone-use-after-move): a moved-from list is empty
      list = std::move(moved);
      EXPECT_TRUE(moved.empty());  // NOLINT(bugprone-use-after-move): a moved-from list is empty
    }
    ASSERT_EQ(Items(list), model) << "step " << step;
  }
}

TEST(CellListTest, ShrinkingBackToInlineSizeAndGrowingAgainKeepsOrder) {
  CellList list;
  for (uint32_t i = 0; i < 9; ++i) list.push_back(i);
  for (uint32_t i = 0; i < 8; ++i) EXPECT_TRUE(list.SwapRemove(i));
  EXPECT_EQ(Items(list), (std::vector<uint32_t>{8}));
  EXPECT_FALSE(list.SwapRemove(3)) << "an item that is not there";
  list.push_back(1);
  list.push_back(2);
  EXPECT_EQ(Items(list), (std::vector<uint32_t>{8, 1, 2}));
}

}  // namespace
}  // namespace wildkin
