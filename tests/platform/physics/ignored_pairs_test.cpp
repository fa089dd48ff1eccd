#include <gtest/gtest.h>

#include <random>
#include <set>

#include "platform/physics/ignored_pairs.h"

namespace wildkin {
namespace {

// Long runs of inserts, erases and sweeps, including keys that collide in
// the table and places freed and reused, answered as an ordered set does.
TEST(IgnoredPairs, AnswersAsAnOrderedSetThroughInsertsErasesAndSweeps) {
  std::mt19937_64 rng(31);
  IgnoredPairs pairs;
  std::set<IgnoredPairs::Key> reference;
  // Few distinct ids, so the same keys come and go many times.
  auto key = [&] { return IgnoredPairs::Key(rng() % 64, 1000 + rng() % 64); };
  for (int i = 0; i < 200000; ++i) {
    const auto k = key();
    switch (rng() % 8) {
      case 0:
      case 1:
      case 2:
        ASSERT_EQ(pairs.insert(k), reference.insert(k).second) << i;
        break;
      case 3:
      case 4:
        ASSERT_EQ(pairs.erase(k), reference.erase(k) == 1) << i;
        break;
      case 5:
        if (rng() % 500 == 0) {
          const uint64_t gone = rng() % 64;
          pairs.erase_if([&](const IgnoredPairs::Key& p) { return p.first == gone; });
          std::erase_if(reference, [&](const IgnoredPairs::Key& p) { return p.first == gone; });
        }
        break;
      default:
        ASSERT_EQ(pairs.contains(k), reference.contains(k)) << i;
    }
    ASSERT_EQ(pairs.size(), reference.size()) << i;
  }
  for (uint64_t a = 0; a < 64; ++a)
    for (uint64_t b = 1000; b < 1064; ++b) ASSERT_EQ(pairs.contains({a, b}), reference.contains({a, b}));
}

}  // namespace
}  // namespace wildkin
