/*
 * Checks the canvas version of the player's bars: which groups appear at the start, how the fills
 * move and what the texts show. The tests change the player's status directly and run frames,
 * after which the component has copied the values into its images and texts. Health moves
 * gradually in real time, mana jumps at once, and experience is refreshed through UpdateExp,
 * called directly or by name.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "game/saved_progress.h"
#include "tests/player/meters_scene.h"
#include "tests/support/param_names.h"

namespace wildkin {
namespace {

using test::BuildMetersScene;
using test::MetersScene;

class HealthBarCanvasTest : public test::MetersTest {};

TEST_F(HealthBarCanvasTest, StartShowsTheIconLevelAndExperienceGroups) {
  MetersScene s = BuildMetersScene(engine);
  // The groups are reached as parents of the level text and the experience bar. They begin hidden,
  // so being active after one frame is the component's work.
  GameObject& levelGroup = s.levelNo->transform().parent()->gameObject();
  GameObject& expGroup = s.expBar->transform().parent()->gameObject();
  ASSERT_FALSE(levelGroup.activeSelf());
  engine.RunFrames(1);
  EXPECT_TRUE(s.icon->gameObject().activeSelf());
  EXPECT_TRUE(levelGroup.activeSelf());
  EXPECT_TRUE(expGroup.activeSelf());
  EXPECT_EQ(s.bars->stat.get(), s.stat);
}

TEST_F(HealthBarCanvasTest, HealthBarFallsAndRisesByRealTimeWhilePausedWithoutPassingTheTarget) {
  MetersScene s = BuildMetersScene(engine);
  engine.RunFrames(1);
  ASSERT_FLOAT_EQ(s.hpBar->fillAmount(), 1.0f);
  // Scaled time stands still from here on, so the bar can move only if it uses unscaled time.
  Time::timeScale = 0.0f;

  s.stat->health = 30;  // 0.4 of 75
  // The bar moves one full length per second: 12 frames at 1/60 s take it from 1.0 to 0.8.
  engine.RunFrames(12);
  EXPECT_NEAR(s.hpBar->fillAmount(), 1.0f - 12.0f / 60.0f, 1e-4f);
  // The remaining 0.4 needs only 24 frames, so 60 would overshoot if the fill were not held at the
  // target.
  engine.RunFrames(60);
  EXPECT_FLOAT_EQ(s.hpBar->fillAmount(), 0.4f) << "stops at the target";

  s.stat->health = 60;  // 0.8
  // Rising uses the same speed: 0.4 plus 0.2 gives 0.6, still short of 0.8.
  engine.RunFrames(12);
  EXPECT_NEAR(s.hpBar->fillAmount(), 0.4f + 12.0f / 60.0f, 1e-4f);
  engine.RunFrames(60);
  EXPECT_FLOAT_EQ(s.hpBar->fillAmount(), 0.8f);
}

TEST_F(HealthBarCanvasTest, ManaBarFollowsManaAtOnce) {
  MetersScene s = BuildMetersScene(engine);
  engine.RunFrames(1);
  // 12.5 of 50 is a quarter, reached within a single frame and without easing.
  s.stat->mana = 12.5f;
  engine.RunFrames(1);
  EXPECT_FLOAT_EQ(s.mpBar->fillAmount(), 0.25f);
  EXPECT_FLOAT_EQ(s.bars->mp, 12.5f);
  EXPECT_EQ(s.bars->maxMp, 50);
}

struct ValueTexts {
  int health;
  float mana;
  const char* hpText;
  const char* mpText;
};
void PrintTo(const ValueTexts& v, std::ostream* os) { *os << v.hpText << " " << v.mpText; }

class HealthBarCanvasTextTest : public test::MetersTest, public ::testing::WithParamInterface<ValueTexts> {};

TEST_P(HealthBarCanvasTextTest, ValueTextsShowWholeNumbers) {
  MetersScene s = BuildMetersScene(engine);
  engine.RunFrames(1);
  s.stat->health = GetParam().health;
  s.stat->mana = GetParam().mana;
  engine.RunFrames(1);
  EXPECT_EQ(s.hpText->text, GetParam().hpText);
  EXPECT_EQ(s.mpText->text, GetParam().mpText) << "mana is rounded down";
}

// 37.9 is the case that tells rounding down from rounding to nearest, which would give 38. The
// last row covers an empty health value and mana below one.
INSTANTIATE_TEST_SUITE_P(Values, HealthBarCanvasTextTest,
                         ::testing::Values(ValueTexts{75, 50.0f, "75/75", "50/50"},
                                           ValueTexts{30, 37.9f, "30/75", "37/50"},
                                           ValueTexts{0, 0.4f, "0/75", "0/50"}),
                         test::NameFromValue{});

// The value texts are written only when their numbers change; a text that
// something else overwrote, or a new text object, shows the numbers again
// on the next frame as a text written every frame would.
TEST_F(HealthBarCanvasTest, ValueTextsFollowEveryChangeAndTakeBackAnOverwrittenText) {
  MetersScene s = BuildMetersScene(engine);
  // The second frame runs with unchanged numbers, so the texts are overwritten when there is no
  // pending change that would rewrite them anyway.
  engine.RunFrames(2);
  ASSERT_EQ(s.hpText->text, "75/75");
  s.hpText->text = "stale";
  s.mpText->text = "";
  engine.RunFrames(1);
  EXPECT_EQ(s.hpText->text, "75/75");
  EXPECT_EQ(s.mpText->text, "50/50");

  s.stat->maxHealth = 80;  // only the maximum changes
  s.stat->mana = 49.5f;    // a change inside the same whole number shows the same text
  engine.RunFrames(1);
  EXPECT_EQ(s.hpText->text, "75/80");
  EXPECT_EQ(s.mpText->text, "49/50");

  Text* fresh = test::AddBarText("HpText2", &s.canvas->transform());
  s.bars->hpText = fresh;
  // The numbers are the same as in the previous frame, so comparing numbers alone would leave the
  // new text empty.
  engine.RunFrames(1);
  EXPECT_EQ(fresh->text, "75/80") << "a text swapped in is written although the numbers did not change";
}

TEST_F(HealthBarCanvasTest, ExperienceRefreshShowsLevelFillAndText) {
  MetersScene s = BuildMetersScene(engine);
  engine.RunFrames(1);
  s.stat->level = 3;
  s.stat->exp = 20;
  s.stat->maxExp = 80;
  // No frame is run after this call, so the level, fill and text must be written by the call
  // itself.
  s.bars->UpdateExp();
  EXPECT_EQ(s.bars->Level, 3);
  EXPECT_EQ(s.levelNo->text, "3");
  EXPECT_FLOAT_EQ(s.expBar->fillAmount(), 0.25f);
  EXPECT_EQ(s.expText->text, "20/80");
}

TEST_F(HealthBarCanvasTest, ExperienceRefreshIsAMethodOthersCallByName) {
  MetersScene s = BuildMetersScene(engine);
  engine.RunFrames(1);
  s.stat->exp = 30;
  s.canvas->SendMessage("UpdateExp");
  EXPECT_EQ(s.expText->text, "30/75");
}

TEST_F(HealthBarCanvasTest, UnsetPlayerMeansTheBarsOwnObject) {
  engine.BeginBuild();
  auto* animal = GameObject::Create("Bear");
  auto* stat = animal->AddComponent<StatusC>();
  // The meters are needed on the same object because the status is loaded through them.
  auto* meters = animal->AddComponent<PlayerStatus>();
  auto* bars = animal->AddComponent<HealthBarCanvasC>();
  auto* expText = test::AddBarText("ExpText", &animal->transform());
  // Only this text is assigned. The other images and texts stay unset, and the component has to
  // run its frame without them.
  bars->expText = expText;
  engine.EndBuild();
  engine.RunFrames(1);
  EXPECT_EQ(bars->player.get(), animal);
  EXPECT_EQ(bars->stat.get(), stat);
  EXPECT_EQ(stat->maxHealth, 75) << "the status load ran through the meters";
  EXPECT_EQ(expText->text, "0/75");
  EXPECT_EQ(meters->EatStatus, 30);
}

}  // namespace
}  // namespace wildkin
