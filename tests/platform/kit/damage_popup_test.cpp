/*
 * Tests floating damage text: how it rises, when it disappears, and how DamagePopup::Show fills in
 * a spawned template. The timing tests add the component directly and run frames of 1/60 s,
 * watching the object through a Ref that turns false once it is destroyed. The Show tests pass in
 * code templates of different shapes and look at the returned object, its label and the log.
 */
#include <gtest/gtest.h>

#include "platform/engine/engine_all.h"
#include "platform/kit/damage_popup.h"
#include "platform/ui/text.h"

namespace wildkin {
namespace {

struct DamagePopupTest : testing::Test {
  Engine engine;
  // A popup as content lays one out: the popup on the root, its label below.
  CodeTemplate popupWithLabel{"DamageText", [](GameObject& root) {
                                root.AddComponent<DamagePopup>();
                                GameObject::Create("label", &root.transform())->AddComponent<Text>();
                              }};
};

TEST_F(DamagePopupTest, RisesAtItsSpeedAndGoesAfterItsLifetime) {
  auto* go = GameObject::Create("popup");
  go->transform().SetPosition({2, 1, -3});
  auto* popup = go->AddComponent<DamagePopup>();
  EXPECT_FLOAT_EQ(popup->lifetime, 1.0f);
  popup->rise = 2.0f;
  const Ref<GameObject> ref(go);

  // 30 frames are 0.5 s, so a rise of 2 units a second lifts it from y 1 to y 2.
  engine.RunFrames(30);
  ASSERT_TRUE(ref);
  EXPECT_NEAR(go->transform().position().y, 2.0f, 1e-4f);
  EXPECT_FLOAT_EQ(go->transform().position().x, 2.0f);
  EXPECT_FLOAT_EQ(go->transform().position().z, -3.0f);

  engine.RunFrames(27);  // 0.95 s
  EXPECT_TRUE(ref) << "still showing before its lifetime is over";
  // 63 frames make 1.05 s. Checking at 57 and 63 keeps clear of frame 60, where rounding could
  // decide the result.
  engine.RunFrames(6);
  EXPECT_FALSE(ref) << "gone once its lifetime is over";
}

TEST_F(DamagePopupTest, LifetimeSetBeforeItsFirstFrameCounts) {
  auto* popup = GameObject::Create("popup")->AddComponent<DamagePopup>();
  // Set after the component was added, so the popup must not fix its end time on being added. 145
  // frames are 2.42 s and 155 are 2.58 s, either side of 2.5.
  popup->lifetime = 2.5f;
  const Ref<GameObject> ref(&popup->gameObject());
  engine.RunFrames(145);
  EXPECT_TRUE(ref);
  engine.RunFrames(10);
  EXPECT_FALSE(ref);
}

TEST_F(DamagePopupTest, PausedGameHoldsIt) {
  auto* popup = GameObject::Create("popup")->AddComponent<DamagePopup>();
  const Ref<GameObject> ref(&popup->gameObject());
  engine.RunFrames(10);
  const float y = popup->transform().position().y;
  Time::timeScale = 0.0f;
  // Two seconds of frames, twice the default lifetime, yet no scaled time passes; the height must
  // match exactly.
  engine.RunFrames(120);
  EXPECT_TRUE(ref);
  EXPECT_EQ(popup->transform().position().y, y);
}

TEST_F(DamagePopupTest, ShowPutsTheTextOnThePopupAndItsLabel) {
  GameObject* go = DamagePopup::Show(&popupWithLabel, {4, 2, 1}, Euler(0, 90, 0), "-25", Color::red);
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(go->transform().position(), glm::vec3(4, 2, 1));
  EXPECT_LT(Angle(go->transform().rotation(), Euler(0, 90, 0)), 0.01f);
  auto* popup = go->GetComponent<DamagePopup>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->text, "-25");
  EXPECT_EQ(popup->color, Color::red);
  auto* label = go->GetComponentInChildren<Text>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, "-25") << "shown from the first frame";
  EXPECT_EQ(label->color, Color::red);

  // The popup's text is the source: it is carried over to the label each frame, so callers change
  // the popup and not the label.
  popup->text = "-40";  // hits adding up while it floats
  engine.RunFrames(1);
  EXPECT_EQ(label->text, "-40");
}

TEST_F(DamagePopupTest, ShowWithOnlyATextSetsThatText) {
  CodeTemplate labelOnly{"ExpText", [](GameObject& root) { root.AddComponent<Text>(); }};
  GameObject* go = DamagePopup::Show(&labelOnly, {0, 0, 0}, glm::quat(1, 0, 0, 0), "+120 EXP", Color::yellow);
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(go->GetComponent<Text>()->text, "+120 EXP");
  EXPECT_EQ(go->GetComponent<Text>()->color, Color::yellow);
}

TEST_F(DamagePopupTest, ShowReportsWhatItCannotDo) {
  ScopedLogCapture log;
  EXPECT_EQ(DamagePopup::Show(nullptr, {0, 0, 0}, glm::quat(1, 0, 0, 0), "-5", Color::white), nullptr);
  EXPECT_TRUE(log.Contains("damage popup: no template to show '-5'")) << testing::PrintToString(log.Lines());

  CodeTemplate bare{"Bare", [](GameObject&) {}};
  // Unlike the null template, this one is still spawned and returned; the missing components are
  // only logged.
  EXPECT_NE(DamagePopup::Show(&bare, {0, 0, 0}, glm::quat(1, 0, 0, 0), "-5", Color::white), nullptr);
  EXPECT_TRUE(log.Contains("damage popup: template 'Bare' has neither a DamagePopup nor a Text"));
}

}  // namespace
}  // namespace wildkin
