/*
 * Checks that calling the clan or the pet switches the waiting objects on, disables the matching
 * button and plays the "Transform" state, and that a call with nobody to bring out leaves button
 * and animator as they were. The calls go in by three routes: the quest controller, GamePlay
 * directly, and SendMessage by method name. Companions and pets are hung on the quest controller
 * after the scene is built and before the call.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/player/game_play_scene.h"

namespace wildkin::gameplay_test {
namespace {

using CallsTest = GamePlayTest;

// Story 0 is the one the scene plays (ForPlayer is 0), so its companion list is the one the call
// has to read.
std::vector<GameObject*> AddClan(GamePlayScene& s, int members) {
  std::vector<GameObject*> clan;
  for (int i = 0; i < members; ++i) {
    GameObject* go = GameObject::Create("Wolf" + std::to_string(i));
    // Created inactive, so activeSelf() can turn true later only through the call under test.
    go->SetActive(false);
    s.quest->MainStory[0].Player.Companions.push_back(go);
    clan.push_back(go);
  }
  return clan;
}

TEST_F(CallsTest, CallingTheClanBringsOutEveryMember) {
  GamePlayScene s = BuildGamePlayScene(engine);
  std::vector<GameObject*> clan = AddClan(s, 3);
  s.quest->MainStory[0].Player.Companions.push_back(nullptr);  // an unset slot is skipped

  s.quest->CallyourClan();  // the clan button; unlocked from quest 0
  for (GameObject* member : clan) EXPECT_TRUE(member->activeSelf()) << member->name();
  EXPECT_FALSE(s.clanBtn->interactable);
  EXPECT_TRUE(s.anim->IsInState("Transform"));
}

TEST_F(CallsTest, AnAnimalWithoutAClanCallsNobody) {
  GamePlayScene s = BuildGamePlayScene(engine);
  s.gp->CallYourClan();
  EXPECT_TRUE(s.clanBtn->interactable);
  EXPECT_FALSE(s.anim->IsInState("Transform"));
}

TEST_F(CallsTest, CallingThePetBringsItOut) {
  GamePlayScene s = BuildGamePlayScene(engine);
  GameObject* pet = GameObject::Create("Pup");
  pet->SetActive(false);
  s.quest->Pet = pet;

  s.quest->CallyourPet();
  EXPECT_TRUE(pet->activeSelf());
  EXPECT_FALSE(s.petBtn->interactable);
  EXPECT_TRUE(s.anim->IsInState("Transform"));
}

TEST_F(CallsTest, WithoutAPetNothingHappens) {
  GamePlayScene s = BuildGamePlayScene(engine);
  s.gp->CallYourPet();
  EXPECT_TRUE(s.petBtn->interactable);
  EXPECT_FALSE(s.anim->IsInState("Transform"));
}

TEST_F(CallsTest, CallsWorkThroughTheMethodTable) {
  GamePlayScene s = BuildGamePlayScene(engine);
  GameObject* pet = GameObject::Create("Pup");
  pet->SetActive(false);
  s.quest->Pet = pet;
  std::vector<GameObject*> clan = AddClan(s, 1);

  s.animal->SendMessage("CallYourPet");
  s.animal->SendMessage("CallYourClan");
  EXPECT_TRUE(pet->activeSelf());
  EXPECT_TRUE(clan[0]->activeSelf());
}

}  // namespace
}  // namespace wildkin::gameplay_test
