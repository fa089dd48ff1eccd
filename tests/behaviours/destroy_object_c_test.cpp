/*
 * Checks the ways DestroyObjectC ends an object, and the one-time switch-off of
 * DeactivateAfterTime. With a DestroyEffect the timing is fixed; without one, duration counts
 * down, and then a DeathBody with a Rigidbody is dropped and removed later, while other objects go
 * at once. The tests step simulated time to just before and just after a deadline, and hold
 * objects through Ref, which turns false once its object is destroyed.
 */
#include <gtest/gtest.h>

#include <string>

#include "behaviours/deactivate_after_time.h"
#include "behaviours/destroy_object_c.h"
#include "platform/engine/engine_all.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "tests/support/game_test.h"

namespace wildkin {
namespace {

class LifetimeTest : public test::GameTest {
 protected:
  // A carcass as the death handling leaves it: held in place by a kinematic
  // body without gravity, high enough to fall a long way.
  GameObject* AddCarcass(float duration) {
    GameObject* go = GameObject::Create("DeerBody");
    go->SetTag("DeathBody");
    go->transform().SetPosition(glm::vec3(0.0f, 50.0f, 0.0f));
    go->AddComponent<BoxCollider>();
    auto* rb = go->AddComponent<Rigidbody>();
    rb->isKinematic = true;
    rb->useGravity = false;
    go->AddComponent<DestroyObjectC>()->duration = duration;
    return go;
  }

};

TEST_F(LifetimeTest, ACarcassDropsAfterItsDurationAndIsGoneFiveSecondsLater) {
  Ref<GameObject> carcass = AddCarcass(20.0f);
  auto* rb = carcass->GetComponent<Rigidbody>();
  // The drop is due at 20 s and the removal at 25 s. The steps add up to 19.9, 20.1, 21.1, 24.9
  // and 25.1 s, so both deadlines are closed in from either side.
  engine.RunSeconds(19.9f);
  EXPECT_TRUE(rb->isKinematic);
  EXPECT_FALSE(rb->useGravity);
  EXPECT_FLOAT_EQ(carcass->transform().position().y, 50.0f);

  engine.RunSeconds(0.2f);
  EXPECT_FALSE(rb->isKinematic);
  EXPECT_TRUE(rb->useGravity);
  engine.RunSeconds(1.0f);
  // At about 9.8 m/s² a fall of 1.1 s covers nearly 6 units, from 50 to about 44, so 47 leaves
  // room for the frame steps.
  EXPECT_LT(carcass->transform().position().y, 47.0f) << "falls under gravity";

  engine.RunSeconds(3.8f);  // 24.9 s
  EXPECT_TRUE(carcass);
  engine.RunSeconds(0.2f);
  EXPECT_FALSE(carcass);
}

TEST_F(LifetimeTest, ACarcassEatenAndRemovedMeanwhileIsLeftAlone) {
  Ref<GameObject> carcass = AddCarcass(20.0f);
  Ref<GameObject> other = AddCarcass(20.0f);
  engine.RunSeconds(10.0f);
  Destroy(carcass.get());
  ScopedLogCapture log;
  // This runs to 26 s, past the 25 s at which the untouched carcass is gone. The log must stay
  // empty, so the removed one's pending countdown may not complain about its missing object.
  engine.RunSeconds(16.0f);
  EXPECT_FALSE(carcass);
  EXPECT_FALSE(other) << "the other carcass went its own way";
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(LifetimeTest, ACarcassThatLostItsBodyMeanwhileIsNotTouched) {
  Ref<GameObject> carcass = AddCarcass(20.0f);
  engine.RunSeconds(10.0f);
  Destroy(carcass->GetComponent<Rigidbody>());
  // At 22 s the countdown has run out. A carcass that never had a body is removed at its duration
  // (the CarcassWithoutBody case), but this one lost its body on the way and must stay, so the two
  // cases can't be treated alike when the time is up.
  engine.RunSeconds(12.0f);
  EXPECT_TRUE(carcass) << "no fall, so no removal after it";
}

// Switched off (a carcass being eaten) the countdown holds and goes on from
// where it stood once switched on again: 20 s of enabled time with 12 s off
// in between ends at about 32 s.
struct HoldCase {
  const char* what;
  const char* tag;
};

class HeldLifetimeTest : public LifetimeTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(HeldLifetimeTest, TheCountdownCountsOnlyTimeSwitchedOn) {
  const bool carcass = std::string(GetParam().tag) == "DeathBody";
  Ref<GameObject> go = AddCarcass(20.0f);
  // The tag is replaced before the first frame runs, so the component never runs a frame with the
  // old one. The untagged case keeps its kinematic body, which shows that a body alone doesn't
  // make a carcass.
  go->SetTag(GetParam().tag);
  auto* timer = go->GetComponent<DestroyObjectC>();
  auto* rb = go->GetComponent<Rigidbody>();
  engine.RunSeconds(18.0f);
  timer->SetEnabled(false);
  engine.RunSeconds(12.0f);  // 30 s: would have ended at 20 s
  ASSERT_TRUE(go);
  EXPECT_TRUE(rb->isKinematic);
  // 18 s are used up and 2 s remain, so the end moves from 20 s to 32 s.
  timer->SetEnabled(true);

  engine.RunSeconds(1.9f);  // 31.9 s
  ASSERT_TRUE(go);
  EXPECT_TRUE(rb->isKinematic);
  engine.RunSeconds(0.2f);  // 32.1 s
  // The carcass is dropped at 32 s and needs its further five seconds, to 37 s, before it is gone.
  // The plain object skips this block, as it must already be gone at 32.1 s.
  if (carcass) {
    ASSERT_TRUE(go);
    EXPECT_FALSE(rb->isKinematic);
    EXPECT_TRUE(rb->useGravity);
    engine.RunSeconds(4.8f);  // 36.9 s
    EXPECT_TRUE(go);
    engine.RunSeconds(0.2f);
  }
  EXPECT_FALSE(go);
}

INSTANTIATE_TEST_SUITE_P(Kinds, HeldLifetimeTest,
                         ::testing::Values(HoldCase{"CarcassDrop", "DeathBody"}, HoldCase{"PlainRemoval", "Untagged"}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(LifetimeTest, AnEffectKeepsItsOwnTimingWhenSwitchedOff) {
  CodeTemplate smoke("Smoke", [](GameObject&) {});
  GameObject* go = GameObject::Create("Barrel");
  go->AddComponent<BoxCollider>();
  auto* timer = go->AddComponent<DestroyObjectC>();
  timer->DestroyEffect = std::shared_ptr<const Template>(&smoke, [](const Template*) {});
  Ref<GameObject> barrel = go;
  // This frame lets the component start and set its effect going before it is switched off. Unlike
  // the duration countdown, the six seconds then go on while it is disabled.
  engine.RunFrames(1);
  timer->SetEnabled(false);
  engine.RunSeconds(5.9f);
  EXPECT_TRUE(barrel);
  engine.RunSeconds(0.2f);
  EXPECT_FALSE(barrel);
}

// Whatever duration says, the effect's own timing holds.
class EffectLifetimeTest : public LifetimeTest, public ::testing::WithParamInterface<float> {};

TEST_P(EffectLifetimeTest, AnEffectShowsTheColliderGoesAtThreeAndTheObjectAtSix) {
  // The template turns its root to 90 degrees while the barrel stands at 30, so the check below
  // can tell the effect's own rotation from one taken over from the barrel.
  CodeTemplate smoke("Smoke", [](GameObject& root) { root.transform().SetRotation(Euler(0.0f, 90.0f, 0.0f)); });
  GameObject* go = GameObject::Create("Barrel");
  go->transform().SetPosition(glm::vec3(3.0f, 0.0f, 4.0f));
  go->transform().SetRotation(Euler(0.0f, 30.0f, 0.0f));
  auto* box = go->AddComponent<BoxCollider>();
  auto* timer = go->AddComponent<DestroyObjectC>();
  timer->duration = GetParam();
  // The template is a local variable, so the pointer must not delete it.
  timer->DestroyEffect = std::shared_ptr<const Template>(&smoke, [](const Template*) {});
  Ref<GameObject> barrel = go;

  engine.RunFrames(1);
  GameObject* effect = GameObject::Find("Smoke");
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->transform().position(), glm::vec3(3.0f, 0.0f, 4.0f));
  EXPECT_NEAR(effect->transform().eulerAngles().y, 90.0f, 1e-3f) << "the effect's own rotation";

  // The frame already run adds to these sums, so the checks before 3 s and 6 s leave room for it.
  engine.RunSeconds(2.85f);
  EXPECT_TRUE(box->enabled());
  engine.RunSeconds(0.2f);  // 3.05 s
  EXPECT_FALSE(box->enabled());
  EXPECT_TRUE(barrel);
  engine.RunSeconds(2.85f);  // 5.9 s
  EXPECT_TRUE(barrel);
  engine.RunSeconds(0.2f);
  EXPECT_FALSE(barrel);
}

// 0 and 1 would end the barrel before its collider goes at 3 s, and 20 would keep it long past 6
// s, so a duration that still had a say would show up.
INSTANTIATE_TEST_SUITE_P(Durations, EffectLifetimeTest, ::testing::Values(0.0f, 1.0f, 20.0f));

// Without an effect, everything but a carcass with a body simply goes after
// its duration.
struct PlainCase {
  const char* what;
  const char* tag;
  bool body;
};

class PlainLifetimeTest : public LifetimeTest, public ::testing::WithParamInterface<PlainCase> {};

TEST_P(PlainLifetimeTest, OtherObjectsAreRemovedAfterTheirDuration) {
  GameObject* go = GameObject::Create("Thing");
  go->SetTag(GetParam().tag);
  if (GetParam().body) go->AddComponent<Rigidbody>()->useGravity = false;
  go->AddComponent<DestroyObjectC>()->duration = 4.0f;
  Ref<GameObject> thing = go;
  engine.RunSeconds(3.9f);
  EXPECT_TRUE(thing);
  engine.RunSeconds(0.2f);
  EXPECT_FALSE(thing);
}

// Neither half of the carcass rule is enough by itself: a body without the tag and the tag without
// a body both end in plain removal at 4 s.
INSTANTIATE_TEST_SUITE_P(Kinds, PlainLifetimeTest,
                         ::testing::Values(PlainCase{"Untagged", "Untagged", false},
                                           PlainCase{"UntaggedWithBody", "Untagged", true},
                                           PlainCase{"CarcassWithoutBody", "DeathBody", false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(LifetimeTest, DeactivateAfterTimeSwitchesOffOnceOnly) {
  GameObject* go = GameObject::Create("Hint");
  auto* c = go->AddComponent<DeactivateAfterTime>();
  EXPECT_FLOAT_EQ(c->DeactiveTime, 5.0f);
  engine.RunSeconds(4.9f);
  EXPECT_TRUE(go->activeSelf());
  engine.RunSeconds(0.2f);
  EXPECT_FALSE(go->activeSelf());

  go->SetActive(true);
  // 12 s is more than twice the 5 s default, so a countdown started again by the activation would
  // have switched the object off by now.
  engine.RunSeconds(12.0f);
  EXPECT_TRUE(go->activeSelf()) << "a second activation starts no countdown";
}

}  // namespace
}  // namespace wildkin
