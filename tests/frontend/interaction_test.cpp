// Input through the front end reaches the game the way a player's would:
// taps on drawn buttons, touch controls that keep their corners on resize.

#include "frontend_fixture.h"
#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/input/input.h"
#include "platform/sdk/touch_input.h"
#include "platform/ui/button.h"
#include "platform/ui/toggle.h"

namespace wildkin::test {
namespace {

glm::vec2 Centre(const Rect& r) { return {r.x + r.width * 0.5f, r.y + r.height * 0.5f}; }

void Tap(FrontEnd& front, const glm::vec2& window) {
  front.input().PointerDown(window, front.space());
  front.Frame(EngineSession::kFrameSeconds);
  front.input().PointerUp(window, front.space());
  front.Frame(EngineSession::kFrameSeconds);
  front.Frame(EngineSession::kFrameSeconds);
}

// A click at the centre of a drawn button runs its handler once; a click
// beside it does not.
TEST_F(FrontEndTest, ClickAtButtonCentreReachesItsHandler) {
  Show("tests/frontend/fixtures/HudWorld.json", 2);
  GameObject* pause = GameObject::Find("Canvas/Pause");
  ASSERT_NE(pause, nullptr);
  int clicks = 0;
  pause->GetComponent<Button>()->onClick.AddListener([&] { ++clicks; });
  const DrawnWidget* drawn = front_.painter().FindDrawn("Canvas/Pause");
  ASSERT_NE(drawn, nullptr);
  ASSERT_TRUE(drawn->button);

  Tap(front_, Centre(drawn->window) + glm::vec2(0.0f, drawn->window.height));  // just below it
  EXPECT_EQ(clicks, 0);
  Tap(front_, Centre(front_.painter().FindDrawn("Canvas/Pause")->window));
  EXPECT_EQ(clicks, 1);
}

// Content wires a button to a method by name; the tap goes through it.
TEST_F(FrontEndTest, TapOnWiredButtonCallsTheWiredMethod) {
  Show("tests/scenarios/fixtures/title_screen/TitleScreen.json", 2);
  const DrawnWidget* play = front_.painter().FindDrawn("Canvas/Play");
  ASSERT_NE(play, nullptr);
  // The settings panel is hidden; its toggle is found through the canvas.
  Transform* sound = GameObject::Find("Canvas")->transform().Find("Settings/Sound");
  ASSERT_NE(sound, nullptr);
  const Toggle* toggle = sound->gameObject().GetComponent<Toggle>();
  ASSERT_TRUE(toggle->isOn());
  Tap(front_, Centre(play->window));
  EXPECT_FALSE(toggle->isOn());
}

// The on-screen stick and attack button are drawn at their anchored corners
// and keep their distance to those corners when the window is resized; the
// stick, dragged with the mouse, moves the game's axes.
TEST_F(FrontEndTest, ResizeKeepsAnchoredControlsAnchored) {
  Show("tests/frontend/fixtures/HudWorld.json", 2);
  auto rectOf = [&](const char* path) {
    const DrawnWidget* w = front_.painter().FindDrawn(path);
    EXPECT_NE(w, nullptr) << path;
    return w ? w->window : Rect{};
  };
  const Rect attack = rectOf("Controls/Attack");
  const Rect stick = rectOf("Controls/Stick");
  const float attackRight = static_cast<float>(front_.space().windowWidth) - attack.xMax();
  const float attackBottom = static_cast<float>(front_.space().windowHeight) - attack.yMax();
  EXPECT_GT(attack.x, static_cast<float>(front_.space().windowWidth) * 0.5f) << "bottom right";
  EXPECT_LT(stick.x, static_cast<float>(front_.space().windowWidth) * 0.5f) << "bottom left";

  front_.Resize(1600, 720);
  Frames(2);
  ASSERT_EQ(front_.space().windowWidth, 1600);
  const Rect attack2 = rectOf("Controls/Attack");
  const Rect stick2 = rectOf("Controls/Stick");
  EXPECT_NEAR(1600.0f - attack2.xMax(), attackRight, 1.0f);
  EXPECT_NEAR(720.0f - attack2.yMax(), attackBottom, 1.0f);
  EXPECT_NEAR(stick2.x, stick.x, 1.0f);
  EXPECT_NEAR(stick2.y, stick.y, 1.0f);

  // Drag the stick's knob to the right with the mouse.
  const glm::vec2 c = Centre(stick2);
  front_.input().PointerDown(c, front_.space());
  Frames(1);
  front_.input().PointerMove(c + glm::vec2(stick2.width * 0.5f, 0.0f), front_.space());
  Frames(3);
  EXPECT_GT(Input::GetAxis("Horizontal"), 0.5f);
  front_.input().PointerUp(c, front_.space());
  Frames(3);
  EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace wildkin::test

namespace wildkin::test {
namespace {

// The game's own quit (the main menu's exit) ends the window's loop.
TEST_F(FrontEndTest, TheGamesQuitEndsTheWindowLoop) {
  Show("tests/frontend/fixtures/HudWorld.json", 1);
  Application::Quit();
  EXPECT_EQ(front_.Loop(), 0) << "returns instead of running on";
  Application::ResetQuit();
}

}  // namespace
}  // namespace wildkin::test
