/*
 * Checks a list that shares its contents until someone writes. Lists built apart from equal items
 * point at one interned copy, and the first write through an owner moves that owner to a copy of
 * its own. The tests compare the addresses of Items() to tell shared storage from merely equal
 * contents.
 */
#include "platform/engine/shared_list.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/engine/shared_text.h"

namespace wildkin {
namespace {

using Clips = SharedList<SharedText>;

TEST(SharedList, EqualContentsMadeApartShareOneCopy) {
  const Clips a{"bite", "claw"};
  const Clips b(std::vector<SharedText>{"bite", "claw"});
  const Clips other{"claw", "bite"};

  EXPECT_TRUE(a.Shared());
  EXPECT_EQ(&a.Items(), &b.Items());
  // Order counts: the same items the other way round are different contents.
  EXPECT_NE(&a.Items(), &other.Items());
  EXPECT_EQ(a, b);
  EXPECT_NE(a, other);
  EXPECT_EQ(a, (std::vector<SharedText>{"bite", "claw"}));
  ASSERT_EQ(a.size(), 2u);
  EXPECT_EQ(a[0], "bite");
  EXPECT_EQ(a[1], "claw");
}

TEST(SharedList, AWriteCopiesTheListForItsOwnerOnly) {
  const Clips shared{"bite", "claw"};
  Clips mine = shared;
  EXPECT_EQ(&mine.Items(), &shared.Items());

  mine[1] = "kick";
  // The write through operator[] made the copy before storing "kick", so shared still reads
  // "claw".
  EXPECT_NE(&mine.Items(), &shared.Items());
  EXPECT_EQ(mine, (std::vector<SharedText>{"bite", "kick"}));
  EXPECT_EQ(shared, (std::vector<SharedText>{"bite", "claw"}));
  EXPECT_EQ(Clips({"bite", "claw"}), shared);  // the interned contents are untouched

  // Once its own, further writes stay in place.
  const std::vector<SharedText>* own = &mine.Items();
  mine[0] = "butt";
  mine.push_back("ram");
  EXPECT_EQ(&mine.Items(), own);
  EXPECT_FALSE(mine.Shared());
  EXPECT_EQ(mine, (std::vector<SharedText>{"butt", "kick", "ram"}));

  // A copy of an own list shares it until either side writes.
  Clips copy = mine;
  EXPECT_TRUE(mine.Shared());
  copy.push_back("hoof");
  EXPECT_EQ(mine.size(), 3u);
  EXPECT_EQ(copy.size(), 4u);
  // The push gave copy its own storage, which leaves mine as the one holder of the old list.
  EXPECT_FALSE(mine.Shared());
}

TEST(SharedList, EmptyListsHoldNothingAndGrowOnWrite) {
  Clips list;
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(list.begin(), list.end());
  // A default list and one built from an empty vector must be equal.
  EXPECT_EQ(list, Clips(std::vector<SharedText>{}));
  list.push_back("bite");
  EXPECT_EQ(list, (std::vector<SharedText>{"bite"}));
  list.clear();
  EXPECT_TRUE(list.empty());

  Clips moved{"bite"};
  Clips to = std::move(moved);
  EXPECT_EQ(to.size(), 1u);
  EXPECT_TRUE(moved.empty());  // NOLINT(bugprone-use-after-move): a moved-from list is empty
}

}  // namespace
}  // namespace wildkin
