/*
 * Checks a wandering creature's cycle of two seconds idle (state 0) and three seconds walking
 * (state 1), and what interrupts it. The tests build one of two creatures, moved by a character
 * controller or by a rigidbody, seed the random generator, step the engine and read the state, its
 * clock, the transform and the clip history. Times are sampled a little before and after each
 * expected change, so a failure points at the step that came early or late. Bumps and freezes are
 * then applied at chosen moments of that cycle to see whether the heading, state and clock react.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "enemies/my_patrolling_ai_script.h"
#include "game/global_condition_c.h"
#include "platform/anim/animation.h"
#include "platform/engine/engine_all.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "tests/support/game_test.h"

namespace wildkin {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Distance on the ground plane; y is left out so that a change in height does not count as
// walking.
float Flat(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

// The walker carries clips and a character controller, for the tests on timing, animation and
// freezing. The body walker has a rigidbody and a sphere instead and names no clips, for the tests
// on contacts and on moving the body.
class PatrollerTest : public test::GameTest {
 protected:
  // A creature walking through its character collider, far from everything.
  MyPatrollingAIScript* AddWalker() {
    GameObject* go = GameObject::Create("Boar");
    go->transform().SetPosition(glm::vec3(0.0f, 1.0f, 0.0f));
    go->AddComponent<CharacterController>();
    auto* anim = go->AddComponent<Animation>();
    anim->AddClip("Walk", 1.0f, WrapMode::Loop);
    anim->AddClip("Idle", 1.0f, WrapMode::Loop);
    auto* p = go->AddComponent<MyPatrollingAIScript>();
    p->movingAnimation = "Walk";
    p->idleAnimation = "Idle";
    return p;
  }

  // A creature with a free body (no gravity) and a sphere, so contacts reach it.
  MyPatrollingAIScript* AddBodyWalker() {
    GameObject* go = GameObject::Create("Goat");
    go->transform().SetPosition(glm::vec3(0.0f, 1.0f, 0.0f));
    go->AddComponent<SphereCollider>();
    auto* rb = go->AddComponent<Rigidbody>();
    rb->useGravity = false;
    return go->AddComponent<MyPatrollingAIScript>();
  }

};

TEST_F(PatrollerTest, IdlesTwoSecondsThenWalksTwelveUnitsOnAHeadingFrom45To134) {
  for (uint64_t seed : {1u, 7u, 42u, 99u, 1234u}) {
    SCOPED_TRACE(seed);
    Random::InitState(seed);
    MyPatrollingAIScript* p = AddWalker();
    Transform& t = p->transform();
    const glm::vec3 start = t.position();

    // Just short of the 2 s idle time, so neither a step nor a turn may have happened yet.
    engine.RunSeconds(1.95f);
    EXPECT_EQ(p->currentState(), 0);
    EXPECT_FLOAT_EQ(Flat(t.position(), start), 0.0f);
    EXPECT_FLOAT_EQ(t.eulerAngles().y, 0.0f);

    engine.RunSeconds(0.1f);  // 2.05 s: turned and walking
    EXPECT_EQ(p->currentState(), 1);
    const float heading = t.eulerAngles().y;
    EXPECT_GE(heading, 45.0f);
    EXPECT_LE(heading, 134.0f);
    EXPECT_NEAR(heading, std::round(heading), 1e-3f) << "a whole number of degrees";
    EXPECT_FLOAT_EQ(t.eulerAngles().x, 0.0f);

    engine.RunSeconds(3.0f);  // 5.05 s: the walk is over
    EXPECT_EQ(p->currentState(), 0);
    const glm::vec3 stop = t.position();
    // Twelve units in 3 s is 4 units per second, so the tolerance is one frame of walking, 4 / 60
    // or about 0.067, plus a little for rounding.
    EXPECT_NEAR(Flat(stop, start), 12.0f, 4.0f * kFrame + 1e-3f);
    const glm::vec3 dir = glm::normalize(glm::vec3(stop.x - start.x, 0.0f, stop.z - start.z));
    const glm::vec3 facing = t.forward();
    // The dot product of two unit vectors is the cosine of the angle between them; a tolerance of
    // 1e-4 allows a deviation of about 0.8 degrees.
    EXPECT_NEAR(glm::dot(dir, glm::normalize(glm::vec3(facing.x, 0.0f, facing.z))), 1.0f, 1e-4f)
        << "straight along the drawn heading";

    engine.RunSeconds(1.9f);  // idle again for 2 s
    EXPECT_EQ(p->currentState(), 0);
    EXPECT_FLOAT_EQ(Flat(t.position(), stop), 0.0f);
    // Brings the time to about 7.15 s, past the 7 s at which the second idle spell ends (2 idle, 3
    // walking, 2 idle).
    engine.RunSeconds(0.2f);
    EXPECT_EQ(p->currentState(), 1);
    // The next seed starts a new walker at the same spot, so this one has to be gone first.
    Destroy(&p->gameObject());
    engine.RunFrames(1);
  }
}

// The whole-number draw leaves out its upper end: 45 .. 134, both reached.
TEST_F(PatrollerTest, TurnsDrawEveryWholeHeadingFrom45To134AndNoOther) {
  Random::InitState(17);
  MyPatrollingAIScript* p = AddWalker();
  // A pitch other than zero shows whether Turn replaces only the yaw.
  p->transform().SetEulerAngles(glm::vec3(10.0f, 0.0f, 0.0f));
  engine.RunFrames(1);
  // Both start outside the possible headings, so the first draw replaces them. With 90 whole
  // values from 45 to 134, 3000 draws give each about 33 chances if they are equally likely,
  // enough to reach both ends.
  long lo = 360;
  long hi = -1;
  for (int i = 0; i < 3000; ++i) {
    p->Turn();
    const glm::vec3 e = p->transform().eulerAngles();
    const long h = std::lround(e.y);
    ASSERT_NEAR(e.y, static_cast<float>(h), 1e-3f);
    ASSERT_NEAR(e.x, 10.0f, 1e-3f) << "the other angles are kept";
    lo = std::min(lo, h);
    hi = std::max(hi, h);
  }
  EXPECT_EQ(lo, 45);
  EXPECT_EQ(hi, 134);
}

TEST_F(PatrollerTest, CrossFadesItsClipsOnTheOwnModelWhenNoneIsSet) {
  Random::InitState(3);
  MyPatrollingAIScript* p = AddWalker();
  auto* anim = p->GetComponent<Animation>();
  engine.RunSeconds(2.1f);
  ASSERT_FALSE(anim->history().empty());
  EXPECT_EQ(anim->history().back().kind, Animation::PlayRecord::Kind::CrossFade);
  EXPECT_EQ(anim->history().back().clip, "Walk");
  // At about 5.1 s the walk has ended, so the latest clip is the idle one.
  engine.RunSeconds(3.0f);
  EXPECT_EQ(anim->history().back().clip, "Idle");
  // The creature fills in its own object when no model was chosen.
  EXPECT_EQ(p->mainModel.get(), &p->gameObject());
}

TEST_F(PatrollerTest, ClipsPlayOnTheChosenModel) {
  Random::InitState(3);
  MyPatrollingAIScript* p = AddWalker();
  GameObject* model = GameObject::Create("Model", &p->transform());
  auto* modelAnim = model->AddComponent<Animation>();
  modelAnim->AddClip("Walk", 1.0f, WrapMode::Loop);
  // Set before the first frame, because an unset model is replaced by the creature itself. Both
  // objects have a clip called Walk, so a clip played on the wrong one would lengthen ownAnim's
  // history.
  p->mainModel = model;
  auto* ownAnim = p->GetComponent<Animation>();
  const size_t ownBefore = ownAnim->history().size();
  engine.RunSeconds(2.1f);
  ASSERT_FALSE(modelAnim->history().empty());
  EXPECT_EQ(modelAnim->history().back().clip, "Walk");
  EXPECT_EQ(ownAnim->history().size(), ownBefore);
}

TEST_F(PatrollerTest, WithABodyItMovesTheBodyAndSaysRun) {
  Random::InitState(5);
  ScopedLogCapture log;
  MyPatrollingAIScript* p = AddBodyWalker();
  const glm::vec3 start = p->transform().position();
  // Still idle at 1.9 s, so nothing may be logged; the next second holds about 0.9 s of walking.
  engine.RunSeconds(1.9f);
  EXPECT_EQ(log.Count("run"), 0u);
  engine.RunSeconds(1.0f);
  EXPECT_EQ(p->currentState(), 1);
  // A loose bound: it shows that the body moved, not how fast.
  EXPECT_GT(Flat(p->transform().position(), start), 0.5f);
  EXPECT_GT(log.Count("run"), 0u);
}

// What the creature bumps into: only something named like the ground on the
// default layer is walked over without a turn.
struct BumpCase {
  const char* name;
  int layer;
  bool turns;
};

class PatrollerBumpTest : public PatrollerTest, public ::testing::WithParamInterface<BumpCase> {};

TEST_P(PatrollerBumpTest, BumpingTurnsAtOnceUnlessItIsTheGround) {
  const BumpCase& c = GetParam();
  Random::InitState(11);
  MyPatrollingAIScript* p = AddBodyWalker();
  // Well before the 2 s mark, so a change to walking within the next few frames can only come from
  // the bump.
  engine.RunSeconds(0.5f);  // idle, heading 0
  ASSERT_EQ(p->currentState(), 0);

  GameObject* thing = GameObject::Create(c.name);
  thing->SetLayer(c.layer);
  // The box is placed over the creature, so the two overlap and contact begins without either
  // having to move there.
  thing->transform().SetPosition(p->transform().position());
  thing->AddComponent<BoxCollider>()->size = glm::vec3(4.0f, 1.0f, 4.0f);
  engine.RunFrames(4);

  if (c.turns) {
    EXPECT_EQ(p->currentState(), 1);
    const float heading = p->transform().eulerAngles().y;
    EXPECT_GE(heading, 45.0f);
    EXPECT_LE(heading, 134.0f);
    // Four frames have run since the box appeared, so a clock restarted by the bump reads less
    // than five.
    EXPECT_LT(p->timeInState(), 5.0f * kFrame) << "the walk starts over";
  } else {
    EXPECT_EQ(p->currentState(), 0);
    EXPECT_FLOAT_EQ(p->transform().eulerAngles().y, 0.0f);
    // An ignored bump leaves the idle clock running, at about 0.5 s plus four frames, or 0.57 s.
    EXPECT_GT(p->timeInState(), 0.5f);
  }
}

INSTANTIATE_TEST_SUITE_P(Things, PatrollerBumpTest,
                         ::testing::Values(BumpCase{"Terrain", 0, false}, BumpCase{"Terrain_Hills", 0, false},
                                           BumpCase{"Rock", 0, true}, BumpCase{"Terrain", 8, true}),
                         [](const auto& info) {
                           // Test names must be unique and made of letters, digits or underscores.
                           // The four cases become GroundLayer0, GroundNamedLayer0, RockLayer0 and
                           // GroundLayer8.
                           return std::string(info.param.name == std::string("Rock") ? "Rock" : "Ground") +
                                  (info.param.name == std::string("Terrain_Hills") ? "Named" : "") + "Layer" +
                                  std::to_string(info.param.layer);
                         });

TEST_F(PatrollerTest, BumpingARockMidWalkRestartsTheThreeSecondWalk) {
  Random::InitState(21);
  MyPatrollingAIScript* p = AddBodyWalker();
  engine.RunSeconds(3.0f);  // turned at 2 s, walking for about 1 s
  ASSERT_EQ(p->currentState(), 1);
  GameObject* rock = GameObject::Create("Rock");
  rock->transform().SetPosition(p->transform().position());
  rock->AddComponent<BoxCollider>()->size = glm::vec3(3.0f);
  engine.RunFrames(4);
  // Removed so that it cannot turn the creature again; the walk restarted at about 3 s then ends
  // near 6 s, between the two checks at about 5.87 and 6.17 s.
  Destroy(rock);
  engine.RunSeconds(2.8f);  // 5.8 s: the first walk would have ended at 5 s
  EXPECT_EQ(p->currentState(), 1);
  engine.RunSeconds(0.3f);
  EXPECT_EQ(p->currentState(), 0);
}

// Each case sets just one of the two switches, so each has to stop the creature by itself.
struct FreezeCase {
  bool freezeAll;
  bool freeze;
};

class PatrollerFreezeTest : public PatrollerTest, public ::testing::WithParamInterface<FreezeCase> {};

TEST_P(PatrollerFreezeTest, AFrozenCreatureStaysIdleWithItsClockAtZero) {
  Random::InitState(2);
  MyPatrollingAIScript* p = AddWalker();
  engine.RunSeconds(2.5f);  // walking
  ASSERT_EQ(p->currentState(), 1);
  GlobalConditionC::freezeAll = GetParam().freezeAll;
  p->freeze = GetParam().freeze;
  // One frame lets the freeze take effect before the position to hold is read.
  engine.RunFrames(1);
  const glm::vec3 held = p->transform().position();
  // Six seconds is three times the idle spell, so a clock that still ran would have started
  // another walk.
  engine.RunSeconds(6.0f);
  EXPECT_EQ(p->currentState(), 0);
  EXPECT_FLOAT_EQ(p->timeInState(), 0.0f);
  EXPECT_EQ(p->transform().position(), held);
  EXPECT_EQ(p->GetComponent<Animation>()->history().back().clip, "Idle");

  // freezeAll is static and outlives this creature. The checks above are EXPECTs, so this reset is
  // reached even when one of them fails.
  GlobalConditionC::freezeAll = false;
  p->freeze = false;
  // The clock was held at zero, so a full 2 s of idling has to pass before the next walk.
  engine.RunSeconds(2.1f);
  EXPECT_EQ(p->currentState(), 1) << "wanders again 2 s after the freeze";
}

INSTANTIATE_TEST_SUITE_P(Freezes, PatrollerFreezeTest,
                         ::testing::Values(FreezeCase{true, false}, FreezeCase{false, true}),
                         [](const auto& info) { return std::string(info.param.freezeAll ? "FreezeAll" : "Own"); });

}  // namespace
}  // namespace wildkin
