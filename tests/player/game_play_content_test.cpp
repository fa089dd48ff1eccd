#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/content/content_scenes.h"
#include "platform/content/field_access.h"
#include "tests/player/game_play_scene.h"

namespace wildkin::gameplay_test {
namespace {

// A herbivore scene written as content, with no quest controller: the
// editor fields load by name, the eat button is wired to GamePlay through
// its method table, and a meal works without the quest to report to.
class GamePlayContentTest : public GamePlayTest {
 protected:
  void SetUp() override {
    GamePlayTest::SetUp();
    SceneManager::AddSource(std::make_shared<ContentScenes>());
  }
  void TearDown() override {
    ContentScenes::ForgetFiles();
    GamePlayTest::TearDown();
  }
  static std::filesystem::path Fixture() {
    return std::filesystem::path(__FILE__).parent_path() / "fixtures" / "game_play_herbivore.json";
  }
};

TEST_F(GamePlayContentTest, EditorFieldsLoadAndTheEatButtonFeedsTheAnimal) {
  ASSERT_TRUE(ContentScenes::LoadFile(Fixture()));
  GameObject* deer = GameObject::Find("Deer");
  ASSERT_NE(deer, nullptr);
  auto* gp = deer->GetComponent<GamePlay>();
  ASSERT_NE(gp, nullptr);
  EXPECT_EQ(GamePlay::ins.get(), gp);
  EXPECT_TRUE(gp->isVeg);
  EXPECT_EQ(gp->ChangeAnim, "Grow");
  EXPECT_NE(gp->PopUpsPrefab, nullptr);
  EXPECT_EQ(gp->PetMaster.gameObject(), GameObject::Find("Deer/Back"));
  ASSERT_EQ(gp->PlayerBody.size(), 1u);
  EXPECT_EQ(gp->PlayerBody[0].get(), GameObject::Find("Deer/Body"));
  EXPECT_EQ(FieldAccess::Get(*gp, "heartEffect"), nlohmann::json("Deer/Hearts"));

  engine.RunFrames(2);  // start steps, then the fern (already in reach) is met
  EXPECT_EQ(gp->Anim.get(), deer->GetComponent<Animator>()) << "taken from the model";
  GameObject* eatBtn = GameObject::Find("Canvas/EatBtn");
  ASSERT_NE(eatBtn, nullptr);
  ASSERT_TRUE(eatBtn->activeSelf());
  GameObject* fern = GameObject::Find("Fern");
  EXPECT_EQ(gp->Eatable.get(), fern);

  eatBtn->GetComponent<Button>()->Click();
  EXPECT_TRUE(gp->inAction);
  EXPECT_TRUE(GameObject::Find("Deer/Mouthful")->activeSelf());
  RunSeconds(engine, 5.2f);
  EXPECT_FALSE(gp->inAction);
  EXPECT_FALSE(fern->activeSelf());
  auto* stat = deer->GetComponent<StatusC>();
  EXPECT_EQ(stat->health, 55);
  EXPECT_FLOAT_EQ(stat->mana, 15.0f);
  EXPECT_EQ(stat->exp, 0) << "experience goes through the quest controller, and there is none";
}

}  // namespace
}  // namespace wildkin::gameplay_test
