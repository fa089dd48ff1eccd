// The events the autoplay player reads off the screen: one line per change a
// person would notice, none for a reading that only repeats, and totals that
// match the lines.

#include "autoplay/game_events.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wildkin::autoplay {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::vector<std::string> Lines(const std::vector<GameEvent>& events) {
  std::vector<std::string> out;
  for (const GameEvent& e : events) out.push_back(e.text);
  return out;
}

// A quest being played: the game scene with the target panel up.
Observation Playing(std::string progress, Objective objective = Objective::Checkpoints) {
  Observation o;
  o.scene = "GamePlay";
  o.targetShown = true;
  o.targetTitle = "Stones";
  o.targetProgress = std::move(progress);
  o.level = "1";
  o.objective = objective;
  return o;
}

TEST(EventTracker, AQuestFromItsInstructionToItsRewardReadsAsOneLinePerEvent) {
  EventTracker tracker;
  Observation menu;
  menu.scene = "MainMenu";
  menu.menuCoins = "250";
  EXPECT_THAT(Lines(tracker.Update(menu)), ElementsAre("scene MainMenu", "coins 250 (shown in the menu)"));

  Observation instruction;
  instruction.scene = "GamePlay";
  instruction.instruction = "Find the river stones";
  instruction.level = "1";
  EXPECT_THAT(Lines(tracker.Update(instruction)),
              ElementsAre("scene GamePlay", "quest 1 instruction: \"Find the river stones\""));
  EXPECT_THAT(Lines(tracker.Update(instruction)), IsEmpty()) << "a reading that repeats tells nothing new";

  EXPECT_THAT(Lines(tracker.Update(Playing("0 - 2"))), ElementsAre("quest 1 started: Stones 0 - 2 (checkpoints)"));
  EXPECT_TRUE(tracker.questRunning());
  EXPECT_THAT(Lines(tracker.Update(Playing("1 - 2"))), ElementsAre("checkpoint: Stones 1 - 2"));
  EXPECT_THAT(Lines(tracker.Update(Playing("1 - 2"))), IsEmpty());

  Observation done = Playing("2 - 2");
  done.level = "2";
  EXPECT_THAT(Lines(tracker.Update(done)), ElementsAre("checkpoint: Stones 2 - 2", "level up: 2"));

  done.targetShown = false;
  done.successScore = "231";
  EXPECT_THAT(Lines(tracker.Update(done)), ElementsAre("quest 1 completed", "coins +231 (231 earned in all)"));
  EXPECT_EQ(tracker.quest(), 2) << "the next quest is the second";
  EXPECT_FALSE(tracker.questRunning());

  const RunTally& t = tracker.tally();
  EXPECT_EQ(t.questsCompleted, 1);
  EXPECT_EQ(t.checkpoints, 2);
  EXPECT_EQ(t.levelUps, 1);
  EXPECT_EQ(t.coinsEarned, 231);
  EXPECT_EQ(t.menuCoins, 250);
  EXPECT_EQ(t.level, "2");
}

TEST(EventTracker, KillsComeFromThePanelOnAHuntAndFromWhatThePlayerSawOtherwise) {
  EventTracker tracker;
  tracker.Update(Playing("0 - 2", Objective::Kills));
  Observation hunt = Playing("1 - 2", Objective::Kills);
  hunt.killsSeen = 1;  // the same kill, seen by the player: counted once
  EXPECT_THAT(Lines(tracker.Update(hunt)), ElementsAre("kill: Stones 1 - 2"));

  // A checkpoint quest on the next scene: a wolf that bit a boar on the way.
  Observation reload;
  reload.scene = "Loading";
  reload.killsSeen = 1;
  tracker.Update(reload);
  Observation walk = Playing("0 - 3");
  walk.killsSeen = 1;
  tracker.Update(walk);
  walk.killsSeen = 2;
  EXPECT_THAT(Lines(tracker.Update(walk)), ElementsAre("kill (2 in all)"));
  EXPECT_EQ(tracker.tally().kills, 2);
}

TEST(EventTracker, AMealCountsWhenItsBarRanFullNotWhenTheButtonWasOnlyPassedAndADrinkWhenThirstRefills) {
  EventTracker tracker;
  Observation o = Playing("0 - 1");
  tracker.Update(o);
  for (float fill : {1.0f, 1.0f}) {  // walked past food: the button showed with its bar as it was
    o.eatFill = fill;
    EXPECT_THAT(Lines(tracker.Update(o)), IsEmpty());
  }
  o.eatFill.reset();
  EXPECT_THAT(Lines(tracker.Update(o)), IsEmpty());

  std::vector<std::string> lines;
  for (float fill : {0.0f, 0.5f, 1.0f, 1.0f}) {
    o.eatFill = fill;
    for (const std::string& line : Lines(tracker.Update(o))) lines.push_back(line);
  }
  o.eatFill.reset();
  tracker.Update(o);
  EXPECT_THAT(lines, ElementsAre("meal (1 in all)")) << "one line, when the bar reached its end";

  // Drinking: the thirst meter drains slowly, and fills at once when a drink is over.
  o.askedToDrink = true;
  for (float thirst : {0.40f, 0.39f, 0.38f, 0.58f, 0.57f, 0.56f, 0.76f}) {
    o.thirstBar = thirst;
    tracker.Update(o);
  }
  o.askedToDrink = false;
  o.thirstBar = 1.0f;  // a level up fills the meter: no drink
  tracker.Update(o);
  o.thirstBar.reset();  // the meters go with the scene
  tracker.Update(o);
  o.thirstBar = 0.9f;  // and come back full with the next: no drink
  tracker.Update(o);
  EXPECT_EQ(tracker.tally().drinks, 2);
  EXPECT_EQ(tracker.tally().meals, 1);
}

TEST(EventTracker, ADeathAndAFailureAreTheirOwnLinesAndTheQuestIsPlayedAgain) {
  EventTracker tracker;
  tracker.Update(Playing("0 - 1"));
  Observation dead = Playing("0 - 1");
  dead.reviveShown = true;
  EXPECT_THAT(Lines(tracker.Update(dead)), ElementsAre("quest 1: died (1 in all)"));
  dead.reviveShown = false;
  dead.failureScore = "40";
  EXPECT_THAT(Lines(tracker.Update(dead)), ElementsAre("quest 1 failed", "coins +40 (40 earned in all)"));
  EXPECT_EQ(tracker.quest(), 1) << "a failed quest is tried again";
  EXPECT_EQ(tracker.tally().deaths, 1);
  EXPECT_EQ(tracker.tally().questsFailed, 1);
}

TEST(EventTracker, TheLevelTextComingBackWithANewSceneIsNoLevelUp) {
  EventTracker tracker;
  Observation o = Playing("0 - 1");
  o.level = "3";
  tracker.Update(o);
  Observation loading;
  loading.scene = "Loading";
  tracker.Update(loading);
  EXPECT_THAT(Lines(tracker.Update(o)), ElementsAre("scene GamePlay", "quest 1 started: Stones 0 - 1 (checkpoints)"));
  EXPECT_EQ(tracker.tally().levelUps, 0);
}

TEST(EventTracker, ALevelUpThatClearsTheCountersDoesNotCountTheirReturnTwice) {
  EventTracker tracker;
  tracker.Update(Playing("0 - 2"));
  tracker.Update(Playing("1 - 2"));
  tracker.Update(Playing("0 - 2"));  // the level-up sequence set the counters to 0
  EXPECT_THAT(Lines(tracker.Update(Playing("1 - 2"))), ElementsAre("checkpoint: Stones 1 - 2"));
  EXPECT_EQ(tracker.tally().checkpoints, 2);
}

TEST(EventTracker, ReadsCountsAndNumbersAsTheScreenWritesThem) {
  EXPECT_EQ(EventTracker::ProgressCount("3 - 10"), 3);
  EXPECT_EQ(EventTracker::ProgressCount("12 - 12"), 12);
  EXPECT_EQ(EventTracker::ProgressCount(""), std::nullopt);
  EXPECT_EQ(EventTracker::ProgressCount("- 3"), std::nullopt);
  EXPECT_EQ(EventTracker::ProgressCount("a - 3"), std::nullopt);
  EXPECT_EQ(EventTracker::NumberIn("Level 4"), 4);
  EXPECT_EQ(EventTracker::NumberIn("1,250 coins"), 1250);
  EXPECT_EQ(EventTracker::NumberIn("-30"), -30);
  EXPECT_EQ(EventTracker::NumberIn("none"), std::nullopt);
}

}  // namespace
}  // namespace wildkin::autoplay
