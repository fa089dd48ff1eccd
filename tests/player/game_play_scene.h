#pragma once
// A small game scene for the player interaction tests: a quest controller in
// test mode with one animal and a story of three quests, the animal carrying
// GamePlay, its status, animator, motor and meters, the game screen's camera,
// panels and action buttons, and helpers to bring food, water, swim volumes
// and checkpoints into the animal's reach.

#include <gtest/gtest.h>

#include <string>

#include "behaviours/destroy_object_c.h"
#include "platform/anim/animator.h"
#include "platform/content/component_registry.h"
#include "platform/engine/engine_all.h"
#include "platform/kit/character_motor.h"
#include "platform/kit/status_c.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/sdk/minimap_marker.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "player/follow_player.h"
#include "player/game_play.h"
#include "player/player_status.h"
#include "story/quest_manager.h"
#include "tests/support/game_test.h"

namespace wildkin::gameplay_test {

constexpr float kFrame = 1.0f / 60.0f;
// The animal stands here; things "in reach" are moved onto it, things out of
// reach far away.
constexpr glm::vec3 kAnimalAt{0.0f, 0.0f, 0.0f};
constexpr glm::vec3 kFarAway{500.0f, 0.0f, 500.0f};

struct SceneOptions {
  bool isVeg = false;
  // Targets of the quest played (index 0); high enough by default that
  // nothing a test does completes it.
  int kills = 50;
  int eats = 50;
  int checkPoints = 50;
  int setAfterLevel = 1;
};

struct GamePlayScene {
  QuestManager* quest = nullptr;
  GameObject* questObject = nullptr;  // the content of quest 0

  GameObject* animal = nullptr;
  GamePlay* gp = nullptr;
  StatusC* stat = nullptr;
  Animator* anim = nullptr;
  CharacterMotor* motor = nullptr;
  PlayerStatus* meters = nullptr;
  GameObject* swimEffect = nullptr;
  GameObject* findParticles = nullptr;
  GameObject* heartEffect = nullptr;
  GameObject* foodInMouth = nullptr;

  GameObject* mainCam = nullptr;
  GameObject* otherCam = nullptr;
  GameObject* gameBtns = nullptr;
  GameObject* mapPnl = nullptr;
  GameObject* successPanel = nullptr;
  GameObject* instructionPanel = nullptr;
  GameObject* eatBtn = nullptr;
  Button* eatButton = nullptr;
  Image* eatFill = nullptr;
  GameObject* drinkBtn = nullptr;
  Button* drinkButton = nullptr;
  Image* drinkFill = nullptr;
  Button* clanBtn = nullptr;
  Button* petBtn = nullptr;
};

inline GameObject* Child(const char* name, GameObject& parent, bool active = true) {
  auto* go = GameObject::Create(name, &parent.transform());
  go->SetActive(active);
  return go;
}

// An action button whose first child carries the progress fill.
inline GameObject* ActionButton(const char* name, GameObject& canvas, Button*& button, Image*& fill) {
  GameObject* go = Child(name, canvas, false);
  button = go->AddComponent<Button>();
  fill = Child("Fill", *go)->AddComponent<Image>();
  fill->type = Image::Type::Filled;
  fill->SetFillAmount(0.0f);
  return go;
}

// Builds the scene in one batch (the quest controller's wake-up loads quest
// 0 and activates the animal), runs the start steps, and starts the quest, so
// the animal is in play as after the player accepted the instruction panel.
inline GamePlayScene BuildGamePlayScene(Engine& engine, const SceneOptions& options = {}) {
  GamePlayScene s;
  engine.BeginBuild();

  GameObject* canvas = GameObject::Create("Canvas");
  s.gameBtns = Child("GameBtns", *canvas);
  s.mapPnl = Child("MapPnl", *canvas);
  s.successPanel = Child("SuccessPanel", *canvas, false);
  s.instructionPanel = Child("InstructionPanel", *canvas, false);
  GameObject* revivePanel = Child("RevivePanel", *canvas, false);
  GameObject* failurePanel = Child("FailurePanel", *canvas, false);
  s.eatBtn = ActionButton("EatBtn", *canvas, s.eatButton, s.eatFill);
  s.drinkBtn = ActionButton("DrinkBtn", *canvas, s.drinkButton, s.drinkFill);
  s.clanBtn = Child("ClanBtn", *s.gameBtns)->AddComponent<Button>();
  s.petBtn = Child("PetBtn", *s.gameBtns)->AddComponent<Button>();

  s.mainCam = GameObject::Create("MainCamera");
  s.otherCam = GameObject::Create("IntroCamera");
  s.otherCam->SetActive(false);

  s.animal = GameObject::Create("Wolf");
  s.animal->SetActive(false);
  s.animal->transform().SetPosition(kAnimalAt);
  auto* reach = s.animal->AddComponent<SphereCollider>();
  reach->isTrigger = true;
  reach->radius = 1.0f;
  s.stat = s.animal->AddComponent<StatusC>();
  s.stat->maxHealth = 100;
  s.stat->health = 100;
  s.stat->maxMana = 100;
  s.stat->mana = 100.0f;
  s.stat->maxExp = 100000;  // no level-up from a meal
  s.anim = s.animal->AddComponent<Animator>();
  s.anim->AddState("Idle", 1.0f);
  s.anim->AddState("Transform", 1.0f, false);
  s.motor = s.animal->AddComponent<CharacterMotor>();
  s.motor->SetEnabled(false);  // holds its values without moving the animal
  s.meters = s.animal->AddComponent<PlayerStatus>();
  s.meters->SetEnabled(false);  // meters hold still, so their changes read exactly
  s.meters->CurrentEatStatus = 10.0f;
  s.meters->CurrentDrinkStatus = 10.0f;
  s.swimEffect = Child("SwimEffect", *s.animal, false);
  s.findParticles = Child("FindParticles", *s.animal, false);
  s.heartEffect = Child("HeartEffect", *s.animal, false);
  s.foodInMouth = Child("FoodInMouth", *s.animal, false);

  s.gp = s.animal->AddComponent<GamePlay>();
  s.gp->mainModel = s.animal;
  s.gp->EatBtn = s.eatBtn;
  s.gp->DrinkBtn = s.drinkBtn;
  s.gp->swimEffect = s.swimEffect;
  s.gp->FindParticles = s.findParticles;
  s.gp->heartEffect = s.heartEffect;
  s.gp->FoodInMouth = s.foodInMouth;
  s.gp->ChangeAnim = "Transform";
  s.gp->isVeg = options.isVeg;

  s.questObject = GameObject::Create("Quest0");
  s.questObject->SetActive(false);
  GameObject* holder = GameObject::Create("QuestManager");
  s.quest = holder->AddComponent<QuestManager>();
  s.quest->Test = true;
  s.quest->ForPlayer = 0;
  s.quest->ForTestLevel = 1;
  s.quest->ForTestQuest = 0;
  s.quest->mapPnl = s.mapPnl;
  s.quest->GameBtns = s.gameBtns;
  s.quest->SuccessPanel = s.successPanel;
  s.quest->InstructionPanel = s.instructionPanel;
  s.quest->RevivePanel = revivePanel;
  s.quest->FailurePanel = failurePanel;
  s.quest->ClanBtn = s.clanBtn;
  s.quest->PetBtn = s.petBtn;
  s.quest->MainStory.resize(1);
  Quests& story = s.quest->MainStory[0];
  story.isveg = options.isVeg;
  story.Player.Player = s.animal;
  story.Player.MainCam = s.mainCam;
  story.Story.resize(3);
  for (int i = 0; i < 3; ++i) {
    PlayerLife& life = story.Story[static_cast<size_t>(i)];
    life.SetAfterLevel = options.setAfterLevel + i;
    life.EnemyKillInLevel = options.kills;
    life.EatsInLevel = options.eats;
    life.CheckPointsInLevel = options.checkPoints;
    life.Quest = i == 0 ? s.questObject : GameObject::Create("Quest" + std::to_string(i));
  }
  engine.EndBuild();

  engine.RunFrames(1);
  // The intro camera is the attack controller's, which this scene lacks.
  s.quest->OtherCam = s.otherCam;
  s.quest->StartGame();
  engine.RunFrames(1);
  return s;
}

// A carcass: tagged "DeathBody", a box trigger and a body held still until
// it is eaten; optionally with a timed destruction.
inline GameObject* AddCarcass(const char* name, bool underGravity = false, bool withTimer = false) {
  GameObject* go = GameObject::Create(name);
  go->SetTag("DeathBody");
  go->transform().SetPosition(kFarAway);
  go->AddComponent<BoxCollider>()->isTrigger = true;
  auto* body = go->AddComponent<Rigidbody>();
  body->isKinematic = !underGravity;
  body->useGravity = underGravity;
  if (withTimer) go->AddComponent<DestroyObjectC>()->duration = 20.0f;
  return go;
}

// A plant: tagged "Eatable", a box trigger and three children (leaves 1
// and 2 go when the animal bites).
inline GameObject* AddPlant(const char* name) {
  GameObject* go = GameObject::Create(name);
  go->SetTag("Eatable");
  go->transform().SetPosition(kFarAway);
  go->AddComponent<BoxCollider>()->isTrigger = true;
  for (const char* part : {"Stem", "Leaf1", "Leaf2"}) Child(part, *go);
  return go;
}

inline GameObject* AddVolume(const char* name, const char* tag) {
  GameObject* go = GameObject::Create(name);
  go->SetTag(tag);
  go->transform().SetPosition(kFarAway);
  auto* box = go->AddComponent<BoxCollider>();
  box->isTrigger = true;
  box->size = glm::vec3(4.0f);
  return go;
}

// Moves the thing and lets the next physics step report the contact.
inline void MoveTo(Engine& engine, GameObject* go, glm::vec3 at) {
  go->transform().SetPosition(at);
  engine.RunFrames(2);
}
inline void BringInReach(Engine& engine, GameObject* go) { MoveTo(engine, go, kAnimalAt); }
inline void TakeAway(Engine& engine, GameObject* go) { MoveTo(engine, go, kFarAway); }

inline int FramesFor(float seconds) { return static_cast<int>(seconds * 60.0f + 0.5f); }
inline void RunSeconds(Engine& engine, float seconds) { engine.RunFrames(FramesFor(seconds)); }

class GamePlayTest : public test::GameTest {};

}  // namespace wildkin::gameplay_test
