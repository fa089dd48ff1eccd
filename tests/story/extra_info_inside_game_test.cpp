#include "story/extra_info_inside_game.h"

#include <fmt/format.h>

#include "game/saved_progress.h"
#include "platform/kit/status_c.h"
#include "platform/ui/text.h"
#include "story/quest_manager.h"
#include "story_test_fixture.h"

namespace wildkin {
namespace {

// An animal in play, a quest controller that knows it (its object kept
// inactive, so only its fields and TagPlayer take part), and the hint with
// its panel, text and hands.
constexpr const char* kHintScene = R"({{"objects": [
  {{"name": "Animal", "tag": "Player"}},
  {{"name": "Managers", "children": [{{"name": "Quests", "active": false, "components": [{{"type": "QuestManager", "fields": {{
    "MainStory": [{{"Player": {{"Player": "Animal"}}, "Story": [{{}}, {{}}, {{}}, {{}}, {{}}, {{}}, {{}}, {{}}]}}],
    "DailyMission": [{{"withPlayer": 0}}, {{"withPlayer": 0}}, {{"withPlayer": 0}}]}}}}]}}]}},
  {{"name": "Canvas", "children": [
    {{"name": "InfoPanel", "active": false, "children": [{{"name": "Field", "components": [{{"type": "Text"}}]}}]}},
    {{"name": "HandA", "active": false}}, {{"name": "HandB", "active": false}},
    {{"name": "HandC", "active": false}}, {{"name": "HandD", "active": false}}]}},
  {{"name": "Hint", "components": [{{"type": "extraInfoInsideGame", "fields": {{
    "Info": {info}, "infoPnl": "Canvas/InfoPanel", "InfoField": "Canvas/InfoPanel/Field", "waitTime": {wait}}}}}]}}
]}})";

// Hints for quests 3, 5, 7 and 9, in that order.
constexpr const char* kFourHints = R"([
  {"levelNo": 3, "instruction": "Drink at the lake", "Hand": "Canvas/HandA"},
  {"levelNo": 5, "instruction": "Call your clan", "Hand": "Canvas/HandB"},
  {"levelNo": 7, "instruction": "Use the fire ball", "Hand": "Canvas/HandC"},
  {"levelNo": 9, "instruction": "Swim across", "Hand": "Canvas/HandD"}])";

constexpr float kWait = 4.0f;
constexpr int kBeforeHint = 200;  // frames at 1/60 s: 3.3 s
constexpr int kPastHint = 60;     // and with these, 4.3 s

class HintTest : public StorySceneTest {
 protected:
  // Loads the scene at this quest (or daily mission) index and runs the
  // start steps.
  void Load(int quest, const char* info = kFourHints, bool dailyMission = false) {
    ASSERT_TRUE(LoadScene("Hint", fmt::format(kHintScene, fmt::arg("info", info), fmt::arg("wait", kWait))));
    quests = GameObject::Find("Managers")->transform().Find("Quests")->gameObject().GetComponent<QuestManager>();
    ASSERT_NE(quests, nullptr);
    quests->currentQuest = quest;
    quests->IsInDailyMission = dailyMission;
    QuestManager::ins = quests;
    hintObject = GameObject::Find("Hint");
    hint = hintObject->GetComponent<extraInfoInsideGame>();
    animal = GameObject::Find("Animal");
    // Hidden objects are not found by name; the hint's fields reach them.
    panel = hint->infoPnl.get();
    field = hint->InfoField.get();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(field, nullptr);
    Transform* canvas = &GameObject::Find("Canvas")->transform();
    for (char which : {'A', 'B', 'C', 'D'})
      hands[which - 'A'] = &canvas->Find(std::string("Hand") + which)->gameObject();
    engine.RunFrames(1);
  }
  GameObject* Hand(char which) const { return hands[which - 'A']; }

  QuestManager* quests = nullptr;
  GameObject* hintObject = nullptr;
  extraInfoInsideGame* hint = nullptr;
  GameObject* animal = nullptr;
  GameObject* panel = nullptr;
  Text* field = nullptr;
  GameObject* hands[4] = {};
};

TEST_F(HintTest, ShownAfterTheWaitAndGoneForGoodWhenClosed) {
  Load(7);
  EXPECT_EQ(hint->Level, 2);
  engine.RunFrames(kBeforeHint);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(animal->tag(), "Player");

  engine.RunFrames(kPastHint);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_TRUE(Hand('C')->activeSelf());
  EXPECT_FALSE(Hand('A')->activeSelf());
  EXPECT_EQ(field->text, "Use the fire ball");
  EXPECT_EQ(animal->tag(), "Untagged") << "the animal is out of play while the hint is up";

  hint->CloseInfo();
  EXPECT_EQ(animal->tag(), "Player");
  EXPECT_FALSE(hintObject->activeSelf());
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(Hand('C')->activeSelf());
  EXPECT_EQ(field->text, "");
  // Remembered by position in the list (entry 2), not by the quest index.
  EXPECT_EQ(Stores::Progress().GetInt("info2", 0), 1);
  EXPECT_FALSE(Stores::Progress().HasKey("info7"));

  // The same quest played again: the hint is not offered.
  Load(7);
  EXPECT_FALSE(hintObject->activeSelf());
  engine.RunFrames(kBeforeHint + kPastHint);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(Hand('C')->activeSelf());
  EXPECT_EQ(animal->tag(), "Player");

  // Another quest's hint still is.
  Load(3);
  EXPECT_TRUE(hintObject->activeSelf());
  engine.RunFrames(kBeforeHint + kPastHint);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(field->text, "Drink at the lake");
}

// A flag stored under the quest's index does not hide that quest's hint; the
// flag at the hint's position in the list does.
TEST_F(HintTest, TheStoredFlagIsThePositionNotTheQuest) {
  SavedProgress::SetInfo(7, 1);  // as if a quest-indexed flag had been written
  Load(7);
  EXPECT_TRUE(hintObject->activeSelf()) << "info7 names hint position 7, which this list does not have";
  engine.RunFrames(kBeforeHint + kPastHint);
  EXPECT_TRUE(panel->activeSelf());

  SavedProgress::SetInfo(1, 1);  // position 1 is quest 5's hint
  Load(5);
  EXPECT_FALSE(hintObject->activeSelf());
}

TEST_F(HintTest, OnlyTheFirstOfTwoHintsForOneQuestIsUsed) {
  Load(4, R"([
    {"levelNo": 1, "instruction": "Eat", "Hand": "Canvas/HandA"},
    {"levelNo": 4, "instruction": "First for four", "Hand": "Canvas/HandB"},
    {"levelNo": 4, "instruction": "Second for four", "Hand": "Canvas/HandC"}])");
  EXPECT_EQ(hint->Level, 1);
  engine.RunFrames(kBeforeHint + kPastHint);
  EXPECT_EQ(field->text, "First for four");
  EXPECT_TRUE(Hand('B')->activeSelf());
  EXPECT_FALSE(Hand('C')->activeSelf());
  hint->CloseInfo();
  EXPECT_EQ(SavedProgress::GetInfo(1), 1);
  EXPECT_EQ(SavedProgress::GetInfo(2), 0);

  // Closed once, neither entry comes back for that quest.
  Load(4, R"([
    {"levelNo": 1, "instruction": "Eat", "Hand": "Canvas/HandA"},
    {"levelNo": 4, "instruction": "First for four", "Hand": "Canvas/HandB"},
    {"levelNo": 4, "instruction": "Second for four", "Hand": "Canvas/HandC"}])");
  EXPECT_FALSE(hintObject->activeSelf());
}

TEST_F(HintTest, AQuestWithoutAHintShowsNothing) {
  Load(6);
  engine.RunFrames(kBeforeHint + kPastHint);
  EXPECT_TRUE(hintObject->activeSelf()) << "no hint: the component just stays idle";
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(field->text, "");
  EXPECT_EQ(animal->tag(), "Player");
}

TEST_F(HintTest, InDailyMissionModeTheMissionIndexPicksTheHint) {
  Load(1, R"([{"levelNo": 1, "instruction": "Daily: find the herd", "Hand": "Canvas/HandA"}])", true);
  engine.RunFrames(kBeforeHint + kPastHint);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(field->text, "Daily: find the herd");
  EXPECT_EQ(animal->tag(), "Untagged");
}

TEST_F(HintTest, BuiltWithFourEmptyHintsAndATenSecondWait) {
  GameObject* go = GameObject::Create("Bare");
  go->SetActive(false);
  auto* bare = go->AddComponent<extraInfoInsideGame>();
  EXPECT_EQ(bare->Info.size(), 4u);
  EXPECT_FLOAT_EQ(bare->waitTime, 10.0f);
  EXPECT_EQ(bare->Level, 0);
}

}  // namespace
}  // namespace wildkin
