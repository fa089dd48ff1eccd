// Reading a quest as a person does: whether it wants meals or a hunt, and
// which creatures its words name.

#include "autoplay/quest_reading.h"

#include <gtest/gtest.h>

#include <string>

#include "support/param_names.h"

namespace wildkin::autoplay {
namespace {

struct ReadingCase {
  const char* target;
  const char* objective;
  bool meals;
  bool hunt;
  const char* wanted;    // a creature the quest wants
  const char* unwanted;  // one it does not ("" when any will do)
};

class Reading : public ::testing::TestWithParam<ReadingCase> {};

// One row is read once by QuestReading::Of, and the flags and creature checks are made on that
// same reading. The flags are independent: "Hunting is hungry work. Eat 2 meals." sets both, and
// the old den sets neither.
TEST_P(Reading, TellsMealsFromHuntsAndNamesThePrey) {
  const ReadingCase& c = GetParam();
  const QuestReading r = QuestReading::Of(c.target, c.objective);
  EXPECT_EQ(r.meals, c.meals) << c.target;
  EXPECT_EQ(r.hunt, c.hunt) << c.target;
  EXPECT_TRUE(r.Wants(c.wanted)) << c.target << " wants " << c.wanted;
  // This looks at the first character, so a row must give a string here and not a null pointer.
  if (*c.unwanted) {
    EXPECT_FALSE(r.Wants(c.unwanted)) << c.target << " does not want " << c.unwanted;
  }
}

// Creature names carry a number or "_Pooled", and Wants has to match them in spite of it: "Rabbit
// 3" fits a quest for rabbits. A big cat quest has to accept Jaguar and Leopard, which its words
// don't mention, and still refuse Boar or Goat. Where the text leaves the creature open, as in
// "Win any 4 fights!", a Boar will do.
INSTANTIATE_TEST_SUITE_P(
    Cases, Reading,
    ::testing::Values(
        ReadingCase{"Rabbit", "Your first hunt! Catch 4 rabbits in the meadow.", false, true, "Rabbit 3", "Cougar 1"},
        ReadingCase{"Hyena", "Hyenas are stealing your food. Drive 3 of them off!", false, true, "Hyena_Pooled",
                    "Rabbit 1"},
        ReadingCase{"BigCat Hunt", "A big cat is stalking the pack. Chase 2 of them away!", false, true, "Jaguar 2",
                    "Boar 1"},
        ReadingCase{"Great Hunt", "Show the valley who leads the pack. Win any 4 fights!", false, true, "Boar 1", ""},
        ReadingCase{"Meals", "Hunting is hungry work. Eat 2 meals.", true, true, "Boar 1", ""},
        ReadingCase{"Meals", "Eat 3 meals before the long run.", true, false, "Carcass 2", ""},
        ReadingCase{"Kid Care", "Press Kid to play with it and wash it, then find a meal.", true, false, "Boar", ""},
        ReadingCase{"Hare", "Hares are eating your plants. Kick 2 of them away!", false, true, "Hare 2", "Boar 1"},
        ReadingCase{"Hunters", "Hunters are near the herd. Fight off any 3 of them!", false, true, "Boar 1", ""},
        ReadingCase{"Killer Kicks", "Show the herd your mighty kicks. Win 4 fights!", false, true, "Goat 3", ""},
        ReadingCase{"Fresh Plants", "Nibble 2 fresh plants in the meadow.", true, false, "Hare 1", ""},
        ReadingCase{"BigCat Brawl", "Big cats want your berries. Chase 3 of them off!", false, true, "Leopard_Pooled",
                    "Goat 1"},
        ReadingCase{"Old Den", "Find the old den among the rocks.", false, false, "Old Den", "Boar"}),
    [](const ::testing::TestParamInfo<ReadingCase>& info) {
      // Two rows share the target "Meals" and gtest needs distinct names, so the row's index is
      // appended.
      return test::TestNameFrom(std::string(info.param.target) + " " + std::to_string(info.index));
    });

}  // namespace
}  // namespace wildkin::autoplay
