/*
 * Checks which object hears the mouse down, drag and up calls when the pointer is pressed over the
 * scene. Input enters through a feed, mostly as touches, and each engine step turns it into calls
 * on the object under the pointer as the main camera sees it. PressLog components write what they
 * hear into one shared list, so the tests can compare the calls together with their order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine_all.h"
#include "platform/input/input_feed.h"
#include "platform/input/pointer_events.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/box_collider2d.h"
#include "platform/view/camera.h"
#include "platform/view/screen.h"

namespace wildkin {
namespace {

struct PressLog : Component {
  // Points at the fixture's list and does not own it. It has to be set before a press can reach
  // the component, since the handlers write through it directly.
  std::vector<std::string>* log = nullptr;
  std::string tag;
  void OnMouseDown() override { log->push_back(tag + " down"); }
  void OnMouseDrag() override { log->push_back(tag + " drag"); }
  void OnMouseUp() override { log->push_back(tag + " up"); }
};

struct PointerEventsTest : testing::Test {
  Engine engine;
  InputFeed feed;
  std::vector<std::string> log;
  // Half of 1920 by 1080, the screen size the tests count on after Screen::Reset.
  static constexpr glm::vec2 kCentre{960.0f, 540.0f};

  PointerEventsTest() {
    Screen::Reset();
    auto* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    engine.System<PointerEvents>();
  }
  // The box is 2 units wide and centred on x = 0, y = 0, so a press at kCentre meets it at
  // whatever depth z it stands in front of the camera.
  GameObject* Box(const char* name, float z) {
    auto* go = GameObject::Create(name);
    go->transform().SetPosition({0.0f, 0.0f, z});
    go->AddComponent<BoxCollider>()->size = glm::vec3(2.0f);
    auto* l = go->AddComponent<PressLog>();
    l->log = &log;
    l->tag = name;
    return go;
  }
  void Frame() { engine.Step(1.0f / 60.0f); }
};

TEST_F(PointerEventsTest, PressHoldAndReleaseOnAnObject) {
  GameObject* rock = Box("rock", 10.0f);
  auto* second = rock->AddComponent<PressLog>();
  second->log = &log;
  second->tag = "disabled";
  second->SetEnabled(false);  // still told
  feed.BeginTouch(0, kCentre);
  Frame();
  feed.MoveTouch(0, {5.0f, 5.0f});  // off the object: the drag stays with it
  engine.RunFrames(2);
  feed.EndTouch(0);
  engine.RunFrames(2);
  // The press frame gives a down without a drag, the two held frames give one drag each, and the
  // release gives a single up. Within a frame the components hear the call in the order they were
  // added.
  EXPECT_EQ(log, (std::vector<std::string>{"rock down", "disabled down", "rock drag", "disabled drag", "rock drag",
                                           "disabled drag", "rock up", "disabled up"}));
}

TEST_F(PointerEventsTest, PressOnNothingSendsNothing) {
  Box("rock", 10.0f);
  feed.MovePointer({10.0f, 10.0f});
  feed.PressMouseButton(0);
  engine.RunFrames(2);
  feed.ReleaseMouseButton(0);
  engine.RunFrames(2);
  EXPECT_TRUE(log.empty());
}

TEST_F(PointerEventsTest, NearestObjectTakesThePressUnlessItIgnoresRaycasts) {
  GameObject* front = Box("front", 10.0f);
  Box("back", 20.0f);
  feed.BeginTouch(0, kCentre);
  feed.EndTouch(0);
  // The touch began and ended before one step, so it takes two frames to play out: a down in the
  // first and an up in the second, with no drag.
  engine.RunFrames(2);
  front->SetLayer(PointerEvents::kIgnoreRaycastLayer);
  feed.BeginTouch(0, kCentre);
  feed.EndTouch(0);
  engine.RunFrames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"front down", "front up", "back down", "back up"}));
}

TEST_F(PointerEventsTest, NoMainCameraMeansNoPresses) {
  Box("rock", 10.0f);
  // The camera is switched off rather than destroyed, so an inactive main camera has to count as
  // none.
  GameObject::FindWithTag("MainCamera")->SetActive(false);
  feed.BeginTouch(0, kCentre);
  feed.EndTouch(0);
  engine.RunFrames(2);
  EXPECT_TRUE(log.empty());
}

TEST_F(PointerEventsTest, ObjectDestroyedWhileHeldHearsNoMore) {
  GameObject* rock = Box("rock", 10.0f);
  feed.BeginTouch(0, kCentre);
  Frame();
  Destroy(rock);
  engine.RunFrames(2);
  feed.EndTouch(0);
  engine.RunFrames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"rock down", "rock drag"})) << "one drag in the frame whose end the destroy takes effect at";
}

TEST_F(PointerEventsTest, ObjectMovedThisFrameIsPressedWhereItIsNow) {
  GameObject* rock = Box("rock", 10.0f);
  Frame();
  // The box moves after the last step, so the press must be tested against its new place; a
  // position remembered from the last frame would still be hit.
  rock->transform().SetPosition({100.0f, 0.0f, 10.0f});
  feed.BeginTouch(0, kCentre);
  Frame();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(PointerEvents::ObjectAt(kCentre), nullptr);
  // Moved back with no frame in between, so ObjectAt has to pick up the new position by itself.
  rock->transform().SetPosition({0.0f, 0.0f, 10.0f});
  EXPECT_EQ(PointerEvents::ObjectAt(kCentre), rock);
}

TEST_F(PointerEventsTest, FlatColliderUnderThePointerComesBeforeTheWorld) {
  GameObject* cam = GameObject::FindWithTag("MainCamera");
  cam->transform().SetPosition({0.0f, 0.0f, -10.0f});
  cam->GetComponent<Camera>()->orthographic = true;
  Box("rock", 10.0f);
  auto* card = GameObject::Create("card");
  // The card covers x from 0.5 to 1.5 and the rock from -1 to 1. So x = 1 is the middle of the
  // card and also the edge of the rock, while x = 2 lies outside both.
  card->transform().SetPosition({1.0f, 0.0f, 0.0f});
  card->AddComponent<BoxCollider2D>()->size = glm::vec2(1.0f);
  auto* l = card->AddComponent<PressLog>();
  l->log = &log;
  l->tag = "card";
  Frame();
  // Orthographic size 5: one world unit is 108 pixels; x = 1 is right of the centre.
  const glm::vec2 onCard = kCentre + glm::vec2(108.0f, 0.0f);
  EXPECT_EQ(PointerEvents::ObjectAt(onCard), card);
  EXPECT_EQ(PointerEvents::ObjectAt(kCentre + glm::vec2(108.0f * 2.0f, 0.0f)), nullptr);
  feed.BeginTouch(0, onCard);
  feed.EndTouch(0);
  engine.RunFrames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"card down", "card up"}));
}

}  // namespace
}  // namespace wildkin
