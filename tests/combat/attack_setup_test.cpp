// Set-up of the attack controller: without an attack point and its template
// it logs, freezes and leaves the rest of the set-up undone; with a template
// it makes the point on the player.

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/combat/attack_scene.h"

namespace wildkin::test {
namespace {

using AttackSetUpTest = AttackTest;

TEST_F(AttackSetUpTest, NoAttackPointLogsFreezesAndSkipsTheLaterSteps) {
  ScopedLogCapture log;
  // Ray aiming would lock the camera in the last set-up step.
  Build({.attackPoint = false, .camera = true, .aim = AttackTriggerC::AimType::Raycast, .driverHurt = "hurt"});

  const auto lines = log.Lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Please assign Attack Point"), 1) << "the line stands alone";
  EXPECT_TRUE(attack->freeze);
  EXPECT_FALSE(attack->attackPoint);
  EXPECT_FALSE(follow->lockOn);
  EXPECT_TRUE(attack->hurt.empty());
  // Earlier steps still ran.
  EXPECT_EQ(animal->tag(), "Player");
  EXPECT_EQ(follow->target.get(), &animal->transform());

  // Frozen for good: holding the attack key makes no hit.
  input.PressKey(KeyCode::A);
  engine.RunFrames(60);
  EXPECT_EQ(hits, 0);
  EXPECT_FALSE(attack->isCasting);
}

TEST_F(AttackSetUpTest, AttackPointTemplateMakesThePointOnThePlayer) {
  ScopedLogCapture log;
  auto pointTemplate = std::make_shared<CodeTemplate>("AttackPoint", [](GameObject&) {});
  Build({.attackPoint = false, .camera = true, .aim = AttackTriggerC::AimType::Raycast,
         .attackPointPrefab = pointTemplate, .driverHurt = "hurt"});

  EXPECT_EQ(log.Count(AttackTriggerC::kNoAttackPoint), 0u);
  EXPECT_FALSE(attack->freeze);
  ASSERT_TRUE(attack->attackPoint);
  EXPECT_EQ(attack->attackPoint->parent(), &animal->transform());
  EXPECT_EQ(attack->attackPoint->position(), animal->transform().position());
  EXPECT_TRUE(follow->lockOn);
  EXPECT_EQ(attack->hurt, "hurt");  // the legacy driver's clip

  input.PressKey(KeyCode::A);
  RunUntil([&] { return hits == 1; }, 120);
  EXPECT_EQ(hits, 1);
}

}  // namespace
}  // namespace wildkin::test

namespace wildkin::test {
namespace {

class AttackHurtClipTest : public AttackTest, public ::testing::WithParamInterface<bool> {};

TEST_P(AttackHurtClipTest, OnlyLegacyAnimationTakesTheDriversHurtClip) {
  const bool mecanim = GetParam();
  Build({.mecanim = mecanim, .driverHurt = "ouch"});
  EXPECT_EQ(attack->hurt, mecanim ? "" : "ouch");
}

INSTANTIATE_TEST_SUITE_P(Drivers, AttackHurtClipTest, ::testing::Bool());

}  // namespace
}  // namespace wildkin::test
