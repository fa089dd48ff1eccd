/*
 * Checks a component that draws a random level for a character, raises its health and attack to
 * match, and eases a slider toward its current health. Build assembles the character inside one
 * build block, and the level is there once a frame has run. The level test repeats this over many
 * seeds to see the whole range of draws, while the slider test uses a range with only one possible
 * level, so its numbers are fixed.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

#include "platform/engine/engine_all.h"
#include "platform/kit/status_c.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "player/health_bar1.h"
#include "tests/player/meters_scene.h"

namespace wildkin {
namespace {

class HealthBar1Test : public test::MetersTest {
 protected:
  struct Character {
    StatusC* stat;
    HealthBar1* bar;
    Text* label;
    Image* slider;
  };

  // baseHealth is the health before the level bonus, so the final maximum is higher: 100 becomes
  // 130 at level 3.
  Character Build(int maxLevel, int baseHealth = 100) {
    engine.BeginBuild();
    auto* go = GameObject::Create("Hyena");
    Character c{};
    c.stat = go->AddComponent<StatusC>();
    c.stat->maxHealth = baseHealth;
    c.stat->health = baseHealth;
    c.bar = go->AddComponent<HealthBar1>();
    c.label = GameObject::Create("Level", &go->transform())->AddComponent<Text>();
    c.slider = GameObject::Create("Slider", &go->transform())->AddComponent<Image>();
    c.bar->LevelText = c.label;
    c.bar->_healthSlider = c.slider;
    c.bar->MaxLevel = maxLevel;
    engine.EndBuild();
    return c;
  }
};

struct LevelRange {
  int maxLevel;
  std::set<int> levels;  // every level the draw can give
};
void PrintTo(const LevelRange& r, std::ostream* os) { *os << "MaxLevel " << r.maxLevel; }

class HealthBar1LevelTest : public HealthBar1Test, public ::testing::WithParamInterface<LevelRange> {};

TEST_P(HealthBar1LevelTest, DrawnLevelRaisesHealthAndAttack) {
  std::set<int> seen;
  // Fixed seeds keep the run repeatable. With four possible levels, 200 draws are enough to meet
  // each of them, so the final comparison also catches a range that is too narrow.
  for (uint64_t seed = 1; seed <= 200; ++seed) {
    Random::InitState(seed);
    Character c = Build(GetParam().maxLevel);
    engine.RunFrames(1);
    const int level = c.bar->level;
    ASSERT_TRUE(GetParam().levels.count(level)) << "level " << level;
    seen.insert(level);
    EXPECT_EQ(c.stat->level, level);
    EXPECT_EQ(c.stat->maxHealth, 100 + level * 10);
    EXPECT_EQ(c.stat->health, c.stat->maxHealth);
    EXPECT_EQ(c.stat->atk, level);
    EXPECT_EQ(c.label->text, std::to_string(level));
    EXPECT_EQ(c.bar->_currentHealth, c.stat->maxHealth);
    EXPECT_FLOAT_EQ(c.bar->_maxHealth, static_cast<float>(c.stat->maxHealth));
    Destroy(&c.stat->gameObject());
  }
  EXPECT_EQ(seen, GetParam().levels);
}

// The maximum itself is not drawn: 5 gives 1 to 4. For 0, 1 and 2 the result is level 1.
INSTANTIATE_TEST_SUITE_P(MaxLevels, HealthBar1LevelTest,
                         ::testing::Values(LevelRange{0, {1}}, LevelRange{1, {1}}, LevelRange{2, {1}},
                                           LevelRange{5, {1, 2, 3, 4}}));

TEST_F(HealthBar1Test, SliderEasesTowardHealthOnlyWhenHurt) {
  Character c = Build(1, 90);  // level 1: 100 health
  engine.RunFrames(1);
  // 0.3 is wrong for full health on purpose, so any update of the slider would show.
  c.slider->SetFillAmount(0.3f);
  engine.RunFrames(5);
  EXPECT_FLOAT_EQ(c.slider->fillAmount(), 0.3f) << "at full health the slider is left alone";

  c.slider->SetFillAmount(1.0f);
  c.stat->health = 50;
  engine.RunFrames(1);
  EXPECT_EQ(c.bar->_currentHealth, 50);
  // Each frame covers 5 % of the remaining distance, so the first step goes from 1.0 to 0.975.
  EXPECT_NEAR(c.slider->fillAmount(), 1.0f + (0.5f - 1.0f) * 0.05f, 1e-5f);
  // The gap shrinks by a factor of 0.95 per frame, which after 300 frames leaves far less than the
  // tolerance.
  engine.RunFrames(300);
  EXPECT_NEAR(c.slider->fillAmount(), 0.5f, 1e-3f);
}

}  // namespace
}  // namespace wildkin
