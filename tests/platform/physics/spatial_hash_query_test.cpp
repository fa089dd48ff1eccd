#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/physics/spatial_hash.h"

namespace wildkin {
namespace {

// A box query meets every live item whose bounds meet the box exactly once,
// and no removed item, whatever the shape of the query: one cell (met
// without stamps), several cells, more cells than the scene holds, and the
// items kept out of the grid in each. The scene is reshuffled between
// rounds (moves, growth into and out of the oversized list, removals).
TEST(SpatialHash, BoxQueriesMeetEachTouchingItemOnceAtEverySize) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> pos(-30.0f, 30.0f), size(0.05f, 6.0f), coin(0.0f, 1.0f);
  SpatialHash hash(4.0f, 4.0f);
  constexpr uint32_t kItems = 200;
  std::vector<Bounds> bounds(kItems);
  std::vector<bool> live(kItems, false);
  auto reshuffle = [&] {
    for (uint32_t i = 0; i < kItems; ++i) {
      const float roll = coin(rng);
      if (roll < 0.1f) {
        hash.Remove(i);
        live[i] = false;
        continue;
      }
      if (live[i] && roll < 0.4f) continue;  // stays put
      // A few items too big for the grid, as a terrain or a despawn sphere.
      const float big = coin(rng) < 0.03f ? 200.0f : 1.0f;
      bounds[i] = Bounds({pos(rng), pos(rng) * 0.2f, pos(rng)}, glm::vec3(size(rng), size(rng), size(rng)) * big);
      hash.Place(i, bounds[i], false, i + 1);
      live[i] = true;
    }
  };
  const struct {
    const char* what;
    float extent;
  } sizes[] = {{"within a cell", 0.3f}, {"a few cells", 3.0f}, {"more cells than the scene", 400.0f}};
  int single = 0;
  for (int round = 0; round < 20; ++round) {
    reshuffle();
    for (const auto& s : sizes) {
      for (int q = 0; q < 30; ++q) {
        const Bounds box({pos(rng), pos(rng) * 0.2f, pos(rng)}, glm::vec3(s.extent));
        if (hash.RangeOf(box).count() == 1) ++single;
        std::vector<int> met(kItems, 0);
        hash.Query(box, [&](uint32_t slot) { ++met[slot]; });
        for (uint32_t i = 0; i < kItems; ++i) {
          SCOPED_TRACE(std::string(s.what) + ", round " + std::to_string(round) + ", item " + std::to_string(i));
          EXPECT_LE(met[i], 1) << "met twice";
          if (!live[i]) {
            EXPECT_EQ(met[i], 0) << "a removed item";
          } else if (bounds[i].Intersects(box)) {
            EXPECT_EQ(met[i], 1) << "missed";
          }
        }
      }
    }
  }
  EXPECT_GT(single, 100) << "the one-cell path was not exercised";
}

// A hinted query meets the same items in the same order as a plain one,
// whatever the hints hold: nothing yet, cells that since emptied, cells
// moved by the sweep of empty ones, a grid of another cell size.
TEST(SpatialHash, HintedQueriesMeetWhatPlainQueriesMeet) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> pos(-60.0f, 60.0f), size(0.1f, 3.0f), jitter(-0.5f, 0.5f), reach(0.2f, 6.0f);
  SpatialHash hash(4.0f, 4.0f);
  constexpr uint32_t kItems = 300;
  std::vector<Bounds> bounds(kItems);
  auto scatter = [&](float spread) {
    for (uint32_t i = 0; i < kItems; ++i) {
      bounds[i] = Bounds({pos(rng) * spread, pos(rng) * 0.1f, pos(rng) * spread}, glm::vec3(size(rng)));
      hash.Place(i, bounds[i], false, i + 1);
    }
  };
  struct Site {
    glm::vec3 at;
    SpatialHash::CellHints hints;
  };
  std::vector<Site> sites(60);
  for (Site& s : sites) s.at = {pos(rng), 0.0f, pos(rng)};
  auto compare = [&](const char* when) {
    for (Site& s : sites) {
      const Bounds box(s.at + glm::vec3(jitter(rng), jitter(rng), jitter(rng)), glm::vec3(reach(rng)));
      std::vector<uint32_t> plain, hinted;
      hash.Query(box, [&](uint32_t slot) { plain.push_back(slot); });
      hash.Query(box, s.hints, [&](uint32_t slot) { hinted.push_back(slot); });
      EXPECT_EQ(hinted, plain) << when;
    }
  };
  scatter(1.0f);
  compare("first hints");
  compare("hints from the query before");
  // Everything gathers in the middle: most cells empty, then the sweep of
  // empty cells (run by a pair walk after a removal) moves the rest to
  // other places in the cell list.
  scatter(0.05f);
  compare("hints naming emptied cells");
  const size_t beforeSweep = hash.cellCount();
  hash.Remove(0);
  hash.Place(0, bounds[0], false, 1);
  hash.ForEachPair([](uint32_t, uint32_t) {});
  ASSERT_LT(hash.cellCount(), beforeSweep / 4) << "the empty cells were not swept";
  compare("hints after the sweep");
  scatter(1.0f);
  compare("hints after the sweep, items back");
  hash.SetCellSize(2.5f);
  scatter(1.0f);
  compare("hints from a grid of another cell size");
}

}  // namespace
}  // namespace wildkin
