// A step passes over trigger events neither side can hear without looking
// at either collider. What a handler changes earlier in the same step (a
// listener or a body added, a body switched off, a collider replaced in
// its slot) must still decide what the later events of that step reach.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/platform/physics/physics_test_support.h"

namespace wildkin {
namespace {

using test::AddBox;
using test::AddSphere;
using test::ContactLog;
using test::Place;

// Runs `act` at the first stay it hears once armed.
struct OnFirstStay : Component {
  std::function<void()> act;
  void OnTriggerStay(Collider&) override {
    if (auto run = std::exchange(act, nullptr)) run();
  }
};

// Joined in this order, so a step's pairs come Zone-First, Zone-Quiet,
// Zone-Paw: whatever First's handler does comes before the other two.
struct QuietScene {
  Engine engine;
  GameObject* zone = Place("Zone", glm::vec3(0.0f));
  GameObject* first = Place("First", glm::vec3(-2.0f, 0.0f, 0.0f));
  GameObject* quiet = Place("Quiet", glm::vec3(0.0f));
  GameObject* fox = Place("Fox", glm::vec3(2.0f, 0.0f, 0.0f));  // no collider of its own
  GameObject* paw = Place("Paw", glm::vec3(2.0f, 0.0f, 0.0f));
  OnFirstStay* trigger = nullptr;
  ContactLog* foxLog = nullptr;

  QuietScene() {
    AddBox(zone, glm::vec3(10.0f), true);
    AddSphere(first, 0.5f);
    trigger = first->AddComponent<OnFirstStay>();
    AddSphere(quiet, 0.5f);
    paw->transform().SetParent(&fox->transform());
    AddSphere(paw, 0.5f);
    foxLog = fox->AddComponent<ContactLog>();  // hears the paw only through a body
    engine.RunFrames(3);                       // every pair entered and staying
  }
  void Step() { PhysicsWorld::Get().Step(Time::fixedDeltaTime); }
};

TEST(QuietStays, AChangeByAnEarlierHandlerDecidesWhoHearsTheRestOfTheStep) {
  {
    SCOPED_TRACE("a listener added to a quiet ball hears its stay in the same step");
    QuietScene s;
    ContactLog* added = nullptr;
    s.trigger->act = [&] { added = s.quiet->AddComponent<ContactLog>(); };
    s.Step();
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->events, std::vector<std::string>{"Stay Zone"});
  }
  {
    SCOPED_TRACE("a listener added to the zone hears the stays after the handler's");
    QuietScene s;
    ContactLog* added = nullptr;
    s.trigger->act = [&] { added = s.zone->AddComponent<ContactLog>(); };
    s.Step();
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->events, (std::vector<std::string>{"Stay Quiet", "Stay Paw"}));
  }
  {
    SCOPED_TRACE("a body added above the paw sends its stay to the body's object");
    QuietScene s;
    EXPECT_TRUE(s.foxLog->events.empty());
    s.trigger->act = [&] { s.fox->AddComponent<Rigidbody>()->useGravity = false; };
    s.Step();
    EXPECT_EQ(s.foxLog->events, std::vector<std::string>{"Stay Zone"});
    s.Step();  // and from then on, with the body known at the sync
    EXPECT_EQ(s.foxLog->events, (std::vector<std::string>{"Stay Zone", "Stay Zone"}));
  }
  {
    SCOPED_TRACE("a body taken away stops the paw's reports to the fox");
    QuietScene s;
    auto* body = s.fox->AddComponent<Rigidbody>();
    body->useGravity = false;
    s.Step();
    EXPECT_EQ(s.foxLog->Take(), std::vector<std::string>{"Stay Zone"});
    s.trigger->act = [&] { body->SetEnabled(false); };
    s.Step();
    EXPECT_TRUE(s.foxLog->events.empty());
  }
  {
    SCOPED_TRACE("a collider taking a destroyed one's slot is not heard of as its pair");
    QuietScene s;
    GameObject* newcomer = nullptr;
    ContactLog* newLog = nullptr;
    ContactLog* zoneLog = s.zone->AddComponent<ContactLog>();
    s.trigger->act = [&] {
      s.engine.DestroyImmediate(s.quiet);
      newcomer = Place("Newcomer", glm::vec3(0.0f));
      AddSphere(newcomer, 0.5f);
      newLog = newcomer->AddComponent<ContactLog>();
    };
    s.Step();
    ASSERT_NE(newLog, nullptr);
    EXPECT_EQ(zoneLog->Take(), (std::vector<std::string>{"Stay First", "Stay Paw"}));
    EXPECT_TRUE(newLog->events.empty());
    s.Step();
    EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"Stay First", "Stay Paw", "Enter Newcomer"}));
    EXPECT_EQ(newLog->events, std::vector<std::string>{"Enter Zone"});
  }
}

// Where neither side listens, the pairs are still tracked: a listener added
// later hears stays (not enters), and leaving still sends the exit.
TEST(QuietStays, UnheardPairsStayTrackedForListenersThatComeLater) {
  Engine engine;
  GameObject* zone = Place("Zone", glm::vec3(0.0f));
  AddBox(zone, glm::vec3(4.0f), true);
  std::vector<GameObject*> balls;
  for (int i = 0; i < 20; ++i) {
    balls.push_back(Place("Ball", glm::vec3(-1.5f + 0.15f * static_cast<float>(i), 0.0f, 0.0f)));
    AddSphere(balls.back(), 0.2f);
  }
  engine.RunFrames(5);
  EXPECT_EQ(PhysicsWorld::Get().pairCount(), 20u);

  auto* log = zone->AddComponent<ContactLog>();
  PhysicsWorld::Get().Step(Time::fixedDeltaTime);
  EXPECT_EQ(log->Take(), std::vector<std::string>(20, "Stay Ball"));
  balls[7]->transform().SetPosition(glm::vec3(30.0f, 0.0f, 0.0f));
  PhysicsWorld::Get().Step(Time::fixedDeltaTime);
  EXPECT_EQ(log->Count("Exit Ball"), 1u);
  EXPECT_EQ(log->Count("Stay Ball"), 19u);
}

}  // namespace
}  // namespace wildkin
