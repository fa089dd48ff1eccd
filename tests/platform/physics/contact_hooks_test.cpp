// Trigger messages go only to the components whose type overrides them; an
// object's hook bits must follow its components as they come and go, or a
// handler added mid-stay would hear nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/physics/physics_test_support.h"

namespace wildkin {
namespace {

using test::AddBox;
using test::AddSphere;
using test::ContactLog;
using test::Place;

struct ExitOnly : Component {
  int exits = 0;
  void OnTriggerExit(Collider&) override { ++exits; }
};
struct Deaf : Component {
  void OnCollisionEnter(const Collision&) override {}
};
// Overrides reached through a base class count as the type's own.
struct LoggedTwice : ContactLog {};
struct Stay2DOnly : Component {
  void OnTriggerStay2D(Collider2D&) override {}
};

TEST(ContactHooks, TypeBitsNameExactlyTheOverriddenTriggerMessages) {
  struct Case {
    const char* name;
    uint16_t hooks, want;
  };
  const uint16_t all = kHookTriggerEnter | kHookTriggerStay | kHookTriggerExit | kHookTriggerEnter2D |
                       kHookTriggerStay2D | kHookTriggerExit2D;
  const Case cases[] = {
      {"exit only", TypeOf<ExitOnly>().contactHooks, kHookTriggerExit},
      {"collision only", TypeOf<Deaf>().contactHooks, 0},
      {"every message", TypeOf<ContactLog>().contactHooks, all},
      {"inherited", TypeOf<LoggedTwice>().contactHooks, all},
      {"2D stay", TypeOf<Stay2DOnly>().contactHooks, kHookTriggerStay2D},
  };
  for (const Case& c : cases) EXPECT_EQ(c.hooks, c.want) << c.name;
}

TEST(ContactHooks, HandlersAddedAndRemovedMidStayAreHeardFromTheNextStep) {
  Engine engine;
  GameObject* gate = Place("Gate", glm::vec3(0.0f));
  AddBox(gate, glm::vec3(2.0f), true);
  GameObject* ball = Place("Ball", glm::vec3(0.0f));
  AddSphere(ball, 0.5f);
  auto* deaf = ball->AddComponent<Deaf>();
  EXPECT_EQ(ball->contactHooks(), 0);
  engine.RunFrames(3);  // entered and staying; nobody listens

  auto* log = ball->AddComponent<ContactLog>();
  auto* exit = ball->AddComponent<ExitOnly>();
  PhysicsWorld::Get().Step(1.0f / 50.0f);
  EXPECT_EQ(log->events, std::vector<std::string>{"Stay Gate"});

  Destroy(log);
  engine.RunFrames(1);  // the destroy lands at the frame's end
  EXPECT_EQ(ball->contactHooks(), kHookTriggerExit);
  ball->transform().SetPosition({20, 0, 0});
  PhysicsWorld::Get().Step(1.0f / 50.0f);
  EXPECT_EQ(exit->exits, 1);

  Destroy(exit);
  Destroy(deaf);
  engine.RunFrames(1);
  EXPECT_EQ(ball->contactHooks(), 0);
}

}  // namespace
}  // namespace wildkin
