/*
 * Tests when a monster casts its skills: after a start delay, then at an interval, and only at a
 * target inside an entry's distance window. MonsterSkill decides and calls ActivateSkill on a
 * SkillUser; the recorder on the same object stores each call with its time instead of casting.
 * Tests place the player on the x axis, run simulated seconds and read the recorded list. The
 * timer carries on across the steps of a test, so their order and lengths matter.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine_all.h"
#include "platform/kit/monster_skill.h"
#include "platform/kit/skill_user.h"
#include "platform/kit/status_c.h"

namespace wildkin {
namespace {

struct Cast {
  float time;
  // Kept only to compare or name the template; it does not own it, so the entry in the skill list
  // must outlive the record.
  const Template* skill;
  float castTime, delay;
  std::string anim;
  float minDist, maxDist;
};

struct SkillRecorder : Component, SkillUser {
  std::vector<Cast> casts;
  void ActivateSkill(const std::shared_ptr<const Template>& skill, float castTime, float delay, const std::string& anim,
                     float minDist, float maxDist) override {
    casts.push_back({Time::time, skill.get(), castTime, delay, anim, minDist, maxDist});
  }
};

std::shared_ptr<const Template> Skill(const std::string& name) {
  // The template has no build function because these tests use just its name and address and do
  // not spawn it.
  return std::make_shared<CodeTemplate>(name, nullptr);
}

MonsterSkillEntry Entry(const std::string& name, float minDistance, float maxDistance) {
  MonsterSkillEntry e;
  e.skillPrefab = Skill(name);
  // The cast time and the delay differ, so swapping them on the way to ActivateSkill would show.
  e.castTime = 0.8f;
  e.delay = 0.4f;
  e.animationName = name + "Cast";
  e.minDistance = minDistance;
  e.maxDistance = maxDistance;
  return e;
}

// A monster at the origin with one skill usable from 2 to 8 units, every
// 3 s after a first second; the player stands on the x axis.
struct MonsterSkillTest : testing::Test {
  MonsterSkillTest() {
    player = GameObject::Create("Player");
    player->SetTag("Player");
    monster = GameObject::Create("Spider");
    user = monster->AddComponent<SkillRecorder>();
    skill = monster->AddComponent<MonsterSkill>();
    skill->skills = {Entry("Web", 2.0f, 8.0f)};
    skill->startDelay = 1.0f;
    skill->interval = 3.0f;
  }
  void PlayerAt(float x) { player->transform().SetPosition(glm::vec3(x, 0, 0)); }
  std::vector<float> CastTimes() const {
    std::vector<float> out;
    for (const Cast& c : user->casts) out.push_back(c.time);
    return out;
  }
  static void ExpectTimes(const std::vector<float>& got, const std::vector<float>& want) {
    // A failed ASSERT leaves this function, which keeps the loop from indexing past the shorter
    // list.
    ASSERT_EQ(got.size(), want.size());
    // Due in the first frame at or after the time.
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i] + 0.5f / 60.0f, 0.6f / 60.0f) << i;
  }

  Engine engine;
  GameObject* player;
  GameObject* monster;
  SkillRecorder* user;
  MonsterSkill* skill;
};

TEST_F(MonsterSkillTest, CastsOnItsTimerWhileTheTargetIsInTheWindow) {
  PlayerAt(5.0f);
  engine.RunSeconds(8.0f);
  ExpectTimes(CastTimes(), {1.0f, 4.0f, 7.0f});
  const Cast& c = user->casts.front();
  EXPECT_EQ(c.skill, skill->skills[0].skillPrefab.get());
  EXPECT_FLOAT_EQ(c.castTime, 0.8f);
  EXPECT_FLOAT_EQ(c.delay, 0.4f);
  EXPECT_EQ(c.anim, "WebCast");
  EXPECT_FLOAT_EQ(c.minDist, 2.0f);
  EXPECT_FLOAT_EQ(c.maxDist, 8.0f);
}

TEST_F(MonsterSkillTest, WindowEndsCountAndOutsideNothingIsCast) {
  struct Case {
    float x;
    bool casts;
  };
  // Both ends belong to the window, and -5 counts as a distance of 5, so the side does not matter.
  for (const Case c : {Case{1.99f, false}, Case{2.0f, true}, Case{8.0f, true}, Case{8.01f, false}, Case{-5.0f, true},
                       Case{30.0f, false}}) {
    SCOPED_TRACE(c.x);
    user->casts.clear();
    skill->SetEnabled(false);
    skill->SetEnabled(true);  // the timer starts over
    PlayerAt(c.x);
    // Long enough for the cast due at 1 s and too short for the next one at 4 s.
    engine.RunSeconds(2.0f);
    EXPECT_EQ(user->casts.size(), c.casts ? 1u : 0u);
  }
}

TEST_F(MonsterSkillTest, AReadySkillWaitsForTheTargetToComeIntoTheWindow) {
  PlayerAt(20.0f);
  engine.RunSeconds(5.0f);
  EXPECT_TRUE(user->casts.empty());
  EXPECT_TRUE(skill->ready());
  PlayerAt(6.0f);
  engine.Step(1.0f / 60.0f);
  ASSERT_EQ(user->casts.size(), 1u) << "cast in the frame it came in";
  PlayerAt(20.0f);
  // The interval runs from the actual cast, not from when the skill became ready: one second away
  // and one near make 2 s of the 3, and the 1.1 s further down pass the end.
  engine.RunSeconds(1.0f);
  PlayerAt(6.0f);
  engine.RunSeconds(1.0f);
  EXPECT_EQ(user->casts.size(), 1u) << "not before the interval is over";
  engine.RunSeconds(1.1f);
  EXPECT_EQ(user->casts.size(), 2u);
}

TEST_F(MonsterSkillTest, TargetFieldTakesThePlaceOfThePlayer) {
  GameObject* decoy = GameObject::Create("Decoy");
  decoy->transform().SetPosition(glm::vec3(0, 0, 5));
  skill->target = decoy;
  // Out of range, so the cast can only be due to the decoy 5 units away.
  PlayerAt(50.0f);
  engine.RunSeconds(1.5f);
  EXPECT_EQ(user->casts.size(), 1u);
}

TEST_F(MonsterSkillTest, InOrderEntriesTakeTurnsAndSkipThoseOutOfRange) {
  skill->skills = {Entry("A", 0, 10), Entry("B", 0, 10), Entry("Near", 0, 3)};
  skill->interval = 1.0f;
  PlayerAt(5.0f);
  // Stopping short of 6 s leaves that use for the second half, after the list is cleared.
  engine.RunSeconds(5.9f);  // uses at 1..5
  std::vector<std::string> order;
  for (const Cast& c : user->casts) order.push_back(c.skill->name());
  EXPECT_EQ(order, (std::vector<std::string>{"A", "B", "A", "B", "A"}));

  user->casts.clear();
  PlayerAt(1.0f);
  engine.RunSeconds(3.0f);
  order.clear();
  for (const Cast& c : user->casts) order.push_back(c.skill->name());
  // The last cast was A, so the turn goes on with B at 6 s; Near now fits at distance 1 and
  // follows at 7 s, then A at 8 s.
  EXPECT_EQ(order, (std::vector<std::string>{"B", "Near", "A"}));
}

TEST_F(MonsterSkillTest, RandomOrderPicksOnlyAmongFittingEntries) {
  // A fixed seed makes the picks repeatable. About 9 s of uses every 0.05 s give up to some 180
  // casts over two entries, so more than 20 each is a loose bound.
  Random::InitState(99);
  skill->randomOrder = true;
  skill->skills = {Entry("A", 0, 10), Entry("B", 0, 10), Entry("Far", 20, 30)};
  skill->interval = 0.05f;
  PlayerAt(5.0f);
  engine.RunSeconds(10.0f);
  int a = 0, b = 0;
  for (const Cast& c : user->casts) {
    const std::string n = c.skill->name();
    a += n == "A";
    b += n == "B";
    EXPECT_NE(n, "Far");
  }
  EXPECT_GT(a, 20);
  EXPECT_GT(b, 20);
}

TEST_F(MonsterSkillTest, NothingWhileDeadOrWithTheUserSwitchedOff) {
  PlayerAt(5.0f);
  auto* status = monster->AddComponent<StatusC>();
  status->dead = true;
  engine.RunSeconds(2.0f);
  EXPECT_TRUE(user->casts.empty());
  status->dead = false;
  user->SetEnabled(false);
  engine.RunSeconds(2.0f);
  EXPECT_TRUE(user->casts.empty());
  user->SetEnabled(true);
  // The start delay ran out while casting was blocked, so the waiting skill goes off in the first
  // frame that allows it.
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(user->casts.size(), 1u);
}

TEST_F(MonsterSkillTest, PausedTimeHoldsTheTimer) {
  PlayerAt(5.0f);
  Time::timeScale = 0.0f;
  engine.RunSeconds(3.0f);
  EXPECT_TRUE(user->casts.empty());
  Time::timeScale = 1.0f;
  // Had the paused 3 s counted, the cast would have come in the first frame; it is still checked
  // against the full start delay of 1 s.
  engine.RunSeconds(1.05f);
  EXPECT_EQ(user->casts.size(), 1u);
}

TEST(MonsterSkillAlone, WithoutASkillUserItLogsOnceAndCastsNothing) {
  // Built without the fixture, whose monster always carries a recorder.
  Engine engine;
  ScopedLogCapture log;
  GameObject::Create("Player")->SetTag("Player");
  auto* skill = GameObject::Create("Rock")->AddComponent<MonsterSkill>();
  skill->skills = {Entry("Web", 0.0f, 100.0f), MonsterSkillEntry{}};
  skill->startDelay = 0.0f;
  // Many frames pass with the skill due, yet each problem is logged a single time.
  engine.RunSeconds(1.0f);
  EXPECT_EQ(log.Count("finds no skill user"), 1u);
  EXPECT_EQ(log.Count("has no skillPrefab"), 1u);
}

}  // namespace
}  // namespace wildkin
