/*
 * Exercises several unrelated small components, each on a fresh object: timed self-destruction,
 * rotation shake, a forced animation state, cursor locking and a key-driven minimap toggle. The
 * usual path is to add the component, run a frame so it starts, trigger it by a call, a field or
 * simulated input, then run on and inspect the object. The shake tests also read the component's
 * own counters, because its rotation is random and has no exact expected value.
 */
#include <gtest/gtest.h>

#include <string>

#include "behaviours/lock_mouse_c.h"
#include "behaviours/minimap_on_off_c.h"
#include "behaviours/play_animation.h"
#include "behaviours/self_destruct.h"
#include "behaviours/shake_object.h"
#include "platform/anim/animator.h"
#include "platform/engine/engine_all.h"
#include "platform/input/input.h"
#include "platform/input/input_feed.h"
#include "tests/support/game_test.h"

namespace wildkin {
namespace {

using SmallBehaviourTest = test::GameTest;

struct DestructCase {
  float delay;
  float aliveAt;  // still there at this time
  float goneAt;   // gone by this time; < 0: never
};

class SelfDestructTest : public SmallBehaviourTest, public ::testing::WithParamInterface<DestructCase> {};

TEST_P(SelfDestructTest, GoesAfterItsDelayAndZeroKeepsIt) {
  GameObject* go = GameObject::Create("Spark");
  go->AddComponent<SelfDestruct>()->selfdestruct_in = GetParam().delay;
  // The Ref tests false once the object is destroyed, so it can be asked after the raw pointer has
  // gone stale.
  Ref<GameObject> spark = go;
  engine.RunSeconds(GetParam().aliveAt);
  EXPECT_TRUE(spark);
  if (GetParam().goneAt < 0.0f) {
    // For a case that must never go, 30 more seconds stand in for never.
    engine.RunSeconds(30.0f);
    EXPECT_TRUE(spark);
  } else {
    // The clock already stands at aliveAt, so only the difference is run: 4.1 - 3.9 = 0.2 seconds
    // for the first case.
    engine.RunSeconds(GetParam().goneAt - GetParam().aliveAt);
    EXPECT_FALSE(spark);
  }
}

INSTANTIATE_TEST_SUITE_P(Delays, SelfDestructTest,
                         ::testing::Values(DestructCase{4.0f, 3.9f, 4.1f}, DestructCase{0.5f, 0.4f, 0.6f},
                                           DestructCase{0.0f, 1.0f, -1.0f}));

TEST_F(SmallBehaviourTest, ShakeWobblesTheRotationWithinTheIntensityAndKeepsTheLastOne) {
  // A fixed seed makes the random wobble the same on each run.
  Random::InitState(8);
  GameObject* go = GameObject::Create("Sign");
  const glm::quat start = Euler(0.0f, 40.0f, 0.0f);
  go->transform().SetRotation(start);
  go->transform().SetPosition(glm::vec3(1.0f, 2.0f, 3.0f));
  auto* shake = go->AddComponent<ShakeObject>();
  engine.RunFrames(1);
  // Shake() records the current pose as the origin and loads the intensity, which the checks below
  // read back before any further frame runs.
  shake->Shake();
  EXPECT_TRUE(shake->StartShake);
  EXPECT_EQ(shake->originPosition, glm::vec3(1.0f, 2.0f, 3.0f));
  EXPECT_FLOAT_EQ(shake->temp_shake_intensity, 0.3f);

  bool moved = false;
  for (int frame = 0; frame < 20; ++frame) {
    engine.RunFrames(1);
    const glm::quat q = go->transform().rotation();
    // Each component moves by at most 0.1 x 0.3 before normalising.
    EXPECT_LT(Angle(q, start), 10.0f);
    // A single random offset could be almost nothing, so one visible change within the 20 frames
    // is enough.
    moved = moved || Angle(q, start) > 0.01f;
  }
  EXPECT_TRUE(moved);
  // The intensity falls by 0.002 a frame, not by elapsed time: 0.3 - 20 x 0.002 = 0.26.
  EXPECT_NEAR(shake->temp_shake_intensity, 0.3f - 20 * 0.002f, 1e-4f);

  engine.RunFrames(140);  // 160 frames in: the intensity ran out at 150
  EXPECT_LE(shake->temp_shake_intensity, 0.0f);
  const glm::quat last = go->transform().rotation();
  EXPECT_FALSE(last == start) << "the start rotation is not restored";
  engine.RunFrames(10);
  // With the intensity used up, ten more frames must leave the last wobble exactly as it was.
  EXPECT_EQ(go->transform().rotation(), last);
  // The timer stops with the shake: 0.3 / 0.002 = 150 frames, or 2.5 seconds, although 170 frames
  // have run since the call.
  EXPECT_NEAR(shake->currentTime, 150.0f / 60.0f, 0.02f);
}

TEST_F(SmallBehaviourTest, ShakeStopsAtItsLongestDuration) {
  GameObject* go = GameObject::Create("Sign");
  auto* shake = go->AddComponent<ShakeObject>();
  // Without decay the intensity never runs out, which leaves the duration as the one thing that
  // can end the shake.
  shake->shake_decay = 0.0f;
  shake->ShakeDuration = 0.5f;
  engine.RunFrames(1);
  shake->Shake();
  engine.RunSeconds(1.0f);
  EXPECT_GT(Angle(go->transform().rotation(), shake->originRotation), 0.01f) << "stopped mid-shake, not restored";
  EXPECT_GE(shake->currentTime, 0.5f);
  // The limit is noticed on a frame boundary, so the timer may pass 0.5 by about a frame. The
  // extra half frame absorbs rounding.
  EXPECT_LT(shake->currentTime, 0.5f + 1.5f / 60.0f);
  const glm::quat last = go->transform().rotation();
  engine.RunFrames(5);
  EXPECT_EQ(go->transform().rotation(), last);
}

TEST_F(SmallBehaviourTest, ShakeSetInTheEditorWithoutShakeDoesNothing) {
  GameObject* go = GameObject::Create("Sign");
  go->transform().SetRotation(Euler(0.0f, 40.0f, 0.0f));
  const glm::quat start = go->transform().rotation();
  // The flag is raised without a call to Shake(), so no intensity or origin has been loaded and
  // the rotation must stay exactly equal.
  go->AddComponent<ShakeObject>()->StartShake = true;
  engine.RunSeconds(1.0f);
  EXPECT_EQ(go->transform().rotation(), start);
}

TEST_F(SmallBehaviourTest, PlayAnimationKeepsTheAnimatorOnTheStandingState) {
  GameObject* go = GameObject::Create("Rex");
  auto* animator = go->AddComponent<Animator>();
  animator->AddState("Walk", 1.0f);
  animator->AddState(playAnimation::kState, 2.0f);
  auto* play = go->AddComponent<playAnimation>();
  animator->Play("Walk");
  engine.RunFrames(2);
  EXPECT_EQ(play->anim.get(), animator);
  EXPECT_EQ(animator->GetCurrentStateName(), "Rex|Stand1B1");
  // Asking for another state lasts at most a frame: the component puts its own state back on the
  // next update, not just once at the start.
  animator->Play("Walk");
  engine.RunFrames(1);
  EXPECT_EQ(animator->GetCurrentStateName(), "Rex|Stand1B1");
}

TEST_F(SmallBehaviourTest, PlayAnimationWithoutAnAnimatorDoesNothing) {
  GameObject* go = GameObject::Create("Statue");
  auto* play = go->AddComponent<playAnimation>();
  engine.RunFrames(3);
  EXPECT_FALSE(play->anim);
}

TEST_F(SmallBehaviourTest, LockMouseLocksAndHidesTheCursorAtTheStart) {
  GameObject::Create("Cursor")->AddComponent<LockMouseC>();
  engine.RunFrames(1);
  EXPECT_EQ(Cursor::lockState, CursorLockMode::Locked);
  EXPECT_FALSE(Cursor::visible);
}

TEST_F(SmallBehaviourTest, TheMKeyFlipsTheMinimapCameraOncePerPress) {
  GameObject* minimap = GameObject::Create("MinimapCam");
  auto* toggle = GameObject::Create("Toggle")->AddComponent<MinimapOnOffC>();
  toggle->minimapCam = minimap;
  InputFeed keys;
  keys.PressKey(KeyCode::M);
  engine.RunFrames(5);
  EXPECT_FALSE(minimap->activeSelf()) << "held down: one flip";
  keys.ReleaseKey(KeyCode::M);
  // The release needs a frame of its own. Without it the key would never be seen as up, and the
  // second press would not count as a new one.
  engine.RunFrames(1);
  keys.PressKey(KeyCode::M);
  engine.RunFrames(2);
  EXPECT_TRUE(minimap->activeSelf());
}

}  // namespace
}  // namespace wildkin
