/*
 * Builds a whole game screen from a JSON document and checks that the components work together
 * after one frame. The document names components and fields as strings, and the assertions compare
 * the resulting objects with values that appear in it or that the components derive from it. One
 * frame covers the status load, the experience reward, the enemy's level bonus and the event
 * condition, so the results also depend on these happening in a workable order.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/content/content_scenes.h"
#include "player/food_script.h"
#include "player/gain_exp_c.h"
#include "player/health_bar1.h"
#include "player/health_bar_c.h"
#include "tests/player/meters_scene.h"

namespace wildkin {
namespace {

// The game screen as content writes it: every component by its registered
// name, every field by its editor name.
constexpr const char* kScene = R"({
  "objects": [
    { "name": "Wolf", "tag": "Player", "components": [
        { "type": "StatusC" },
        { "type": "PlayerStatus", "fields": {
            "Player": 1, "EatStatusBar": "Canvas/EatBar", "DrinkStatusBar": "Canvas/DrinkBar" } },
        { "type": "HealthBarC", "fields": { "barMultiply": 2.0, "maxHpBarHeigh": 90,
            "hpTextStyle": { "textColor": "#00ff00", "fontSize": 18 } } } ] },
    { "name": "Canvas", "children": [
        { "name": "EatBar", "components": [ { "type": "Image", "fields": { "type": "Filled" } } ] },
        { "name": "DrinkBar", "components": [ { "type": "Image" } ] },
        { "name": "HpBar", "components": [ { "type": "Image" } ] },
        { "name": "HpText", "components": [ { "type": "Text" } ] },
        { "name": "LevelGroup", "active": false, "children": [
            { "name": "LevelNo", "components": [ { "type": "Text" } ] } ] } ],
      "components": [
        { "type": "HealthBarCanvasC", "fields": {
            "player": "Wolf", "hpBar": "Canvas/HpBar", "hpText": "Canvas/HpText",
            "LevelNo": "Canvas/LevelGroup/LevelNo" } } ] },
    { "name": "Hyena", "components": [
        { "type": "StatusC", "fields": { "maxHealth": 40 } },
        { "type": "HealthBar1", "fields": { "MaxLevel": 2, "_healthSlider": null } } ] },
    { "name": "Kangaroo", "components": [
        { "type": "Animation" },
        { "type": "FoodScript" } ] },
    { "name": "Reward", "components": [ { "type": "GainEXPC", "fields": { "expGain": 5 } } ] },
    { "name": "Gate", "active": false },
    { "name": "Trigger", "components": [
        { "type": "GlobalConditionC", "fields": {
            "eventId": 4, "conditionValue": 0, "targetObject": "Gate", "eventAction": "Enable",
            "sendMsgTo": "", "keepUpdate": false, "checkFromStart": true, "destroyWhenPass": false } } ] }
  ]
})";

class MetersContentTest : public test::MetersTest {};

TEST_F(MetersContentTest, GameScreenLoadsFromContentAndRuns) {
  engine.BeginBuild();
  // The result is kept and asserted only after EndBuild, because a failing ASSERT returns at once
  // and would leave the build block open.
  const bool built = ContentScenes::BuildDocument("meters.json", nlohmann::json::parse(kScene));
  engine.EndBuild();
  ASSERT_TRUE(built);
  engine.RunFrames(1);

  GameObject* wolf = GameObject::Find("Wolf");
  ASSERT_NE(wolf, nullptr);
  auto* meters = wolf->GetComponent<PlayerStatus>();
  ASSERT_NE(meters, nullptr);
  EXPECT_EQ(PlayerStatus::ins.get(), meters);
  EXPECT_EQ(meters->Player, 1);
  // The bar is written as a path to an object that appears later in the document, so references
  // cannot depend on the order of the objects. The path names an object, yet the field receives
  // its Image component.
  EXPECT_EQ(meters->EatStatusBar.get(), GameObject::Find("Canvas/EatBar")->GetComponent<Image>());
  auto* stat = wolf->GetComponent<StatusC>();
  // The content sets only the Player field of the meters; the character id of the status follows
  // from it.
  EXPECT_EQ(stat->characterId, 1);
  EXPECT_EQ(stat->maxHealth, 75);
  EXPECT_EQ(stat->exp, 5) << "the reward came on top of the loaded statistics";
  EXPECT_EQ(GameObject::Find("Canvas/HpText")->GetComponent<Text>()->text, "75/75");
  // Written as inactive in the content. It is shown because it is the parent of the level text
  // given to the canvas bars.
  EXPECT_TRUE(GameObject::Find("Canvas/LevelGroup")->activeSelf());

  auto* hud = wolf->GetComponent<HealthBarC>();
  // Not set in the content but derived: 100 percent times a barMultiply of 2.
  EXPECT_FLOAT_EQ(hud->hptext, 200.0f);
  EXPECT_FLOAT_EQ(hud->maxHpBarHeigh, 90.0f);
  EXPECT_EQ(hud->hpTextStyle.textColor, Color::green);
  EXPECT_EQ(hud->hpTextStyle.fontSize, 18);

  // A MaxLevel of 2 allows only level 1, so the 40 from the content becomes 40 + 10 whatever the
  // random draw. The null slider must be accepted as well.
  EXPECT_EQ(GameObject::Find("Hyena")->GetComponent<StatusC>()->maxHealth, 50);
  EXPECT_TRUE(GameObject::Find("Kangaroo")->GetComponent<FoodScript>()->Eat);
  // The required value is 0, so counter 4 passes without having been raised, and the start check
  // enables the gate.
  EXPECT_TRUE(GameObject::Find("Gate")) << "enabled by the condition";
}

}  // namespace
}  // namespace wildkin
