/*
 * Drives the input state through feeds and checks what the game reads frame by frame. A change
 * made through a feed shows in Input only after the next engine step, so the tests alternate feed
 * calls with frames. They cover keys, buttons, axes, touches, the pointer and the mouse simulated
 * from touches, and also several feeds acting on the same button or axis at once. The last test
 * needs no engine: it checks that key names map back to their keys.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/engine/engine_all.h"
#include "platform/input/input.h"
#include "platform/input/input_feed.h"
#include "platform/input/input_system.h"

namespace wildkin {
namespace {

// Member order matters: the feed lets go of its presses while the engine is alive.
struct InputTest : testing::Test {
  Engine engine;
  InputFeed feed;
  void Frame() { engine.Step(1.0f / 60.0f); }
};

// What the game saw in each Update.
struct JumpWatcher : Component {
  std::vector<bool> downs, helds, ups;
  void Update() override {
    downs.push_back(Input::GetButtonDown("Jump"));
    helds.push_back(Input::GetButton("Jump"));
    ups.push_back(Input::GetButtonUp("Jump"));
  }
};

TEST_F(InputTest, KeyShowsDownOnceHeldUntilReleasedThenUpOnce) {
  feed.PressKey(KeyCode::Space);
  EXPECT_FALSE(Input::GetKey(KeyCode::Space)) << "a press waits for the next frame";
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::GetKey(KeyCode::Space));
  Frame();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::GetKey(KeyCode::Space));
  Frame();
  EXPECT_TRUE(Input::GetKey(KeyCode::Space));
  feed.ReleaseKey(KeyCode::Space);
  EXPECT_TRUE(Input::GetKey(KeyCode::Space)) << "a release waits for the next frame";
  Frame();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
  Frame();
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_FALSE(Input::GetKey(KeyCode::A)) << "other keys untouched";
}

TEST_F(InputTest, GameSeesButtonDownInExactlyOneUpdate) {
  auto* watcher = GameObject::Create("watcher")->AddComponent<JumpWatcher>();
  // This frame before the press gives the leading false in each list. In the next three the button
  // is held and only the first shows down; the release shows as up in the fifth update, followed
  // by two quiet ones: 1 + 3 + 3 = 7 entries.
  Frame();
  feed.PressButton("Jump");
  engine.RunFrames(3);
  feed.ReleaseButton("Jump");
  engine.RunFrames(3);
  EXPECT_EQ(watcher->downs, (std::vector<bool>{false, true, false, false, false, false, false}));
  EXPECT_EQ(watcher->helds, (std::vector<bool>{false, true, true, true, false, false, false}));
  EXPECT_EQ(watcher->ups, (std::vector<bool>{false, false, false, false, true, false, false}));
}

TEST_F(InputTest, PressAndReleaseBetweenFramesShowInConsecutiveFrames) {
  feed.PressButton("Fire2");
  feed.ReleaseButton("Fire2");
  // Both calls were made before a single step, yet the release must not swallow the press. It is
  // held back a frame, so a game that only looks once per Update still sees the tap.
  Frame();
  EXPECT_TRUE(Input::GetButtonDown("Fire2"));
  EXPECT_TRUE(Input::GetButton("Fire2"));
  EXPECT_FALSE(Input::GetButtonUp("Fire2"));
  Frame();
  EXPECT_TRUE(Input::GetButtonUp("Fire2"));
  EXPECT_FALSE(Input::GetButton("Fire2"));
  Frame();
  EXPECT_FALSE(Input::GetButtonUp("Fire2"));
}

TEST_F(InputTest, ButtonHeldByTwoFeedsStaysHeldUntilBothLetGo) {
  // On the heap, so the test can end this feed's life with reset() while the engine and the
  // fixture's feed live on.
  auto touchControls = std::make_unique<InputFeed>();
  feed.PressButton("Jump");
  Frame();
  touchControls->PressButton("Jump");
  Frame();
  EXPECT_TRUE(Input::GetButton("Jump"));
  EXPECT_FALSE(Input::GetButtonDown("Jump")) << "a second holder is not a second press";
  feed.ReleaseButton("Jump");
  Frame();
  // One holder has let go but the other has not, so the button must neither read as released nor
  // report an up.
  EXPECT_TRUE(Input::GetButton("Jump"));
  EXPECT_FALSE(Input::GetButtonUp("Jump"));
  touchControls.reset();  // a feed that goes away lets go
  Frame();
  EXPECT_TRUE(Input::GetButtonUp("Jump"));
  EXPECT_FALSE(Input::GetButton("Jump"));
}

TEST_F(InputTest, ReleasingWhatAFeedDoesNotHoldChangesNothing) {
  InputFeed other;
  feed.PressKey(KeyCode::W);
  Frame();
  // This feed never pressed W, so its release must not count against the hold of the other one.
  other.ReleaseKey(KeyCode::W);
  Frame();
  EXPECT_TRUE(Input::GetKey(KeyCode::W));
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::W));
}

TEST_F(InputTest, AxesReadWhatFeedsSet) {
  InputFeed stick;
  // Two feeds set the same axis and -0.75 is expected, which is neither their sum nor the greater
  // number. Once stick goes back to 0 the 0.25 shows again, so the last write does not win either.
  // Both results fit the value farthest from zero winning.
  feed.SetAxis("Horizontal", 0.25f);
  stick.SetAxis("Horizontal", -0.75f);
  feed.SetAxis("Vertical", 1.0f);
  feed.AddAxisDelta("Mouse X", 2.0f);
  // Deltas given within one frame add up: 2.0 + 0.5 = 2.5.
  feed.AddAxisDelta("Mouse X", 0.5f);
  feed.PressButton("Jump");
  Frame();
  struct Case {
    const char* axis;
    float expected;
  };
  // Besides the axes set above, this covers one that no feed touched (0), a held button read as an
  // axis (1) and an unknown name (0). The smoothed-sounding and the raw call must give the same
  // value.
  for (const Case& c : {Case{"Horizontal", -0.75f}, Case{"Vertical", 1.0f}, Case{"Mouse X", 2.5f},
                        Case{"Mouse Y", 0.0f}, Case{"Jump", 1.0f}, Case{"No Such Axis", 0.0f}}) {
    EXPECT_FLOAT_EQ(Input::GetAxis(c.axis), c.expected) << c.axis;
    EXPECT_FLOAT_EQ(Input::GetAxisRaw(c.axis), c.expected) << c.axis;
  }
  Frame();
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f) << "a delta lasts one frame";
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.0f) << "a level stays";
  stick.SetAxis("Horizontal", 0.0f);
  Frame();
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.25f);
}

TEST_F(InputTest, TouchGoesThroughItsPhasesAndIsGoneAfterEnding) {
  // The finger id is 3 but the touch is read at index 0: GetTouch takes a place in the current
  // list, not a finger id.
  feed.BeginTouch(3, {100.0f, 200.0f});
  EXPECT_EQ(Input::touchCount(), 0);
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(100.0f, 200.0f));
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  feed.MoveTouch(3, {130.0f, 190.0f});
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // (130, 190) - (100, 200) = (30, -10). The delta covers one frame only, so the next frame
  // without a move brings it back to zero.
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(30.0f, -10.0f));
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(0.0f));
  // An ended touch stays in the list for one more frame, so the game can see its last phase before
  // it is gone.
  feed.EndTouch(3);
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Frame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, QuickSwipeBetweenFramesKeepsWhereItBeganAndEnded) {
  // Three calls before one step are spread over two frames. The first shows only the start at (10,
  // 10); the move is folded into the end, so Ended carries (200, 10) and a delta of 200 - 10 =
  // 190, with no Moved frame between them.
  feed.BeginTouch(0, {10.0f, 10.0f});
  feed.MoveTouch(0, {200.0f, 10.0f});
  feed.EndTouch(0);
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(10.0f, 10.0f));
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(200.0f, 10.0f));
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(190.0f, 0.0f));
}

TEST_F(InputTest, CanceledTouchAndTwoFingers) {
  feed.BeginTouch(0, {10.0f, 10.0f});
  feed.BeginTouch(1, {50.0f, 50.0f});
  Frame();
  EXPECT_EQ(Input::touchCount(), 2);
  // The cancelled finger is still listed in the frame that reports Canceled and drops out in the
  // following one, leaving finger 0 alone.
  feed.CancelTouch(1);
  Frame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::touches()[1].phase, TouchPhase::Canceled);
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::touches()[0].fingerId, 0);
}

TEST_F(InputTest, SecondQuickTapAtTheSameSpotCountsTwo) {
  feed.BeginTouch(0, {300.0f, 300.0f});
  feed.EndTouch(0);
  engine.RunFrames(3);
  // Slightly off the first tap, by (5, -2), and three frames after it: close enough in place and
  // time to count as the second. After the longer wait below, the same spot starts again at 1.
  feed.BeginTouch(0, {305.0f, 298.0f});
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).tapCount, 2);
  feed.EndTouch(0);
  engine.RunFrames(60);  // a second later
  feed.BeginTouch(0, {305.0f, 298.0f});
  Frame();
  EXPECT_EQ(Input::GetTouch(0).tapCount, 1);
}

TEST_F(InputTest, FirstTouchDrivesTheMouseWhileSimulating) {
  feed.BeginTouch(0, {400.0f, 300.0f});
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), glm::vec3(400.0f, 300.0f, 0.0f));
  feed.MoveTouch(0, {420.0f, 310.0f});
  Frame();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), glm::vec3(420.0f, 310.0f, 0.0f));
  feed.EndTouch(0);
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  Frame();
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::mousePosition(), glm::vec3(420.0f, 310.0f, 0.0f)) << "the pointer stays where the finger left";
}

TEST_F(InputTest, TouchesLeaveTheMouseAloneWhenNotSimulating) {
  // This setting is static and outlives the fixture. The results are therefore copied into locals
  // and the setting is put back to true before they are checked, so later tests find it as they
  // expect.
  Input::simulateMouseWithTouches = false;
  feed.MovePointer({5.0f, 6.0f});
  feed.BeginTouch(0, {400.0f, 300.0f});
  Frame();
  const bool down = Input::GetMouseButtonDown(0);
  const glm::vec3 at = Input::mousePosition();
  Input::simulateMouseWithTouches = true;
  EXPECT_FALSE(down);
  EXPECT_EQ(at, glm::vec3(5.0f, 6.0f, 0.0f));
  EXPECT_EQ(Input::touchCount(), 1);
}

TEST_F(InputTest, MouseButtonsAndPointer) {
  feed.MovePointer({640.0f, 360.0f});
  feed.PressMouseButton(1);
  // The pointer waits for the step like keys do; until then it still reads as the origin.
  EXPECT_EQ(Input::mousePosition(), glm::vec3(0.0f));
  Frame();
  EXPECT_EQ(Input::mousePosition(), glm::vec3(640.0f, 360.0f, 0.0f));
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  // Mouse buttons can be read as keys too, so button 1 and KeyCode::Mouse1 must agree.
  EXPECT_TRUE(Input::GetKey(KeyCode::Mouse1));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButton(7)) << "out of range reads as not pressed";
  feed.ReleaseMouseButton(1);
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(1));
}

TEST_F(InputTest, AnyKeyCoversKeysButtonsAndTouches) {
  Frame();
  EXPECT_FALSE(Input::anyKey());
  feed.PressButton("Fire2");
  Frame();
  EXPECT_TRUE(Input::anyKey());
  EXPECT_TRUE(Input::anyKeyDown());
  Frame();
  EXPECT_TRUE(Input::anyKey());
  EXPECT_FALSE(Input::anyKeyDown());
  feed.ReleaseButton("Fire2");
  feed.BeginTouch(0, {1.0f, 1.0f});
  // Two frames are needed: in the first the touch is only beginning, which is a new press, and in
  // the second it is merely held.
  Frame();
  Frame();
  EXPECT_TRUE(Input::anyKey()) << "a finger still on the screen";
  EXPECT_FALSE(Input::anyKeyDown());
}

TEST_F(InputTest, BadTouchIndexAndUnknownFingerAreLogged) {
  ScopedLogCapture log;
  Frame();
  const Touch t = Input::GetTouch(0);
  // A bad index still returns a touch, with fingerId 0. The log is what tells it from a real
  // finger 0.
  EXPECT_EQ(t.fingerId, 0);
  EXPECT_TRUE(log.Contains("input: no touch at index 0"));
  // No frame follows before the check, so the unknown finger has to be reported by the call
  // itself.
  feed.MoveTouch(9, {1.0f, 1.0f});
  EXPECT_TRUE(log.Contains("input: no touch 9 to move"));
}

TEST(KeyCodeNames, EveryKeyRoundTripsThroughItsName) {
  // Each number is cast straight to a KeyCode, so this relies on the codes running from 0 to
  // kKeyCodeCount - 1 without gaps.
  for (int i = 0; i < kKeyCodeCount; ++i) {
    const auto key = static_cast<KeyCode>(i);
    EXPECT_EQ(KeyCodeFromName(KeyCodeName(key)), std::optional<KeyCode>(key)) << KeyCodeName(key);
  }
  EXPECT_EQ(KeyCodeName(KeyCode::Space), "Space");
  EXPECT_EQ(KeyCodeName(KeyCode::Mouse0), "Mouse0");
  // Names are matched with their case: "Space" is a key name, "space" is not.
  EXPECT_FALSE(KeyCodeFromName("space").has_value());
  EXPECT_FALSE(KeyCodeFromName("").has_value());
}

}  // namespace
}  // namespace wildkin
