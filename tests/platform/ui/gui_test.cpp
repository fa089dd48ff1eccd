/*
 * Tests two ways of taking a tap: immediate-mode GUI calls, made anew each frame in OnGUI, and
 * canvas widgets that call their listeners. Both fixtures step a real engine and feed it touches.
 * A touch begins, a frame passes so that the press is seen, then the finger moves and lifts, and
 * the result shows only after a further frame. The first half reads the draw list and a press
 * counter, the second a list of clicked names.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine_all.h"
#include "platform/input/input_feed.h"
#include "platform/net/texture.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/event_system.h"
#include "platform/ui/gui.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/view/screen.h"

namespace wildkin {
namespace {

// Draws a counter label each frame, tinted, and a button whose presses it counts.
struct Hud : Component {
  int frame = 0;
  int presses = 0;
  Color tint = Color::red;
  std::shared_ptr<Texture> icon;
  void OnGUI() override {
    ++frame;
    GUI::Label(Rect(10, 10, 200, 30), "frame " + std::to_string(frame));
    // Set after the label, so the label keeps the colour the frame began with and only the button
    // and the texture take the tint.
    GUI::color = tint;
    if (GUI::Button(Rect(100, 100, 200, 80), "Pause")) ++presses;
    GUI::DrawTexture(Rect(0, 0, 64, 64), icon);
  }
};

struct GuiTest : testing::Test {
  Engine engine;
  InputFeed feed;
  Hud* hud = GameObject::Create("hud")->AddComponent<Hud>();
  GuiTest() { Screen::Reset(); }
  void Frame() { engine.Step(1.0f / 60.0f); }
  // A finger down and up again at a GUI point (origin top-left).
  void Tap(glm::vec2 down, glm::vec2 up) {
    // GUI points count down from the top and the feed takes screen points that count up from the
    // bottom, so on a screen 1080 high y 120 goes in as 960.
    feed.BeginTouch(0, GUI::GUIToScreenPoint(down));
    Frame();
    feed.MoveTouch(0, GUI::GUIToScreenPoint(up));
    // The release is fed but no frame is run for it. The caller steps the next frame, and that is
    // the one in which the button reports the press.
    feed.EndTouch(0);
  }
};

TEST_F(GuiTest, DrawListHoldsOnlyThisFramesCalls) {
  Frame();
  // The reference is read again after the next frame, so the test relies on Current giving the
  // same list then.
  const DrawList& list = DrawList::Current();
  ASSERT_EQ(list.size(), 2u) << "a null texture draws nothing";
  EXPECT_EQ(list.commands()[0].type, DrawCommandType::Label);
  EXPECT_EQ(list.commands()[0].text, "frame 1");
  EXPECT_EQ(list.commands()[0].rect, Rect(10, 10, 200, 30));
  EXPECT_EQ(list.commands()[1].type, DrawCommandType::Button);
  Frame();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_NE(list.FindText("frame 2"), nullptr);
  EXPECT_EQ(list.FindText("frame 1"), nullptr);
  // With the only drawing component off, no GUI call is made at all, and the list must still be
  // emptied.
  hud->SetEnabled(false);
  Frame();
  EXPECT_TRUE(DrawList::Current().empty());
}

TEST_F(GuiTest, ColourTintsWhatFollowsAndResetsEachFrame) {
  hud->icon = std::make_shared<Texture>();
  hud->icon->name = "paw";
  Frame();
  const auto& cmds = DrawList::Current().commands();
  ASSERT_EQ(cmds.size(), 3u);
  EXPECT_EQ(cmds[0].color, Color::white);
  EXPECT_EQ(cmds[1].color, Color::red);
  EXPECT_EQ(cmds[2].type, DrawCommandType::Texture);
  EXPECT_EQ(cmds[2].texture, hud->icon);
  Frame();
  EXPECT_EQ(DrawList::Current().commands()[0].color, Color::white) << "the tint of the last frame is gone";
}

TEST_F(GuiTest, ButtonIsTrueOnlyInTheFrameATapEndsOnIt) {
  Frame();
  Tap({150, 120}, {160, 130});
  EXPECT_EQ(hud->presses, 0) << "still pressed";
  Frame();
  EXPECT_EQ(hud->presses, 1);
  Frame();
  EXPECT_EQ(hud->presses, 1);
}

TEST_F(GuiTest, ButtonIgnoresTapsThatStartOrEndOutside) {
  Frame();
  struct Case {
    const char* what;
    glm::vec2 down, up;
  };
  // The button covers x 100 to 300 and y 100 to 180. The last case taps at y 960, which is 120
  // from the bottom, so it would hit only if the flip between GUI and screen points were left out.
  for (const Case& c : {Case{"outside", {20, 500}, {20, 500}}, Case{"slid off", {150, 120}, {400, 120}},
                        Case{"slid on", {400, 120}, {150, 120}},
                        Case{"y flipped", {150, 1080 - 120}, {150, 1080 - 120}}}) {
    Tap(c.down, c.up);
    // One frame handles the release, and the second would show a press that came late.
    engine.RunFrames(2);
    EXPECT_EQ(hud->presses, 0) << c.what;
  }
}

struct TapTest : testing::Test {
  Engine engine;
  InputFeed feed;
  GameObject* canvasObject = GameObject::Create("Canvas");
  Canvas* canvas = canvasObject->AddComponent<Canvas>();
  std::vector<std::string> clicks;

  TapTest() {
    Screen::Reset();
    engine.System<EventSystem>();
  }
  Button* MakeButton(const char* name, glm::vec2 at, Canvas* parent = nullptr) {
    auto* go = GameObject::Create(name, &(parent ? parent : canvas)->transform());
    go->transform().SetPosition({at.x, at.y, 0.0f});
    // The position is the centre, so a button at (500, 500) covers x 400 to 600 and y 450 to 550.
    go->AddComponent<Image>()->size = {200.0f, 100.0f};
    auto* b = go->AddComponent<Button>();
    // The lambda keeps the pointer and not a copy of the text, so name must outlive the button.
    // The callers pass string literals.
    b->onClick.AddListener([this, name] { clicks.push_back(name); });
    return b;
  }
  void Tap(glm::vec2 down, glm::vec2 up) {
    feed.BeginTouch(0, down);
    engine.Step(1.0f / 60.0f);
    feed.MoveTouch(0, up);
    feed.EndTouch(0);
    // Unlike the helper of GuiTest, this one also runs the frames after the release, so clicks can
    // be checked straight away.
    engine.RunFrames(2);
  }
};

TEST_F(TapTest, TapOnAButtonClicksIt) {
  MakeButton("Play", {500.0f, 500.0f});
  Tap({520.0f, 480.0f}, {530.0f, 470.0f});
  EXPECT_EQ(clicks, (std::vector<std::string>{"Play"}));
  Tap({520.0f, 480.0f}, {900.0f, 480.0f});
  Tap({900.0f, 480.0f}, {520.0f, 480.0f});
  EXPECT_EQ(clicks.size(), 1u) << "a tap must begin and end on the same button";
}

TEST_F(TapTest, TopmostWidgetTakesTheTap) {
  MakeButton("Under", {500.0f, 500.0f});
  MakeButton("Over", {550.0f, 500.0f});  // later sibling: drawn on top
  auto* popupObject = GameObject::Create("Popup");
  auto* popup = popupObject->AddComponent<Canvas>();
  popup->sortingOrder = 5;
  MakeButton("Popup", {700.0f, 500.0f}, popup);  // overlaps "Over" from x 600 to 650
  // Under covers x 400 to 600, Over 450 to 650 and Popup 600 to 800. So 520 lies on the first two
  // and goes to Over, 420 lies on Under alone, and 620 goes to Popup because its canvas sorts
  // higher.
  Tap({520.0f, 500.0f}, {520.0f, 500.0f});
  Tap({420.0f, 500.0f}, {420.0f, 500.0f});
  Tap({620.0f, 500.0f}, {620.0f, 500.0f});
  EXPECT_EQ(clicks, (std::vector<std::string>{"Over", "Under", "Popup"}));
  // A label over a button swallows the tap unless it is not a raycast target.
  auto* label = GameObject::Create("Label", &popupObject->transform());
  // Same centre as the popup's button and a later child of the same canvas, so the label lies on
  // top of it.
  label->transform().SetPosition({700.0f, 500.0f, 0.0f});
  auto* text = label->AddComponent<Text>();
  clicks.clear();
  Tap({700.0f, 500.0f}, {700.0f, 500.0f});
  EXPECT_TRUE(clicks.empty());
  EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject());
  text->raycastTarget = false;
  Tap({700.0f, 500.0f}, {700.0f, 500.0f});
  EXPECT_EQ(clicks, (std::vector<std::string>{"Popup"}));
  // Nothing there.
  feed.MovePointer({10.0f, 10.0f});
  engine.Step(1.0f / 60.0f);
  EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject());
}

}  // namespace
}  // namespace wildkin
