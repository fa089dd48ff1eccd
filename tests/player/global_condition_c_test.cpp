/*
 * Checks a component that compares one shared event counter with a value and, once the counter is
 * at least that high, acts on a target object or a template. Most tests set the static counter
 * first, then build the condition and its target, then run a frame in which the start check
 * happens. The action and the message sent by name are observed through the target's active state
 * and the receiver's ping count. Since the counters and flags are static, the tests depend on
 * starting from a cleared state, which the first test asserts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/global_condition_c.h"
#include "platform/engine/engine_all.h"
#include "tests/player/meters_scene.h"

namespace wildkin {
namespace {

// Counts the messages a condition sends it.
struct Receiver : Component {
  int pings = 0;
  void Ping() { ++pings; }
  // The message is delivered by name, so this string must match the one AddCondition stores in
  // sendMsgTo.
  static void Methods(MethodTable& m) { m.Add("Ping", &Receiver::Ping); }
};

class GlobalConditionTest : public test::MetersTest {
 protected:
  // By default the condition waits for counter 3 to reach 2. The caller has to set the target or
  // template before the next frame, because the start check runs then. The position is off the
  // origin so that the spawn test can tell where the copy was placed.
  GlobalConditionC* AddCondition(EvAction action, int eventId = 3, int value = 2) {
    auto* holder = GameObject::Create("Condition");
    holder->transform().SetPosition(glm::vec3(4.0f, 0.0f, -2.0f));
    auto* c = holder->AddComponent<GlobalConditionC>();
    c->eventAction = action;
    c->eventId = eventId;
    c->conditionValue = value;
    c->sendMsgTo = "Ping";
    return c;
  }

  // Fills the fixture's raw pointers, which dangle once the target is destroyed; a test that
  // deletes it should watch it through a Ref.
  GameObject* AddTarget(bool active) {
    target = GameObject::Create("Gate");
    receiver = target->AddComponent<Receiver>();
    target->SetActive(active);
    return target;
  }

  GameObject* target = nullptr;
  Receiver* receiver = nullptr;
};

TEST_F(GlobalConditionTest, SharedStateStartsClear) {
  for (int v : GlobalConditionC::eventVar) EXPECT_EQ(v, 0);
  EXPECT_FALSE(GlobalConditionC::freezeAll);
  EXPECT_FALSE(GlobalConditionC::freezePlayer);
  EXPECT_FALSE(GlobalConditionC::interacting);
  EXPECT_EQ(GlobalConditionC::playerId, 0);
}

TEST_F(GlobalConditionTest, BelowTheValueNothingHappens) {
  GlobalConditionC::eventVar[3] = 1;
  AddTarget(false);
  auto* c = AddCondition(EvAction::Enable);
  c->targetObject = target;
  engine.RunFrames(2);
  EXPECT_FALSE(target->activeSelf());
  EXPECT_FALSE(c->gameObject().isDestroyPending()) << "the condition stays to be checked again";
}

TEST_F(GlobalConditionTest, EnableActivatesAndMessagesTheTarget) {
  GlobalConditionC::eventVar[3] = 2;
  AddTarget(false);
  auto* c = AddCondition(EvAction::Enable);
  c->targetObject = target;
  // A Ref turns false when its object is destroyed, so it can still be tested after the frame,
  // unlike c.
  Ref<GameObject> holder = &c->gameObject();
  engine.RunFrames(1);
  EXPECT_TRUE(target->activeSelf());
  EXPECT_EQ(receiver->pings, 1);
  EXPECT_FALSE(holder) << "destroyWhenPass removes the condition's object";
}

TEST_F(GlobalConditionTest, DeleteDestroysTheTarget) {
  // 5 is above the required 2, so this also shows that the comparison is "at least" and not
  // "equal".
  GlobalConditionC::eventVar[3] = 5;
  Ref<GameObject> gate = AddTarget(true);
  AddCondition(EvAction::Delete)->targetObject = target;
  engine.RunFrames(1);
  EXPECT_FALSE(gate);
}

TEST_F(GlobalConditionTest, NoneOnlyMessagesTheTarget) {
  GlobalConditionC::eventVar[3] = 2;
  AddTarget(true);
  AddCondition(EvAction::None)->targetObject = target;
  engine.RunFrames(1);
  EXPECT_TRUE(target->activeSelf());
  EXPECT_EQ(receiver->pings, 1);
}

TEST_F(GlobalConditionTest, SpawnCopiesTheTemplateAtTheConditionAndMessagesTheCopy) {
  GlobalConditionC::eventVar[3] = 2;
  // Counts runs of the build callback, so 1 means exactly one copy was made.
  int built = 0;
  auto tmpl = std::make_shared<CodeTemplate>("Wave", [&built](GameObject& root) {
    root.AddComponent<Receiver>();
    ++built;
  });
  AddCondition(EvAction::Spawn)->targetTemplate = tmpl;
  engine.RunFrames(1);
  ASSERT_EQ(built, 1);
  GameObject* copy = GameObject::Find("Wave");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetComponent<Receiver>()->pings, 1);
  EXPECT_NEAR(copy->transform().position().x, 4.0f, 1e-5f);
  EXPECT_NEAR(copy->transform().position().z, -2.0f, 1e-5f);
}

TEST_F(GlobalConditionTest, KeptConditionActsOnceTheEventIsReached) {
  AddTarget(false);
  auto* c = AddCondition(EvAction::Enable);
  c->targetObject = target;
  // With the start check off, only the per-frame check can act. Keeping the condition alive after
  // it passes leaves c valid for the change below.
  c->keepUpdate = true;
  c->checkFromStart = false;
  c->destroyWhenPass = false;
  GlobalConditionC::eventVar[3] = 2;
  engine.RunFrames(1);
  EXPECT_EQ(receiver->pings, 1) << "the per-frame check, not the start";

  // The counter still meets the value, so the unchanged ping count comes from switching the
  // per-frame check off.
  c->keepUpdate = false;
  engine.RunFrames(3);
  EXPECT_EQ(receiver->pings, 1);
}

TEST_F(GlobalConditionTest, StartCheckCanBeSwitchedOff) {
  GlobalConditionC::eventVar[3] = 2;
  AddTarget(false);
  auto* c = AddCondition(EvAction::Enable);
  c->targetObject = target;
  c->checkFromStart = false;
  engine.RunFrames(2);
  EXPECT_FALSE(target->activeSelf());
  c->CheckCondition();
  EXPECT_TRUE(target->activeSelf());
}

TEST_F(GlobalConditionTest, EventOutsideTheCountersIsLoggedAndIgnored) {
  ScopedLogCapture log;
  AddTarget(false);
  // kEventCount is one past the last valid index. With a required value of 0 a cleared counter
  // would pass, so the gate staying inactive shows the index was refused, not that the value was
  // too low.
  auto* c = AddCondition(EvAction::Enable, GlobalConditionC::kEventCount, 0);
  c->targetObject = target;
  engine.RunFrames(2);
  EXPECT_FALSE(target->activeSelf());
  EXPECT_EQ(log.Count("GlobalConditionC"), 1u);
}

}  // namespace
}  // namespace wildkin
