/*
 * Drives on-screen touch controls with a scripted finger and checks what the game then reads from
 * Input. The fixture builds a stick and a button under one TouchInputLayer; tests put touches into
 * the InputFeed, run engine frames and read axes, buttons and keys. A change takes two frames to
 * arrive: in the first the control sees the touch, in the second the game sees the control. That
 * is why most checks follow Frame(2), and checking sooner would read the earlier state.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/content/field_access.h"
#include "platform/engine/engine_all.h"
#include "platform/input/input.h"
#include "platform/input/input_feed.h"
#include "platform/sdk/touch_input.h"
#include "platform/view/screen.h"

namespace wildkin {
namespace {

// A 1920x1080 screen with a stick in the bottom-left corner (centre 200,200,
// radius 100) and an attack button in the bottom-right (200x200 around
// 1770,150) feeding "Fire2" and the key A. The fixture's feed is the finger.
struct TouchTest : testing::Test {
  // The button is anchored to the right edge, so its centre is 1920 - 150 = 1770 across and 150
  // up. The engine member is already built when this body runs, so the objects have an engine to
  // live in.
  TouchTest() {
    Screen::Reset();
    GameObject* layer = GameObject::Create("TouchControls");
    layer->AddComponent<TouchInputLayer>();
    stick = GameObject::Create("Stick", &layer->transform())->AddComponent<TouchStick>();
    stick->center = {200, 200};
    stick->radius = 100;
    button = GameObject::Create("Attack", &layer->transform())->AddComponent<TouchButton>();
    button->anchor = {1, 0};
    button->center = {-150, 150};
    button->shape = TouchButton::Shape::Rect;
    button->size = {200, 200};
    button->buttonName = "Fire2";
    button->key = KeyCode::A;
  }
  // The cursor lock is static state, so it is released here to keep one test from handing a locked
  // cursor to the next.
  ~TouchTest() override { TouchInputLayer::LockCursor(false); }

  void Frame(int n = 1) { engine.RunFrames(n); }
  glm::vec2 Stick() const { return {Input::GetAxis("Horizontal"), Input::GetAxis("Vertical")}; }

  // Declared first, so it is constructed before the feed and destroyed after it.
  Engine engine;
  InputFeed finger;
  TouchStick* stick;
  TouchButton* button;
};

TEST_F(TouchTest, StickAxisIsTheOffsetOverTheRadiusInsideTheUnitCircle) {
  struct Case {
    glm::vec2 at;
    glm::vec2 axis;
  };
  // For example, a touch at (260,280) is (60,80) from the centre; over the radius of 100 that
  // gives (0.6,0.8), whose length is exactly 1, so it lies on the rim.
  const Case cases[] = {
      {{250, 200}, {0.5f, 0}},   {{200, 100}, {0, -1}},       {{260, 280}, {0.6f, 0.8f}},
      {{200, 200}, {0, 0}},      {{170, 240}, {-0.3f, 0.4f}},
  };
  int id = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
    // A new finger id for each case, so the fingerId check cannot pass on a value left from the
    // case before.
    finger.BeginTouch(++id, c.at);
    Frame(2);  // the stick sees the touch, then the game sees the stick
    EXPECT_NEAR(Stick().x, c.axis.x, 1e-5f);
    EXPECT_NEAR(Stick().y, c.axis.y, 1e-5f);
    EXPECT_EQ(stick->fingerId(), id);
    finger.EndTouch(id);
    Frame(2);
    EXPECT_EQ(Stick(), glm::vec2(0.0f)) << "release";
    EXPECT_EQ(stick->fingerId(), -1);
  }
}

TEST_F(TouchTest, CapturedTouchIsFollowedOutsideAndClampedToTheRim) {
  finger.BeginTouch(1, {210, 200});
  Frame(2);
  finger.MoveTouch(1, {900, 200});
  Frame(2);
  EXPECT_NEAR(Stick().x, 1.0f, 1e-5f);
  // The finger is now (-300,400) from the centre, 500 long. Clamping keeps the direction and cuts
  // the length to 1, which gives (-0.6,0.8).
  finger.MoveTouch(1, {200 - 300, 200 + 400});
  Frame(2);
  EXPECT_NEAR(Stick().x, -0.6f, 1e-5f);
  EXPECT_NEAR(Stick().y, 0.8f, 1e-5f);
  finger.CancelTouch(1);
  Frame(2);
  EXPECT_EQ(Stick(), glm::vec2(0.0f));
}

// The touch starts 400 units from the centre, outside the radius of 100. Sliding to 20 units away
// does not help, because the stick takes a finger at the start of its touch.
TEST_F(TouchTest, TouchBegunElsewhereDoesNotTakeTheStick) {
  finger.BeginTouch(1, {600, 200});
  Frame(2);
  finger.MoveTouch(1, {220, 200});
  Frame(3);
  EXPECT_EQ(Stick(), glm::vec2(0.0f));
  EXPECT_EQ(stick->fingerId(), -1);
}

TEST_F(TouchTest, SwitchingTheStickOffLetsGoOfItsAxes) {
  finger.BeginTouch(1, {300, 200});
  Frame(2);
  ASSERT_NEAR(Stick().x, 1.0f, 1e-5f);
  // The finger is still down here, so it is the deactivation and not a release that has to clear
  // the axes.
  stick->gameObject().SetActive(false);
  Frame();
  EXPECT_EQ(Stick(), glm::vec2(0.0f));
}

TEST_F(TouchTest, ButtonHoldsItsButtonAndKeyWhileTheFingerIsOnIt) {
  finger.BeginTouch(7, {1770, 150});
  Frame();  // the button sees the touch
  EXPECT_FALSE(Input::GetButton("Fire2"));
  Frame();
  EXPECT_TRUE(Input::GetButtonDown("Fire2"));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
  EXPECT_TRUE(button->pressed());
  Frame(3);
  EXPECT_TRUE(Input::GetButton("Fire2"));
  EXPECT_FALSE(Input::GetButtonDown("Fire2"));
  EXPECT_TRUE(Input::GetKey(KeyCode::A));

  // 270 left of the centre, past the half width of 100. Unlike the stick, the button lets go when
  // its finger leaves the shape and presses again when that finger returns.
  finger.MoveTouch(7, {1500, 150});  // slid off
  Frame(2);
  EXPECT_TRUE(Input::GetButtonUp("Fire2"));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
  finger.MoveTouch(7, {1800, 200});  // and back on
  Frame(2);
  EXPECT_TRUE(Input::GetButtonDown("Fire2"));

  finger.EndTouch(7);
  Frame(2);
  EXPECT_TRUE(Input::GetButtonUp("Fire2"));
  Frame();
  EXPECT_FALSE(Input::GetButton("Fire2"));
  EXPECT_FALSE(Input::GetKey(KeyCode::A));
}

TEST_F(TouchTest, CircleButtonAndTwoFingersOnTheSameButton) {
  button->shape = TouchButton::Shape::Circle;
  button->radius = 50;
  // 60 from the centre is within the square's half width of 100 but beyond the circle's radius of
  // 50. The next finger, at (30,-30), is about 42 away and so inside.
  finger.BeginTouch(1, {1770 + 60, 150});  // inside the rect, outside the circle
  Frame(2);
  EXPECT_FALSE(Input::GetButton("Fire2"));
  finger.BeginTouch(2, {1770 + 30, 150 - 30});
  Frame(2);
  EXPECT_TRUE(Input::GetButton("Fire2"));
  finger.BeginTouch(3, {1770, 150});
  // Finger 3 lands and finger 2 lifts before another frame runs, so the hold passes from one
  // finger to the other.
  finger.EndTouch(2);
  Frame(3);
  EXPECT_TRUE(Input::GetButton("Fire2")) << "the other finger still holds it";
  finger.EndTouch(3);
  Frame(2);
  EXPECT_FALSE(Input::GetButton("Fire2"));
}

TEST_F(TouchTest, LookAreaFeedsDragDeltasForOneFrameAndYieldsToTheStick) {
  auto* look = GameObject::Create("Look")->AddComponent<TouchLookArea>();
  look->areaMin = {0, 0};  // the whole screen, under the stick and button too
  look->sensitivity = 0.1f;

  finger.BeginTouch(1, {1000, 500});
  Frame();
  EXPECT_EQ(look->fingerId(), 1);
  // A move of (30,-10) times the sensitivity of 0.1 gives the 3 and -1 expected on the mouse axes.
  finger.MoveTouch(1, {1030, 490});
  Frame(2);
  EXPECT_NEAR(Input::GetAxis("Mouse X"), 3.0f, 1e-5f);
  EXPECT_NEAR(Input::GetAxis("Mouse Y"), -1.0f, 1e-5f);
  Frame();
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f) << "a delta lasts one frame";
  EXPECT_EQ(Input::GetAxis("Mouse Y"), 0.0f);
  finger.EndTouch(1);
  Frame(2);
  EXPECT_EQ(look->fingerId(), -1);

  // This point lies in both the look area and the stick. The stick captures the finger, so the
  // drag moves the stick's axis and leaves the mouse axis at 0.
  finger.BeginTouch(2, {200, 200});  // on the stick
  Frame();
  finger.MoveTouch(2, {250, 200});
  Frame(2);
  EXPECT_EQ(look->fingerId(), -1);
  EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
  EXPECT_NEAR(Stick().x, 0.5f, 1e-5f);
}

TEST_F(TouchTest, CursorLockHidesAndReleaseShows) {
  TouchInputLayer::LockCursor(true);
  EXPECT_EQ(Cursor::lockState, CursorLockMode::Locked);
  EXPECT_FALSE(Cursor::visible);
  EXPECT_TRUE(TouchInputLayer::cursorLocked());
  // The same static lock is also reachable by message name through the layer's object, which is
  // how content can call it.
  GameObject::Find("TouchControls")->SendMessage("LockCursor", false);
  EXPECT_EQ(Cursor::lockState, CursorLockMode::None);
  EXPECT_TRUE(Cursor::visible);
  EXPECT_FALSE(TouchInputLayer::cursorLocked());
}

TEST_F(TouchTest, ButtonKeyTravelsByNameInContent) {
  // The key is read and written as its name, not as a number.
  EXPECT_EQ(FieldAccess::Get(*button, "key"), nlohmann::json("A"));
  std::string error;
  EXPECT_TRUE(FieldAccess::Set(*button, "key", "Space", error)) << error;
  EXPECT_EQ(button->key, KeyCode::Space);
  ScopedLogCapture log;
  // An unknown name logs a line and leaves the key at its last good value.
  FieldAccess::Set(*button, "key", "Spacebar", error);
  EXPECT_EQ(button->key, KeyCode::Space);
  EXPECT_EQ(log.Count("no key named 'Spacebar'"), 1u);
}

}  // namespace
}  // namespace wildkin
