/*
 * Drives a patrolling enemy through the engine frame by frame and reads the component's public
 * fields to see what it decided. In `state`, 0 is standing and 1 is walking or fleeing, and `wait`
 * is the clock that carries it from one to the other. Timed tests run frames until `state` flips,
 * then compare time and distance, while others call `Turn` or move the character controller
 * directly to exercise a single draw. Setup that the component copies at its start, such as clip
 * names and durations, has to be in place before the first frame runs.
 */
#include "enemies/patrolling_ai_c.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/physics/box_collider.h"
#include "tests/enemies/enemy_ai_scene.h"

namespace wildkin::test {
namespace {

constexpr int kFps = 60;
// Rounds instead of truncating, so a product a hair below a whole number does not lose a frame:
// 1.9 s gives 114 frames and 0.2 s gives 12.
int Frames(float seconds) { return static_cast<int>(std::lround(seconds * kFps)); }

// A wandering enemy with nobody in reach: its AI stays idle and leaves `Run`
// to the test, and its patrol walks it about.
class PatrollingAiCTest : public EnemyAiTest {
 protected:
  // Runs no frame itself, so a test can still change angles or the AI's clip names before the
  // components start.
  void Wanderer() {
    MakeEnemy({.aggressive = true, .patrolOn = true});
    player = MakePlayer(glm::vec3(300.0f, 0.0f, 300.0f));
  }
  // Straight-line distance with height left out, so settling on the ground does not count as
  // walking. It equals the path length only within one leg, where the heading stays the same.
  float Travelled(const glm::vec3& from) const {
    glm::vec3 d = enemy->transform().position() - from;
    d.y = 0.0f;
    return glm::length(d);
  }
  GameObject* player = nullptr;
};

// The marker and both durations are set before the first frame because the patrol reads them when
// it starts.
TEST_F(PatrollingAiCTest, StartCopiesFromTheEnemyAiAndHidesTheMarker) {
  MakeEnemy({.aggressive = false, .patrolOn = true});
  GameObject* marker = GameObject::Create("Target", &enemy->transform());
  patrol->Target = marker;
  patrol->idleDuration = 1.25f;
  patrol->moveDuration = 4.0f;
  player = MakePlayer(glm::vec3(300.0f, 0.0f, 0.0f));
  engine.RunFrames(1);

  EXPECT_FALSE(marker->activeSelf());
  EXPECT_EQ(patrol->ai.get(), ai);
  EXPECT_EQ(patrol->mainModel.get(), enemy);
  EXPECT_EQ(patrol->movingAnimation, "run");
  EXPECT_EQ(patrol->walkAnimation, "walk");
  EXPECT_EQ(patrol->idleAnimation, "idle");
  EXPECT_FALSE(patrol->useMecanim);
  EXPECT_EQ(patrol->Player.get(), player);
  // `Duration` and `d2` keep the durations the enemy was given. A flight overwrites `idleDuration`
  // and `moveDuration`, and the next walk restores them from these two.
  EXPECT_EQ(patrol->Duration, 1.25f);
  EXPECT_EQ(patrol->d2, 4.0f);
}

TEST_F(PatrollingAiCTest, StandsTwoSecondsThenWalksThreeOnAWholeHeading) {
  Wanderer();
  const glm::vec3 home = enemy->transform().position();
  engine.RunFrames(1);  // its first frame
  const float first = Time::time;
  // 114 frames fall just short of the two-second wait, so the enemy must not have moved at all.
  engine.RunFrames(Frames(1.9f));
  EXPECT_EQ(patrol->state, 0);
  EXPECT_EQ(Travelled(home), 0.0f);

  ASSERT_GT(RunUntil([&] { return patrol->state == 1; }), 0);
  // The switch can happen only on a frame, hence a tolerance of one and a half frames.
  EXPECT_NEAR(Time::time - first, 2.0f, 1.5f / kFps);
  EXPECT_TRUE(Whole(Heading(*enemy)));
  EXPECT_EQ(patrol->speed, patrol->walkSpeed);
  EXPECT_EQ(patrol->i, 0);
  EXPECT_TRUE(clips->IsPlaying("walk"));

  const glm::vec3 legStart = enemy->transform().position();
  ASSERT_GT(RunUntil([&] { return patrol->state == 0; }), 0);
  // Three seconds at 1.5 a second, then standing again with the idle clip.
  EXPECT_NEAR(Travelled(legStart), 4.5f, 0.1f);
  EXPECT_TRUE(clips->IsPlaying("idle"));
  const glm::vec3 rest = enemy->transform().position();
  // The second rest is a full one as well: 1.9 s into it the position is still exactly the same.
  engine.RunFrames(Frames(1.9f));
  EXPECT_EQ(enemy->transform().position(), rest);
}

TEST_F(PatrollingAiCTest, TurnsDrawEveryWholeHeadingFrom0To359) {
  Wanderer();
  engine.RunFrames(1);
  int lowest = 360;
  int highest = -1;
  // With 360 even outcomes, 4000 draws miss a given heading about once in 70,000 runs, so both
  // ends can be expected to turn up.
  for (int k = 0; k < 4000; ++k) {
    patrol->Turn();
    const float h = Heading(*enemy);
    ASSERT_TRUE(Whole(h)) << h;
    // The remainder folds a heading that rounds to 360 back to 0.
    const int whole = static_cast<int>(std::lround(h)) % 360;
    lowest = std::min(lowest, whole);
    highest = std::max(highest, whole);
  }
  EXPECT_EQ(lowest, 0);
  EXPECT_EQ(highest, 359);
}

// The tilt is set before the patrol starts. `Turn` may replace the y angle alone, and the small
// tolerance covers the conversion between angles and rotation.
TEST_F(PatrollingAiCTest, ATurnKeepsTheOtherTwoAngles) {
  Wanderer();
  enemy->transform().SetEulerAngles(glm::vec3(10.0f, 200.0f, 5.0f));
  engine.RunFrames(1);
  patrol->Turn();
  const glm::vec3 e = enemy->transform().eulerAngles();
  EXPECT_NEAR(e.x, 10.0f, 1e-3f);
  EXPECT_NEAR(e.z, 5.0f, 1e-3f);
}

TEST_F(PatrollingAiCTest, RunSetStartsAFlightAtOnceOnLongerLegs) {
  Wanderer();
  engine.RunFrames(1);
  patrol->Run = true;
  engine.RunFrames(1);
  EXPECT_EQ(patrol->i, 1);
  EXPECT_EQ(patrol->state, 1);
  EXPECT_EQ(patrol->speed, patrol->runSpeed);
  EXPECT_EQ(patrol->idleDuration, 0.0f);
  // The flight leg is the saved three seconds plus five, which gives the eight seconds timed
  // below.
  EXPECT_EQ(patrol->moveDuration, patrol->d2 + 5.0f);
  EXPECT_TRUE(clips->IsPlaying("run"));

  // The leg ends after eight seconds and the next begins at once, idle never played.
  const size_t idles = Played("idle");
  ASSERT_GT(RunUntil([&] { return patrol->state == 0; }, Frames(9.0f)), 0);
  // Counted from time zero: the two frames run above, then the eight-second leg, about 8.03 s.
  EXPECT_NEAR(Time::time, 1.0f / kFps * 2 + 8.0f, 2.0f / kFps);
  engine.RunFrames(2);
  EXPECT_EQ(patrol->state, 1);
  EXPECT_EQ(Played("idle"), idles);

  // Run cleared: the next turn is a walk again, and the one after a flight
  // starts with a fresh turn.
  patrol->Run = false;
  ASSERT_GT(RunUntil([&] { return patrol->state == 0; }, Frames(9.0f)), 0);
  ASSERT_GT(RunUntil([&] { return patrol->state == 1; }, Frames(3.0f)), 0);
  EXPECT_EQ(patrol->i, 0);
  EXPECT_EQ(patrol->speed, patrol->walkSpeed);
  // The walk puts back both saved durations, undoing the 0 and the 8 that the flight wrote.
  EXPECT_EQ(patrol->idleDuration, patrol->Duration);
  EXPECT_EQ(patrol->moveDuration, patrol->d2);
}

TEST_F(PatrollingAiCTest, WithoutAMovingClipATurnKeepsItsSpeedAndDurations) {
  Wanderer();
  // Cleared on the AI before the first frame, since the patrol copies the clip name from there.
  ai->movingAnimation.clear();
  engine.RunFrames(1);
  patrol->Run = true;
  engine.RunFrames(1);
  EXPECT_EQ(patrol->state, 1);
  // These are the values held before the turn. The enemy still sets off, but without the flight's
  // speed, its zero idle or its longer leg.
  EXPECT_EQ(patrol->speed, 4.0f);
  EXPECT_EQ(patrol->moveDuration, 3.0f);
  EXPECT_EQ(patrol->idleDuration, 2.0f);
}

TEST_F(PatrollingAiCTest, ItOnlyPatrolsWhileItsEnemyAiIsIdle) {
  MakeEnemy({.aggressive = true, .patrolOn = true});
  // Far enough not to be found, near enough not to be lost.
  player = MakePlayer(glm::vec3(50.0f, 0.0f, 0.0f));
  // 2.5 s is past the two-second rest and half a second into the first leg.
  engine.RunFrames(Frames(2.5f));
  ASSERT_EQ(patrol->state, 1);  // walking, nobody found
  // The target is handed over directly, because the player stands too far off to be found by the
  // AI itself.
  ai->followTarget = player->transform();
  engine.RunFrames(1);
  ASSERT_EQ(ai->followState, AIState::Moving);
  const float wait = patrol->wait;
  engine.RunFrames(Frames(1.0f));
  // Exact equality shows that the patrol's clock stood still for the whole second of the chase.
  EXPECT_EQ(patrol->wait, wait);
  // The chase, not the walk, moves it: straight at the player.
  EXPECT_NEAR(enemy->transform().forward().x, 1.0f, 1e-3f);
}

TEST_F(PatrollingAiCTest, FreezeAllStandsItStillAndRestartsItsClock) {
  Wanderer();
  engine.RunFrames(Frames(2.5f));
  ASSERT_EQ(patrol->state, 1);
  GlobalConditionC::freezeAll = true;
  // One frame lets the freeze take hold before the position is sampled.
  engine.RunFrames(1);
  const glm::vec3 at = enemy->transform().position();
  engine.RunFrames(Frames(3.0f));
  EXPECT_EQ(patrol->state, 0);
  EXPECT_EQ(patrol->wait, 0.0f);
  EXPECT_EQ(enemy->transform().position(), at);
  EXPECT_TRUE(clips->IsPlaying("idle"));

  GlobalConditionC::freezeAll = false;
  engine.RunFrames(Frames(1.9f));
  EXPECT_EQ(patrol->state, 0);  // a full idle first
  // 1.9 s plus 0.2 s passes the two-second rest. The walking time before the freeze counts for
  // nothing.
  engine.RunFrames(Frames(0.2f));
  EXPECT_EQ(patrol->state, 1);
}

TEST_F(PatrollingAiCTest, AnAnimatedCreatureWalksAndRunsThroughItsAnimator) {
  MakeEnemy({.aggressive = true, .patrolOn = true});
  // Set together with the animator before the first frame, so the patrol finds both when it
  // starts.
  ai->useMecanim = true;
  auto* animator = enemy->AddComponent<Animator>();
  player = MakePlayer(glm::vec3(300.0f, 0.0f, 0.0f));
  engine.RunFrames(1);
  EXPECT_EQ(patrol->animator.get(), animator);
  patrol->Turn();
  EXPECT_TRUE(animator->GetBool("walk"));
  EXPECT_FALSE(animator->GetBool("run"));
  patrol->Run = true;
  // The two flags exclude each other: choosing one gait must clear the other, and the freeze below
  // clears both.
  patrol->Turn();
  EXPECT_FALSE(animator->GetBool("walk"));
  EXPECT_TRUE(animator->GetBool("run"));
  GlobalConditionC::freezeAll = true;
  engine.RunFrames(1);
  EXPECT_FALSE(animator->GetBool("walk"));
  EXPECT_FALSE(animator->GetBool("run"));
}

// ---- Bumping into things ---------------------------------------------------------

struct BumpCase {
  // The obstacle's object name, which is what decides whether the enemy turns.
  const char* obstacle;
  bool turns;
};

class PatrollingAiCBumpTest : public PatrollingAiCTest, public ::testing::WithParamInterface<BumpCase> {};

TEST_P(PatrollingAiCBumpTest, TurnsAwayFromAnythingButGroundRocksFloorsAndStages) {
  const BumpCase& c = GetParam();
  Wanderer();
  GameObject* wall = GameObject::Create(c.obstacle);
  // The wall is one unit thick, so its near face lies at x = -0.7, within reach of the 0.5 step
  // taken below.
  wall->transform().SetPosition(glm::vec3(-1.2f, 1.0f, 0.0f));
  wall->AddComponent<BoxCollider>()->size = glm::vec3(1.0f, 2.0f, 4.0f);
  engine.RunFrames(1);

  // Facing the wall on a heading no bump can draw (they draw 0..179).
  enemy->transform().SetEulerAngles(glm::vec3(0.0f, 270.0f, 0.0f));
  enemy->GetComponent<CharacterController>()->Move(glm::vec3(-0.5f, 0.0f, 0.0f));
  const float h = Heading(*enemy);
  if (c.turns) {
    EXPECT_TRUE(Whole(h)) << h;
    // A redrawn heading is at most 179, so this bound tells it apart from the 270 set above.
    EXPECT_LT(h, 179.5f);
  } else {
    EXPECT_NEAR(h, 270.0f, 1e-3f);
  }
}

// The cases pin down the name matching. "BigRock_03" and "Stage2" pass on part of the name, "rock"
// and "Floor" turn because case counts, and "TerrainEdge" turns because "Terrain" has to be the
// whole name.
INSTANTIATE_TEST_SUITE_P(Obstacles, PatrollingAiCBumpTest,
                         ::testing::Values(BumpCase{"Tree", true}, BumpCase{"Terrain", false},
                                           BumpCase{"BigRock_03", false}, BumpCase{"rock", true},
                                           BumpCase{"floor", false}, BumpCase{"Floor", true},
                                           BumpCase{"Stage2", false}, BumpCase{"TerrainEdge", true}),
                         [](const auto& info) { return std::string(info.param.obstacle); });

TEST_F(PatrollingAiCTest, BumpHeadingsCoverWhole0To179) {
  Wanderer();
  GameObject* wall = GameObject::Create("Fence");
  wall->transform().SetPosition(glm::vec3(-1.2f, 1.0f, 0.0f));
  wall->AddComponent<BoxCollider>()->size = glm::vec3(1.0f, 2.0f, 4.0f);
  engine.RunFrames(1);
  auto* cc = enemy->GetComponent<CharacterController>();
  int lowest = 360;
  int highest = -1;
  for (int k = 0; k < 3000; ++k) {
    // Back to the start before each push, so that every step meets the wall from the same place.
    enemy->transform().SetPosition(glm::vec3(0.0f));
    cc->Move(glm::vec3(-0.5f, 0.0f, 0.0f));
    const int h = static_cast<int>(std::lround(Heading(*enemy))) % 360;
    lowest = std::min(lowest, h);
    highest = std::max(highest, h);
  }
  EXPECT_EQ(lowest, 0);
  EXPECT_EQ(highest, 179);
}

TEST_F(PatrollingAiCTest, WithoutAnEnemyAiItLogsAndStandsStill) {
  ScopedLogCapture log;
  GameObject* lone = GameObject::Create("Deer");
  lone->AddComponent<CharacterController>();
  auto* p = lone->AddComponent<PatrollingAiC>();
  // Three seconds is longer than the two-second rest, so a working patrol would have set off by
  // now.
  engine.RunFrames(Frames(3.0f));
  EXPECT_TRUE(log.Contains("PatrollingAiC: 'Deer' has no AIsetC"));
  EXPECT_EQ(p->state, 0);
  EXPECT_EQ(lone->transform().position(), glm::vec3(0.0f));
}

}  // namespace
}  // namespace wildkin::test
