// Aiming by ray: the attack point turns toward what the view's centre ray
// hits when it is something worth aiming at, follows the camera's aim when the
// ray hits nothing, and keeps its facing on anything else.

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>

#include "platform/physics/box_collider.h"
#include "tests/combat/attack_scene.h"
#include "tests/support/param_names.h"

namespace wildkin::test {
namespace {

struct AimCase {
  const char* tag;  // nullptr: nothing in the ray's way
  enum { TurnToHit, FollowCamera, Keep } expect;
  friend void PrintTo(const AimCase& c, std::ostream* os) { *os << (c.tag ? c.tag : "nothing hit"); }
};

class AttackAimTest : public AttackTest, public ::testing::WithParamInterface<AimCase> {
 protected:
  // The camera stands off to the side looking along +z, so the centre ray
  // passes wide of the animal's own collider.
  void BuildAimScene() {
    Build({.camera = true, .aim = AttackTriggerC::AimType::Raycast});
    follow->SetEnabled(false);  // keep the camera where the test puts it
    follow->SetOrbitAngles(30.0f, 10.0f);
    camera->transform().SetPositionAndRotation(glm::vec3(10.0f, 1.0f, 0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  }

  static float Angle(const glm::vec3& a, const glm::vec3& b) {
    return glm::degrees(std::acos(glm::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)));
  }
};

TEST_P(AttackAimTest, CentreRayDecidesTheAttackPointFacing) {
  const AimCase& tc = GetParam();
  BuildAimScene();
  if (tc.tag) {
    auto* box = GameObject::Create("Target");
    box->transform().SetPosition(glm::vec3(10.0f, 1.0f, 8.0f));
    box->AddComponent<BoxCollider>()->size = glm::vec3(2.0f);
    box->SetTag(tc.tag);
  }
  const glm::quat before = glm::angleAxis(glm::radians(-70.0f), glm::vec3(0.0f, 1.0f, 0.0f));
  point->transform().SetRotation(before);

  engine.RunFrames(1);

  const glm::vec3 facing = point->transform().forward();
  switch (tc.expect) {
    case AimCase::TurnToHit:
      // The box's near face is at z = 7 on the ray.
      EXPECT_LT(Angle(facing, glm::vec3(10.0f, 1.0f, 7.0f) - point->transform().position()), 0.5f) << tc.tag;
      break;
    case AimCase::FollowCamera:
      EXPECT_LT(Angle(facing, follow->aimRotation() * glm::vec3(0.0f, 0.0f, 1.0f)), 0.5f);
      break;
    case AimCase::Keep:
      EXPECT_LT(Angle(facing, before * glm::vec3(0.0f, 0.0f, 1.0f)), 0.5f) << tc.tag;
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, AttackAimTest,
                         ::testing::Values(AimCase{"Enemy", AimCase::TurnToHit},
                                           AimCase{"Building", AimCase::TurnToHit},
                                           AimCase{"Props", AimCase::TurnToHit}, AimCase{"Vehicle", AimCase::TurnToHit},
                                           AimCase{"Wall", AimCase::Keep}, AimCase{"Untagged", AimCase::Keep},
                                           AimCase{nullptr, AimCase::FollowCamera}),
                         test::NameFromValue{});

using AttackAimSetUpTest = AttackTest;

TEST_F(AttackAimSetUpTest, RayAimingWithoutZoomPointLocksTheCameraOnThePlayer) {
  Build({.camera = true, .aim = AttackTriggerC::AimType::Raycast});
  EXPECT_TRUE(follow->lockOn);
  EXPECT_EQ(follow->target.get(), &animal->transform());
}

TEST_F(AttackAimSetUpTest, NormalAimingFollowsTheCameraAim) {
  Build({.camera = true});
  EXPECT_FALSE(follow->lockOn);
  follow->SetOrbitAngles(-40.0f, 15.0f);
  engine.RunFrames(1);
  const glm::vec3 want = follow->aimRotation() * glm::vec3(0.0f, 0.0f, 1.0f);
  EXPECT_LT(glm::length(point->transform().forward() - want), 1e-3f);
}

}  // namespace
}  // namespace wildkin::test
