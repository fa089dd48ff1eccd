/*
 * Checks which trigger and collision events reach which components, how often and in what order.
 * The tests place colliders, hang ContactLog components on the objects and advance physics, either
 * through engine frames or by calling PhysicsWorld::Step directly, then compare recorded strings
 * such as "Enter Ball". A frame is shorter than a fixed step, so one frame may run no physics at
 * all; tests that need a step run at least two frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "tests/platform/physics/physics_test_support.h"

namespace wildkin {
namespace {

using test::AddBox;
using test::AddSphere;
using test::ContactLog;
using test::Mover;
using test::Place;

// Builds what one side should hear of a single overlap. The first step of the overlap gives the
// Enter, so an overlap of 13 steps means 12 stays.
std::vector<std::string> Sequence(const std::string& other, int stays) {
  std::vector<std::string> out{"Enter " + other};
  for (int i = 0; i < stays; ++i) out.push_back("Stay " + other);
  out.push_back("Exit " + other);
  return out;
}

// The object, collider and log pointers are null until a test calls BuildOverlap or fills in the
// ones it needs itself.
class TriggerTest : public ::testing::Test {
 protected:
  // A 2x2x2 trigger box at the origin and a ball of radius 0.5 inside it.
  void BuildOverlap() {
    gate = Place("Gate", glm::vec3(0.0f));
    gateCollider = AddBox(gate, glm::vec3(2.0f), true);
    gateLog = gate->AddComponent<ContactLog>();
    ball = Place("Ball", glm::vec3(0.0f));
    ballCollider = AddSphere(ball, 0.5f);
    ballLog = ball->AddComponent<ContactLog>();
  }

  Engine engine;
  GameObject* gate = nullptr;
  GameObject* ball = nullptr;
  BoxCollider* gateCollider = nullptr;
  SphereCollider* ballCollider = nullptr;
  ContactLog* gateLog = nullptr;
  ContactLog* ballLog = nullptr;
};

TEST_F(TriggerTest, BallCrossingABoxTriggerEntersOnceStaysWhileInsideAndExitsOnce) {
  gate = Place("Gate", glm::vec3(0.0f));
  AddBox(gate, glm::vec3(2.0f), true);
  gateLog = gate->AddComponent<ContactLog>();
  auto* idleLog = gate->AddComponent<ContactLog>();
  idleLog->SetEnabled(false);  // events reach disabled components too
  ball = Place("Ball", glm::vec3(-5.0f, 0.0f, 0.0f));
  ballCollider = AddSphere(ball, 0.5f);
  ballLog = ball->AddComponent<ContactLog>();
  ball->AddComponent<Mover>()->velocity = glm::vec3(12.5f, 0.0f, 0.0f);  // 0.25 per fixed step
  float enterX = 0.0f;
  Collider* enteredBy = nullptr;
  // The position is read inside the handler, so it shows that the event comes in the very step in
  // which the two first touch. One step later the ball would be at -1.25.
  gateLog->onEnter = [&](Collider& other) {
    enterX = ball->transform().position().x;
    enteredBy = &other;
  };

  // The box reaches 1 from the origin and the ball adds 0.5, so they touch while x is within 1.5
  // of zero. The ball gets there after 3.5 / 0.25 = 14 moves. Just touching counts as overlap,
  // which gives 3 / 0.25 + 1 = 13 steps and leaves time for the Exit.
  engine.RunFrames(60);  // 50 fixed steps: the ball ends at x = 7.5

  // Touching from x = -1.5 to 1.5: 13 steps of overlap.
  EXPECT_EQ(gateLog->events, Sequence("Ball", 12));
  EXPECT_EQ(idleLog->events, Sequence("Ball", 12));
  EXPECT_EQ(ballLog->events, Sequence("Gate", 12));
  EXPECT_NEAR(enterX, -1.5f, 1e-3f);
  EXPECT_EQ(enteredBy, ballCollider);
}

TEST_F(TriggerTest, IgnoredPairGoesQuietWithoutExitAndEntersAgainWhenRestored) {
  BuildOverlap();
  engine.RunFrames(4);
  ASSERT_FALSE(gateLog->events.empty());
  EXPECT_EQ(gateLog->events.front(), "Enter Ball");
  // Both logs are emptied here because the checks after the ignore expect no events at all.
  gateLog->Take();
  ballLog->Take();

  Physics::IgnoreCollision(gateCollider, ballCollider);
  // The colliders are asked for in the opposite order on purpose: ignoring holds for the pair,
  // whichever is named first.
  EXPECT_TRUE(Physics::GetIgnoreCollision(ballCollider, gateCollider));
  engine.RunFrames(10);
  EXPECT_TRUE(gateLog->events.empty());
  EXPECT_TRUE(ballLog->events.empty());
  // The world drops the pair instead of merely muting it. That is why lifting the ignore gives a
  // new Enter although the ball never moved.
  EXPECT_EQ(PhysicsWorld::Get().pairCount(), 0u);

  Physics::IgnoreCollision(gateCollider, ballCollider, false);
  engine.RunFrames(3);
  ASSERT_FALSE(gateLog->events.empty());
  EXPECT_EQ(gateLog->events.front(), "Enter Ball");
  EXPECT_EQ(gateLog->Count("Exit Ball"), 0u);
}

// Four ways of leaving an overlap without moving: either collider or either object is switched
// off. Each case has a new Engine, so it starts with only its own gate and ball.
TEST(TriggerSwitchOff, LeavingMidOverlapSendsNoExitAndComingBackEntersAgain) {
  enum class Off { BallCollider, GateCollider, BallObject, GateObject };
  for (Off off : {Off::BallCollider, Off::GateCollider, Off::BallObject, Off::GateObject}) {
    SCOPED_TRACE(static_cast<int>(off));
    Engine engine;
    GameObject* gate = Place("Gate", glm::vec3(0.0f));
    BoxCollider* gateCollider = AddBox(gate, glm::vec3(2.0f), true);
    auto* gateLog = gate->AddComponent<ContactLog>();
    GameObject* ball = Place("Ball", glm::vec3(0.0f));
    SphereCollider* ballCollider = AddSphere(ball, 0.5f);
    auto* ballLog = ball->AddComponent<ContactLog>();
    // One switch for leaving and coming back. It captures by reference, which holds because it is
    // used only within the same pass of the loop.
    auto set = [&](bool on) {
      switch (off) {
        case Off::BallCollider: ballCollider->SetEnabled(on); break;
        case Off::GateCollider: gateCollider->SetEnabled(on); break;
        case Off::BallObject: ball->SetActive(on); break;
        case Off::GateObject: gate->SetActive(on); break;
      }
    };

    engine.RunFrames(4);
    EXPECT_EQ(gateLog->Count("Enter Ball"), 1u);
    gateLog->Take();
    ballLog->Take();

    set(false);
    engine.RunFrames(10);
    // Neither side hears anything, the one that stayed active included, so code that counts what
    // is inside a trigger cannot rely on an Exit here.
    EXPECT_TRUE(gateLog->events.empty());
    EXPECT_TRUE(ballLog->events.empty());

    set(true);
    // Two frames last 2 / 60 = 0.033 s, more than the 0.02 s of a fixed step. A second step may
    // fall in as well and add a Stay, so only the first event is compared.
    engine.RunFrames(2);  // at least one fixed step
    ASSERT_FALSE(gateLog->events.empty());
    EXPECT_EQ(gateLog->events.front(), "Enter Ball");
    ASSERT_FALSE(ballLog->events.empty());
    EXPECT_EQ(ballLog->events.front(), "Enter Gate");
  }
}

TEST_F(TriggerTest, HandlerDestroyingWhatEntersLeavesTheRestOfTheStepIntact) {
  gate = Place("Gate", glm::vec3(0.0f));
  AddBox(gate, glm::vec3(4.0f), true);
  gateLog = gate->AddComponent<ContactLog>();
  GameObject* first = Place("First", glm::vec3(-1.0f, 0.0f, 0.0f));
  AddSphere(first, 0.5f);
  first->AddComponent<ContactLog>();
  GameObject* second = Place("Second", glm::vec3(1.0f, 0.0f, 0.0f));
  AddSphere(second, 0.5f);
  // A Ref is kept because the object is destroyed during the run and the reference is tested
  // afterwards, which a plain pointer would not allow.
  Ref<ContactLog> secondLog = second->AddComponent<ContactLog>();
  // The first goes at once, the second at the end of the frame.
  gateLog->onEnter = [&](Collider& other) {
    if (other.name() == "First")
      engine.DestroyImmediate(&other.gameObject());
    else
      Destroy(&other.gameObject());
  };

  engine.RunFrames(10);

  // Second is still announced although First vanished in the middle of the delivery. Neither gets
  // a Stay or an Exit, since both are gone before another step could report them.
  EXPECT_EQ(gateLog->events, (std::vector<std::string>{"Enter First", "Enter Second"}));
  EXPECT_FALSE(secondLog);  // destroyed at the end of its frame
  // Only the gate's own box remains registered.
  EXPECT_EQ(PhysicsWorld::Get().colliderCount(), 1u);
}

TEST_F(TriggerTest, HandlerDeactivatingTheOtherStopsItsShareOfTheEvent) {
  BuildOverlap();
  gateLog->onEnter = [&](Collider& other) { other.gameObject().SetActive(false); };
  // Several steps pass, yet the gate hears a single Enter: with the ball inactive there is no pair
  // left to give a Stay or an Exit.
  engine.RunFrames(6);
  EXPECT_EQ(gateLog->events, std::vector<std::string>{"Enter Ball"});
  EXPECT_TRUE(ballLog->events.empty()) << "the ball left before its turn";

  // The handler has to go first. Otherwise it would deactivate the ball again on the new Enter and
  // the ball's log would stay empty.
  gateLog->onEnter = nullptr;
  ball->SetActive(true);
  engine.RunFrames(2);
  ASSERT_FALSE(ballLog->events.empty());
  EXPECT_EQ(ballLog->events.front(), "Enter Gate");
}

// Within one object too: once a handler ended the pair, the components after
// it on the same object hear nothing of it, nor does the other side; a
// handler that leaves the pair alone lets both sides hear it.
TEST(TriggerDelivery, HandlerEndingThePairSilencesEveryoneAfterIt) {
  // In restHear a case says whether the second log on the gate and the ball's log still get the
  // Enter after the first log's handler has run.
  struct Case {
    const char* name;
    std::function<void(Engine&, BoxCollider& gate, Collider& other)> onEnter;
    bool restHear;
  };
  const Case cases[] = {
      {"ignores the pair", [](Engine&, BoxCollider& gate, Collider& other) { Physics::IgnoreCollision(&gate, &other); },
       false},
      {"destroys the other at once",
       [](Engine& engine, BoxCollider&, Collider& other) { engine.DestroyImmediate(&other.gameObject()); }, false},
      {"switches its trigger off", [](Engine&, BoxCollider& gate, Collider&) { gate.SetEnabled(false); }, false},
      {"does nothing to the pair", [](Engine&, BoxCollider&, Collider&) {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    GameObject* gate = Place("Gate", glm::vec3(0.0f));
    BoxCollider* gateCollider = AddBox(gate, glm::vec3(2.0f), true);
    auto* first = gate->AddComponent<ContactLog>();
    auto* second = gate->AddComponent<ContactLog>();
    GameObject* ball = Place("Ball", glm::vec3(0.0f));
    AddSphere(ball, 0.5f);
    // One case destroys the ball during the handler, so its log is held by a Ref that can be
    // tested before use.
    Ref<ContactLog> ballLog = ball->AddComponent<ContactLog>();
    first->onEnter = [&](Collider& other) { c.onEnter(engine, *gateCollider, other); };
    engine.RunFrames(2);  // at least one fixed step
    ASSERT_FALSE(first->events.empty());
    EXPECT_EQ(first->events.front(), "Enter Ball");
    // The count covers Enter alone, so a Stay from a possible second step does not disturb it.
    EXPECT_EQ(second->Count("Enter Ball"), c.restHear ? 1u : 0u);
    if (c.restHear) {
      ASSERT_TRUE(ballLog);
      EXPECT_EQ(ballLog->Count("Enter Gate"), 1u);
    } else if (ballLog) {
      // Reached when the ball survived its case. After the destroying handler the Ref is empty and
      // there is no log to ask.
      EXPECT_EQ(ballLog->Count("Enter Gate"), 0u);
    }
  }
}

// A big trigger with many stayers plus small triggers scattered among them
// (their pairs arrive out of order from the walk): every step's events come
// once per pair, ordered by the pair's registration serials.
TEST(TriggerDelivery, StepEventsComeInPairOrderWithABigTriggerAndManySmallOnes) {
  // Notes each event as a pair of ids with the smaller first, so both sides of a pair produce the
  // same key. The list behind the out pointer must be set before the first step, since Note uses
  // it unchecked.
  struct PairLog : Component {
    std::vector<std::pair<uint32_t, uint32_t>>* out = nullptr;
    void Note(Collider& other) {
      const uint32_t self = GetComponent<Collider>()->physicsId(), them = other.physicsId();
      out->emplace_back(std::min(self, them), std::max(self, them));
    }
    // Enter and Stay are noted alike. Nothing moves here, so the first step brings the Enters,
    // later ones bring Stays for the same pairs, and both must keep the same order.
    void OnTriggerEnter(Collider& other) override { Note(other); }
    void OnTriggerStay(Collider& other) override { Note(other); }
  };
  Engine engine;
  std::vector<std::pair<uint32_t, uint32_t>> heard;
  // A fixed seed keeps the scattered layout the same from run to run with a given standard
  // library.
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> at(-20.0f, 20.0f);
  auto make = [&](const char* name, float radius, bool trigger, bool listens) {
    GameObject* go = Place(name, {at(rng), 0.0f, at(rng)});
    AddSphere(go, radius, trigger);
    if (listens) go->AddComponent<PairLog>()->out = &heard;
  };
  for (int i = 0; i < 30; ++i) make("Ball", 0.5f, false, false);
  make("Big", 40.0f, true, true);  // joins between the balls: ids on both sides of it
  for (int i = 0; i < 30; ++i) make("Ball", 0.5f, false, false);
  for (int i = 0; i < 40; ++i) make("Small", 3.0f, true, true);
  for (int step = 0; step < 3; ++step) {
    heard.clear();
    // Calling Step directly makes the list hold the events of exactly one step; a frame could run
    // none.
    PhysicsWorld::Get().Step(Time::fixedDeltaTime);
    ASSERT_GT(heard.size(), 100u);
    // Two small triggers hear each other: the same pair twice in a row.
    std::vector<std::pair<uint32_t, uint32_t>> pairs = heard;
    // Folds neighbouring duplicates only: (5, 9), (5, 9) becomes one entry. A repeat further away
    // stays in the list for the next check to find.
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
    // Equal neighbours count as a failure too, so the keys must rise strictly, and a strictly
    // rising list holds no key twice. In (1, 4), (2, 3), (1, 4) the last two give it away.
    const auto notAscending = [](const auto& x, const auto& y) { return !(x < y); };
    EXPECT_EQ(std::adjacent_find(pairs.begin(), pairs.end(), notAscending), pairs.end())
        << "pairs out of order, or one heard twice apart";
    // Each trigger listens, so each pair with a trigger is heard. Balls that touch each other have
    // neither a trigger nor a body and are not counted as pairs.
    EXPECT_EQ(PhysicsWorld::Get().pairCount(), pairs.size());
  }
}

TEST_F(TriggerTest, EventsArriveInTheOrderTheCollidersJoined) {
  // C joins last but takes a slot freed early, and the three are laid out
  // C, B, A along x: neither storage nor grid order is joining order.
  std::vector<SphereCollider*> early;
  // The early spheres stand far from everything else, so they only take up slots and meet nothing.
  for (int i = 0; i < 2; ++i) early.push_back(AddSphere(Place("Early", glm::vec3(100.0f * (i + 1))), 0.5f, true));
  AddSphere(Place("A", glm::vec3(2, 0, 0)), 1.5f, true);
  AddSphere(Place("B", glm::vec3(0, 0, 0)), 1.5f, true);
  for (SphereCollider* c : early) c->SetEnabled(false);
  AddSphere(Place("C", glm::vec3(-2, 0, 0)), 1.5f, true);
  // The ball's radius 2.5 and a trigger's 1.5 reach 4 together, so at height 20 it touches none of
  // them. Moving it to the origin later makes all three begin in the same step, where the order
  // can be compared.
  ball = Place("Ball", glm::vec3(0.0f, 20.0f, 0.0f));
  AddSphere(ball, 2.5f);
  ballLog = ball->AddComponent<ContactLog>();
  engine.RunFrames(2);
  EXPECT_TRUE(ballLog->events.empty());

  ball->transform().SetPosition(glm::vec3(0.0f));
  engine.RunFrames(2);
  // A second step may already have added Stays, so only the first three events are compared.
  ASSERT_GE(ballLog->events.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(ballLog->events.begin(), ballLog->events.begin() + 3),
            (std::vector<std::string>{"Enter A", "Enter B", "Enter C"}));
}

// The sensing sphere, the box and the head all overlap. The first two share an object, and the
// head has no body of its own, so it counts as part of the wolf's.
TEST_F(TriggerTest, PartsOfOneObjectOrOneBodyNeverMeetEachOther) {
  GameObject* wolf = Place("Wolf", glm::vec3(0.0f));
  wolf->AddComponent<Rigidbody>()->useGravity = false;
  AddSphere(wolf, 5.0f, true);  // sensing range
  AddBox(wolf, glm::vec3(1.0f));
  GameObject* head = Place("Head", glm::vec3(0.0f, 1.0f, 0.0f));
  head->transform().SetParent(&wolf->transform());
  AddSphere(head, 0.5f, true);
  auto* log = wolf->AddComponent<ContactLog>();
  engine.RunFrames(5);
  EXPECT_TRUE(log->events.empty());
  // No pair is tracked at all, which is stronger than sending no events.
  EXPECT_EQ(PhysicsWorld::Get().pairCount(), 0u);
}

// The collider sits on the paw while the Rigidbody sits on the fox, and both objects hear the
// bush. Spheres of radius 0.5 set 0.5 apart overlap from the start.
TEST_F(TriggerTest, ChildColliderOfABodyAlsoReportsToTheBodysObject) {
  GameObject* fox = Place("Fox", glm::vec3(0.0f));
  auto* body = fox->AddComponent<Rigidbody>();
  body->useGravity = false;
  auto* foxLog = fox->AddComponent<ContactLog>();
  GameObject* paw = Place("Paw", glm::vec3(0.0f));
  paw->transform().SetParent(&fox->transform());
  AddSphere(paw, 0.5f);
  auto* pawLog = paw->AddComponent<ContactLog>();
  GameObject* bush = Place("Bush", glm::vec3(0.5f, 0.0f, 0.0f));
  AddSphere(bush, 0.5f, true);
  engine.RunFrames(2);
  ASSERT_FALSE(pawLog->events.empty());
  EXPECT_EQ(pawLog->events.front(), "Enter Bush");
  ASSERT_FALSE(foxLog->events.empty());
  EXPECT_EQ(foxLog->events.front(), "Enter Bush");
}

TEST_F(TriggerTest, DirectStepsOutsideTheFrameSendTheSameEvents) {
  BuildOverlap();
  PhysicsWorld& world = PhysicsWorld::Get();
  // Steps made by hand can be counted exactly: the first gives the Enter, the second one Stay.
  world.Step(0.02f);
  world.Step(0.02f);
  EXPECT_EQ(gateLog->events, (std::vector<std::string>{"Enter Ball", "Stay Ball"}));
  // Moving the transform between steps is enough. The next step sees the ball 10 units away and
  // ends the pair.
  ball->transform().SetPosition(glm::vec3(10.0f, 0.0f, 0.0f));
  world.Step(0.02f);
  EXPECT_EQ(gateLog->events.back(), "Exit Ball");
}

class CollisionEventTest : public ::testing::Test {
 protected:
  Engine engine;
};

TEST_F(CollisionEventTest, FallingBodyReportsLandingOnTheTerrainOnce) {
  Terrain* ground = test::MakeTerrain(glm::vec3(-50.0f, 0.0f, -50.0f), 100.0f, 5, [](float, float) { return 0.0f; });
  GameObject* rock = Place("Rock", glm::vec3(0.0f, 3.0f, 0.0f));
  AddSphere(rock, 0.5f);
  rock->AddComponent<Rigidbody>();
  auto* rockLog = rock->AddComponent<ContactLog>();
  auto* groundLog = ground->gameObject().AddComponent<ContactLog>();

  // The rock drops 3 - 0.5 = 2.5 units before it touches, well under a second at ordinary gravity.
  // The rest of the time it lies on the ground, which must not report a second landing.
  engine.RunSeconds(3.0f);

  EXPECT_EQ(rockLog->events, std::vector<std::string>{"Collision Ground"});
  EXPECT_EQ(groundLog->events, std::vector<std::string>{"Collision Rock"});
  ASSERT_EQ(rockLog->collisions.size(), 1u);
  const Collision& c = rockLog->collisions[0];
  EXPECT_EQ(c.collider, ground->GetComponent<TerrainCollider>());
  // The velocity is that of the other side as seen from the rock, hence upwards. Falling 2.5 units
  // at about 9.8 gives a speed near 7.
  EXPECT_GT(c.relativeVelocity.y, 5.0f) << "the ground comes up at the falling rock";
  ASSERT_EQ(c.contactCount(), 1);
  EXPECT_NEAR(c.GetContact(0).point.y, 0.0f, 1e-3f);
  EXPECT_NEAR(c.GetContact(0).normal.y, 1.0f, 1e-4f);
}

// The boxes are one unit wide and 0.5 apart, so they overlap in each case and only the body on A
// makes the difference.
TEST(CollisionEvents, OnlyPairsWithAMovingBodyCollide) {
  struct Case {
    const char* name;
    bool bodyOnA;
    bool kinematic;
    size_t expected;
  };
  const Case cases[] = {
      {"static boxes", false, false, 0},
      {"kinematic body", true, true, 0},
      {"dynamic body", true, false, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Engine scene;
    GameObject* a = Place("A", glm::vec3(0.0f));
    AddBox(a, glm::vec3(1.0f));
    if (k.bodyOnA) {
      auto* rb = a->AddComponent<Rigidbody>();
      // Without gravity the body stays beside B, so any report comes from the starting overlap and
      // not from a fall.
      rb->useGravity = false;
      rb->isKinematic = k.kinematic;
    }
    auto* log = a->AddComponent<ContactLog>();
    GameObject* b = Place("B", glm::vec3(0.5f, 0.0f, 0.0f));
    AddBox(b, glm::vec3(1.0f));
    // Ten frames hold about eight fixed steps, so the dynamic case also shows that a collision is
    // told once and not per step.
    scene.RunFrames(10);
    EXPECT_EQ(log->Count("Collision B"), k.expected);
  }
}

}  // namespace
}  // namespace wildkin
