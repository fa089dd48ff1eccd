// The follower: idles near its master, walks after it, runs when far behind,
// stops in a small dead zone, and does nothing at all while frozen.

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <string>

#include "game/global_condition_c.h"
#include "platform/anim/animation.h"
#include "platform/anim/animator.h"
#include "platform/engine/engine_all.h"
#include "platform/engine/log.h"
#include "platform/physics/character_controller.h"
#include "player/follow_player.h"
#include "tests/support/game_test.h"

namespace wildkin {
namespace {

using State = FollowPlayer::AIStatef;
// Length of one engine frame in seconds, used to turn a speed into the distance covered in a
// single step: 3 units a second gives 0.05, 7 gives about 0.117.
constexpr float kFrame = 1.0f / 60.0f;

class FollowPlayerTest : public test::GameTest {
 protected:
  // A master at the origin and a kid that takes its start step beside it,
  // then stands `distance` away on -z, facing the master.
  void Build(float distance, bool controller = true) {
    // The frame must run before Place, because the follower's start step moves the kid onto its
    // master and would wipe out any distance set earlier. On return the follower is still Idle,
    // and the next frame is the first that sees the gap.
    master = GameObject::Create("Wolf");
    kid = GameObject::Create("Kid");
    if (controller) kid->AddComponent<CharacterController>();
    follower = kid->AddComponent<FollowPlayer>();
    follower->master = &master->transform();
    engine.RunFrames(1);
    Place(distance);
  }

  // Needs master and kid to be set already. Facing matters as much as position, since a step goes
  // along the kid's current forward direction.
  void Place(float distance) {
    kid->transform().SetPosition(glm::vec3(0.0f, 0.0f, -distance));
    kid->transform().LookAt(master->transform());
  }

  // Full distance with height included, unlike the flat one that decides when a paused follower
  // resumes.
  float Distance() const { return glm::distance(kid->transform().position(), master->transform().position()); }

  GameObject* master = nullptr;
  GameObject* kid = nullptr;
  FollowPlayer* follower = nullptr;
};

// The state and WalkSpeed are set to values that start has to act on: FollowMaster must fall back
// to Idle, and 2.5 differs from the usual 3, so a matching speed can only come from WalkSpeed.
// mainModel is left unset, which makes the follower take its own object.
TEST_F(FollowPlayerTest, StartTagsFriendJoinsTheMasterAndWalks) {
  master = GameObject::Create("Wolf");
  master->transform().SetPosition(glm::vec3(5.0f, 1.0f, 9.0f));
  kid = GameObject::Create("Kid");
  kid->AddComponent<CharacterController>();
  follower = kid->AddComponent<FollowPlayer>();
  follower->master = &master->transform();
  follower->WalkSpeed = 2.5f;
  follower->followState = State::FollowMaster;
  engine.RunFrames(1);

  EXPECT_TRUE(kid->CompareTag("Friend"));
  EXPECT_EQ(follower->mainModel.get(), kid);
  EXPECT_EQ(follower->followState, State::Idle);
  EXPECT_FLOAT_EQ(follower->speed, 2.5f);
  EXPECT_LT(Distance(), 1e-4f);
}

// Speed is chosen from the distance each frame: at or beyond half of
// detectRange (25 by default) the follower runs, closer it walks.
struct PaceCase {
  float distance;
  float speed;
};

class FollowPlayerPace : public FollowPlayerTest, public ::testing::WithParamInterface<PaceCase> {};

// Two frames are needed because the first only switches Idle to FollowMaster and the second takes
// the step. At 30 that step is 7/60, about 0.117; at 5 it is 3/60, or 0.05.
TEST_P(FollowPlayerPace, MovesAtTheSpeedForItsDistance) {
  const PaceCase c = GetParam();
  Build(c.distance);
  engine.RunFrames(1);  // idle notices the master is away
  ASSERT_EQ(follower->followState, State::FollowMaster);
  const float before = Distance();
  engine.RunFrames(1);
  EXPECT_FLOAT_EQ(follower->speed, c.speed);
  EXPECT_NEAR(before - Distance(), c.speed * kFrame, 1e-3f);
}

// The pair 25 and 24.9 sits on either side of the limit and shows that 25 itself still counts as
// running.
INSTANTIATE_TEST_SUITE_P(Distances, FollowPlayerPace,
                         ::testing::Values(PaceCase{30.0f, 7.0f}, PaceCase{25.0f, 7.0f}, PaceCase{24.9f, 3.0f},
                                           PaceCase{20.0f, 3.0f}, PaceCase{5.0f, 3.0f}),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, so the
                           // distance is written in tenths: 24.9 becomes At249Tenths, without a
                           // decimal point.
                           return "At" + std::to_string(static_cast<int>(info.param.distance * 10.0f)) + "Tenths";
                         });

// One continuous approach, where every stage starts from the position the previous one left. The
// frame counts have slack, so the checks look at the settled result and not at the exact frame of
// a change.
TEST_F(FollowPlayerTest, RunsThenWalksThenStopsWithinOneAndRestartsAtTwo) {
  Build(30.0f);
  engine.RunFrames(2);
  EXPECT_FLOAT_EQ(follower->speed, 7.0f);

  // 30 -> 25 at 7 units a second takes under 43 frames.
  engine.RunFrames(45);
  EXPECT_LT(Distance(), 25.0f);
  EXPECT_FLOAT_EQ(follower->speed, 3.0f);

  // 25 -> 1 at 3 units a second: about 480 frames.
  engine.RunFrames(500);
  EXPECT_EQ(follower->followState, State::Idle);
  EXPECT_LE(Distance(), 1.0f);
  // The last step began more than 1 away and covered at most 3/60, so the kid cannot rest closer
  // than 0.95, less a small rounding margin.
  EXPECT_GT(Distance(), 1.0f - 3.0f * kFrame - 1e-4f) << "it stops on the first frame within reach";

  // The dead zone: the master drifts to 1.9 and the kid stays put.
  const glm::vec3 resting = kid->transform().position();
  // 1.9 lies between the stopping distance of 1 and the restarting distance of 2. Without that gap
  // the kid would flicker between idle and moving whenever the master shifted slightly.
  master->transform().SetPosition(resting + glm::vec3(0.0f, 0.0f, 1.9f));
  engine.RunFrames(30);
  EXPECT_EQ(follower->followState, State::Idle);
  EXPECT_EQ(kid->transform().position(), resting);

  master->transform().SetPosition(resting + glm::vec3(0.0f, 0.0f, 2.05f));
  engine.RunFrames(1);
  EXPECT_EQ(follower->followState, State::FollowMaster);
}

// Build leaves the kid facing the master, so the rotation is overridden afterwards. The first
// frame changes the state, the second steps and then turns, which is why the sideways offset is
// one walking step of 0.05.
TEST_F(FollowPlayerTest, TurnsToFaceTheMasterAsItMoves) {
  Build(10.0f);
  kid->transform().SetRotation(Euler(0.0f, 90.0f, 0.0f));  // facing +x, away from the line to the master
  engine.RunFrames(2);
  const glm::vec3 toMaster = glm::normalize(master->transform().position() - kid->transform().position());
  EXPECT_GT(glm::dot(kid->transform().forward(), toMaster), 0.999f);
  // The step of that frame went along the old facing, so it went sideways.
  EXPECT_NEAR(kid->transform().position().x, 3.0f * kFrame, 1e-3f);
}

// Whether the kid is taken out of play or the whole world is frozen, it
// neither moves nor changes state, idle or following.
struct FreezeCase {
  // Sets the follower's own freeze flag.
  bool own;
  // Sets the global freezeAll flag, which is shared and not held by this follower.
  bool all;
  State from;
};

class FollowPlayerFrozen : public FollowPlayerTest, public ::testing::WithParamInterface<FreezeCase> {};

// At 30 away an unfrozen follower would leave Idle within a frame and then run, so 60 unchanged
// frames show that the flag holds it. The single extra frame for the FollowMaster cases changes
// the state without a step.
TEST_P(FollowPlayerFrozen, NeitherMovesNorChangesState) {
  const FreezeCase c = GetParam();
  Build(30.0f);
  if (c.from == State::FollowMaster) engine.RunFrames(1);
  ASSERT_EQ(follower->followState, c.from);
  follower->freeze = c.own;
  GlobalConditionC::freezeAll = c.all;
  const glm::vec3 at = kid->transform().position();
  const float speedBefore = follower->speed;

  engine.RunFrames(60);
  EXPECT_EQ(follower->followState, c.from);
  EXPECT_EQ(kid->transform().position(), at);
  EXPECT_FLOAT_EQ(follower->speed, speedBefore);

  follower->freeze = false;
  GlobalConditionC::freezeAll = false;
  // Two frames cover the slower case: one that was frozen in Idle needs the first to notice the
  // master and the second to move.
  engine.RunFrames(2);
  EXPECT_EQ(follower->followState, State::FollowMaster);
  EXPECT_LT(Distance(), 30.0f) << "thawed, it follows again";
}

INSTANTIATE_TEST_SUITE_P(Freezes, FollowPlayerFrozen,
                         ::testing::Values(FreezeCase{true, false, State::Idle},
                                           FreezeCase{true, false, State::FollowMaster},
                                           FreezeCase{false, true, State::Idle},
                                           FreezeCase{false, true, State::FollowMaster}),
                         [](const auto& info) {
                           return std::string(info.param.own ? "Own" : "All") +
                                  (info.param.from == State::Idle ? "WhileIdle" : "WhileFollowing");
                         });

// Build, Place and Distance all dereference master, so the kid is set up by hand here. Its
// position is set before the first frame and must survive it, as start has no master to join.
TEST_F(FollowPlayerTest, WithoutAMasterNothingHappens) {
  kid = GameObject::Create("Kid");
  kid->AddComponent<CharacterController>();
  kid->transform().SetPosition(glm::vec3(3.0f, 0.0f, 4.0f));
  follower = kid->AddComponent<FollowPlayer>();
  engine.RunFrames(30);
  EXPECT_EQ(follower->followState, State::Idle);
  EXPECT_EQ(kid->transform().position(), glm::vec3(3.0f, 0.0f, 4.0f));
}

// The kid stands at z = -10, so a master at z = 45 is 55 away, beyond the detectRange of 50. The
// second spot is 40 away flat but about 204 with height counted, so resuming there proves that
// height is ignored.
TEST_F(FollowPlayerTest, PausingResumesWithinDetectRangeMeasuredFlat) {
  Build(10.0f);
  follower->followState = State::Pausing;
  master->transform().SetPosition(glm::vec3(0.0f, 0.0f, 45.0f));  // 55 away flat
  engine.RunFrames(5);
  EXPECT_EQ(follower->followState, State::Pausing);
  EXPECT_EQ(kid->transform().position(), glm::vec3(0.0f, 0.0f, -10.0f));

  master->transform().SetPosition(glm::vec3(0.0f, 200.0f, 30.0f));  // 40 flat, far above
  engine.RunFrames(1);
  EXPECT_EQ(follower->followState, State::FollowMaster);
}

// The Animator sits on a child and the kid has none, so the follower must take it from mainModel,
// which therefore has to be assigned before the first frame. Closing from 3 to 1 takes about 40
// steps of 0.05, well inside the 60 frames.
TEST_F(FollowPlayerTest, StateMachineModelsRunWhileFollowing) {
  master = GameObject::Create("Wolf");
  kid = GameObject::Create("Kid");
  kid->AddComponent<CharacterController>();
  auto* model = GameObject::Create("Model", &kid->transform());
  auto* animator = model->AddComponent<Animator>();
  animator->AddParameter("run", AnimatorControllerParameterType::Bool);
  follower = kid->AddComponent<FollowPlayer>();
  follower->master = &master->transform();
  follower->useMecanim = true;
  follower->mainModel = model;
  engine.RunFrames(1);
  EXPECT_EQ(follower->animator.get(), animator);
  EXPECT_FALSE(animator->GetBool("run"));

  Place(3.0f);
  engine.RunFrames(1);
  EXPECT_TRUE(animator->GetBool("run"));
  engine.RunFrames(60);  // 3 -> 1 at 3 a second
  EXPECT_EQ(follower->followState, State::Idle);
  EXPECT_FALSE(animator->GetBool("run"));
}

// With playAutomatically off, the idle clip can only be playing because the follower started it.
// The history then tells which clip was started last and how, even after a later one has replaced
// it.
TEST_F(FollowPlayerTest, LegacyModelsCrossFadeTheirClips) {
  master = GameObject::Create("Wolf");
  kid = GameObject::Create("Kid");
  kid->AddComponent<CharacterController>();
  auto* clips = kid->AddComponent<Animation>();
  clips->playAutomatically = false;
  clips->AddClip("walk", 1.0f, WrapMode::Loop);
  clips->AddClip("idle", 1.0f, WrapMode::Loop);
  follower = kid->AddComponent<FollowPlayer>();
  follower->master = &master->transform();
  follower->movingAnimation = "walk";
  follower->idleAnimation = "idle";
  engine.RunFrames(1);
  EXPECT_TRUE(clips->IsPlaying("idle"));

  Place(3.0f);
  engine.RunFrames(1);
  // An assertion that ends the test, since back() on an empty history is undefined.
  ASSERT_FALSE(clips->history().empty());
  EXPECT_EQ(clips->history().back().clip, "walk");
  EXPECT_EQ(clips->history().back().kind, Animation::PlayRecord::Kind::CrossFade);
  engine.RunFrames(60);
  EXPECT_EQ(clips->history().back().clip, "idle");
}

// The capture is created before Build so that a message from the very first frame is counted too.
// Place writes the transform directly and needs no controller, so the kid still reaches -10 and
// must stay there.
TEST_F(FollowPlayerTest, WithoutACharacterControllerItLogsOnceAndStays) {
  ScopedLogCapture log;
  Build(10.0f, /*controller=*/false);
  engine.RunFrames(30);
  EXPECT_EQ(log.Count("FollowPlayer: 'Kid' has no character controller"), 1u);
  EXPECT_EQ(kid->transform().position(), glm::vec3(0.0f, 0.0f, -10.0f));
}

}  // namespace
}  // namespace wildkin
