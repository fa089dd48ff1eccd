/*
 * Plays a small JSON scene to check that a button slides the quest tray and that the button's
 * picture catches up later. A click goes through onClick to OpenClose, which flips isOpen and
 * starts the slide at once, then sets the picture after 1.5 s of game time. Entry 0 of questTray
 * is the open picture and entry 1 the closed one. LoadTray has to run first in each test, since it
 * builds the scene and fills the pointers that the checks use.
 */
#include "story/quest_open_close.h"

#include "platform/anim/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "story_test_fixture.h"

namespace wildkin {
namespace {

// The tray with its animator, the button wired to OpenClose, and the two
// button pictures. The animator starts in an idle state, so playing either
// slide is visible.
constexpr const char* kTrayScene = R"({"objects": [
  {"name": "Canvas", "children": [
    {"name": "Tray", "components": [
      {"type": "Animator", "fields": {"states": [{"name": "Idle"}, {"name": "QuestSlide", "loop": false},
                                                  {"name": "QuestSlideR", "loop": false}]}},
      {"type": "questOpenClose", "fields": {"questTray": ["TrayOpen", "TrayClosed"], "openCloseBtn": "Canvas/Toggle"}}]},
    {"name": "Toggle", "components": [
      {"type": "Image", "fields": {"sprite": "TrayStart"}},
      {"type": "Button", "onClick": [{"target": "Canvas/Tray", "component": "questOpenClose", "method": "OpenClose"}]}]}]}
]})";

// 80 frames are 1.33 s, and 20 more make 1.67 s, so the two stops lie on either side of the change
// at 1.5 s.
constexpr int kLessThanSlide = 80;   // frames at 1/60 s: under 1.5 s
constexpr int kPastSlide = 20;       // and with these, past it

class QuestTrayTest : public StorySceneTest {
 protected:
  // The frame after loading lets the component's start step pick up the animator before a test
  // presses the button.
  void LoadTray() {
    ASSERT_TRUE(LoadScene("Tray", kTrayScene));
    engine.RunFrames(1);
    GameObject* tray = GameObject::Find("Canvas/Tray");
    ASSERT_NE(tray, nullptr);
    trayC = tray->GetComponent<questOpenClose>();
    animator = tray->GetComponent<Animator>();
    button = GameObject::Find("Canvas/Toggle")->GetComponent<Button>();
    image = GameObject::Find("Canvas/Toggle")->GetComponent<Image>();
    ASSERT_NE(trayC, nullptr);
    ASSERT_NE(image, nullptr);
  }
  // A missing sprite becomes "(none)", so a comparison fails with a readable name and no null is
  // followed.
  std::string Picture() const { return image->sprite ? image->sprite->name : std::string("(none)"); }

  questOpenClose* trayC = nullptr;
  Animator* animator = nullptr;
  Button* button = nullptr;
  Image* image = nullptr;
};

TEST_F(QuestTrayTest, EachPressSlidesAndTheButtonPictureFollowsAfterTheSlide) {
  LoadTray();
  EXPECT_TRUE(trayC->isOpen);
  EXPECT_EQ(trayC->anim.get(), animator) << "the start step takes the own object's animator";
  EXPECT_TRUE(animator->IsInState("Idle"));

  // The tray starts open, so the first press closes it: QuestSlide plays and entry 1 follows.
  button->Click();
  EXPECT_FALSE(trayC->isOpen);
  EXPECT_TRUE(animator->IsInState("QuestSlide"));
  engine.RunFrames(kLessThanSlide);
  EXPECT_EQ(Picture(), "TrayStart") << "the picture waits for the slide";
  engine.RunFrames(kPastSlide);
  EXPECT_EQ(Picture(), "TrayClosed");

  button->Click();
  EXPECT_TRUE(trayC->isOpen);
  EXPECT_TRUE(animator->IsInState("QuestSlideR"));
  engine.RunFrames(kLessThanSlide);
  EXPECT_EQ(Picture(), "TrayClosed");
  engine.RunFrames(kPastSlide);
  EXPECT_EQ(Picture(), "TrayOpen");
}

// The second press doesn't cancel the change that the first one started. Both run in the order
// they fall due, so the button briefly shows the closed picture while the tray is already opening.
TEST_F(QuestTrayTest, APressDuringTheSlideEndsWithTheLastPressPicture) {
  LoadTray();
  button->Click();      // closing: picture 1 at 1.5 s
  engine.RunFrames(30);
  button->Click();      // opening again: picture 0 at 2.0 s
  EXPECT_TRUE(trayC->isOpen);
  EXPECT_TRUE(animator->IsInState("QuestSlideR"));
  engine.RunFrames(70);  // 1.67 s: only the first change has run
  EXPECT_EQ(Picture(), "TrayClosed");
  engine.RunFrames(40);  // 2.33 s
  EXPECT_EQ(Picture(), "TrayOpen") << "the change that finishes last wins";
}

TEST_F(QuestTrayTest, ThePictureChangeWaitsOnGameTime) {
  LoadTray();
  Time::timeScale = 0.0f;
  button->Click();
  EXPECT_TRUE(animator->IsInState("QuestSlide"));
  // These 100 frames add no game time, so the full 1.5 s is still to come after the scale returns
  // to 1.
  engine.RunFrames(kLessThanSlide + kPastSlide);
  EXPECT_EQ(Picture(), "TrayStart") << "paused: the change is held";
  Time::timeScale = 1.0f;
  engine.RunFrames(kLessThanSlide + kPastSlide);
  EXPECT_EQ(Picture(), "TrayClosed");
}

TEST_F(QuestTrayTest, AMissingPictureLogsAndKeepsTheOldOne) {
  LoadTray();
  // Leaves just entry 0, while the first press closes the tray and asks for entry 1. The missing
  // entry has to be logged, not read past the end of the list.
  trayC->questTray.resize(1);
  ScopedLogCapture log;
  button->Click();
  engine.RunFrames(kLessThanSlide + kPastSlide);
  EXPECT_EQ(Picture(), "TrayStart");
  EXPECT_TRUE(log.Contains("questOpenClose: questTray has no entry 1"));
}

}  // namespace
}  // namespace wildkin
