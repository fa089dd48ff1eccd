#include "story/consent_panel.h"

#include "game/saved_progress.h"
#include "platform/engine/application.h"
#include "platform/io/links.h"
#include "platform/ui/button.h"
#include "story_test_fixture.h"

namespace wildkin {
namespace {

// The consent screen as a scene file wires it: the panel and its three
// buttons, each calling the panel's operation by name.
constexpr const char* kConsentScene = R"({"objects": [
  {"name": "Consent", "components": [{"type": "ConsentPanel", "fields": {
    "panel": "Canvas/Policy", "policyLink": "https://example.org/wildkin/privacy"}}]},
  {"name": "Canvas", "children": [{"name": "Policy", "active": ACTIVE, "children": [
    {"name": "Agree", "components": [{"type": "Button", "onClick": [
      {"target": "Consent", "component": "ConsentPanel", "method": "Agree"}]}]},
    {"name": "Exit", "components": [{"type": "Button", "onClick": [
      {"target": "Consent", "component": "ConsentPanel", "method": "Exit"}]}]},
    {"name": "Link", "components": [{"type": "Button", "onClick": [
      {"target": "Consent", "component": "ConsentPanel", "method": "OpenPolicy"}]}]}]}]}
]})";

class ConsentPanelTest : public StorySceneTest {
 protected:
  ConsentPanelTest() { Links::Clear(); }
  ~ConsentPanelTest() override { Links::Clear(); }

  // The panel's own flag in the file is the opposite of what the start step
  // should leave, unless the test says otherwise.
  void LoadConsent(bool activeInFile) {
    std::string scene = kConsentScene;
    scene.replace(scene.find("ACTIVE"), 6, activeInFile ? "true" : "false");
    ASSERT_TRUE(LoadScene("Consent", scene));
    engine.RunFrames(1);  // start step
    auto* consent = GameObject::Find("Consent")->GetComponent<ConsentPanel>();
    ASSERT_NE(consent, nullptr);
    panel = consent->panel.get();  // found through the field: a hidden panel is not found by name
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->name(), "Policy");
  }
  void Press(const char* button) {
    Transform* t = panel->transform().Find(button);
    ASSERT_NE(t, nullptr);
    t->gameObject().GetComponent<Button>()->Click();
  }

  GameObject* panel = nullptr;
};

TEST_F(ConsentPanelTest, ShownAtStartOnlyUntilConsentIsGiven) {
  LoadConsent(false);
  EXPECT_TRUE(panel->activeSelf()) << "a fresh installation has not consented";

  SavedProgress::SetPolicy(SavedProgress::kPolicyGiven);
  LoadConsent(true);
  EXPECT_FALSE(panel->activeSelf());

  // Any other stored value is not "not yet given".
  SavedProgress::SetPolicy(0);
  LoadConsent(true);
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(ConsentPanelTest, AgreeRemembersConsentAndHidesThePanel) {
  LoadConsent(false);
  Press("Agree");
  EXPECT_EQ(Stores::Progress().GetInt("Policy", 0), 2);
  EXPECT_FALSE(panel->activeSelf());

  // The next start does not ask again.
  LoadConsent(true);
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(ConsentPanelTest, ExitLeavesThroughThePlatformHook) {
  LoadConsent(false);
  int quits = 0;
  ConsentPanel::quitApplication = [&quits] { ++quits; };
  Press("Exit");
  EXPECT_EQ(quits, 1);
  EXPECT_EQ(SavedProgress::GetPolicy(), SavedProgress::kPolicyNotGiven) << "leaving is not consenting";
  EXPECT_TRUE(panel->activeSelf());
}

TEST_F(ConsentPanelTest, ExitWithoutAHookEndsTheRun) {
  LoadConsent(false);
  ScopedLogCapture log;
  Press("Exit");
  EXPECT_TRUE(Application::isQuitting()) << "the exit button must leave even where no platform hook is installed";
  EXPECT_TRUE(log.Contains("app: quit requested"));
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(SavedProgress::GetPolicy(), SavedProgress::kPolicyNotGiven);
}

TEST_F(ConsentPanelTest, LinkOpensThePolicyPage) {
  LoadConsent(false);
  Press("Link");
  ASSERT_EQ(Links::Opened().size(), 1u);
  EXPECT_EQ(Links::Opened()[0], "https://example.org/wildkin/privacy");
  EXPECT_TRUE(panel->activeSelf()) << "reading the policy does not close the panel";
  EXPECT_EQ(SavedProgress::GetPolicy(), SavedProgress::kPolicyNotGiven);
}

}  // namespace
}  // namespace wildkin
