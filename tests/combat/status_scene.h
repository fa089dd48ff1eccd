/*
 * Tests call BuildStatusScene to get a whole scene in one step: saved progress is written first,
 * then the animal, the canvas and the quest controller are created and linked between BeginBuild
 * and EndBuild. The options choose between a story quest in test mode and a daily mission. The
 * returned StatusScene points into that scene, so a test can act on it and read the results back.
 * AddEnemy is called separately, once for each enemy a test wants.
 */
#pragma once
// A small game scene for the status rule tests: a quest controller in test
// mode with a one-quest story, the player animal with the game's status
// component, the status bars, the level message and, on request, enemies.

#include <gtest/gtest.h>

#include <string>

#include "combat/game_status_c.h"
#include "game/saved_progress.h"
#include "platform/engine/engine_all.h"
#include "platform/kit/character_motor.h"
#include "platform/physics/character_controller.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "player/health_bar_canvas_c.h"
#include "player/player_status.h"
#include "story/quest_manager.h"
#include "tests/support/game_test.h"

namespace wildkin::test {

// The animal number serves as characterId, ForPlayer, the mission's withPlayer and the index of
// the story, so it must be zero or more. Both target names are filled in whichever mode is chosen.
struct StatusSceneOptions {
  int animal = 1;
  int playerLevel = 1;  // stored level, and so the controller's PlayerLevel
  int setAfterLevel = 1;
  std::string target = "Deer";
  bool dailyMission = false;
  std::string missionTarget = "Deer";
};

// Plain pointers to objects of the built scene. The struct frees none of them, so they must not be
// used after that scene is gone.
struct StatusScene {
  QuestManager* quest = nullptr;
  GameObject* animal = nullptr;
  GameStatusC* stat = nullptr;
  HealthBarCanvasC* bars = nullptr;
  Image* hpBar = nullptr;
  Text* hpText = nullptr;
  Image* expBar = nullptr;
  Text* expText = nullptr;
  Text* currentScore = nullptr;
  GameObject* levelMsg = nullptr;
  GameObject* revivePanel = nullptr;
  GameObject* failurePanel = nullptr;
  Button* pauseBtn = nullptr;
};

inline StatusScene BuildStatusScene(Engine& engine, const StatusSceneOptions& o = {}) {
  SavedProgress::SetTutorial(1);
  if (o.dailyMission) {
    SavedProgress::SetDMProgress(SavedProgress::kDailyPlaying);
    SavedProgress::SetCurrentDM(0);
  }
  StatusScene s;
  engine.BeginBuild();
  s.animal = GameObject::Create("Wolf");
  s.animal->SetTag("Player");
  s.animal->SetActive(false);  // the controller activates the chosen animal
  s.stat = s.animal->AddComponent<GameStatusC>();
  s.stat->characterId = o.animal;

  auto* canvas = GameObject::Create("Canvas");
  s.hpBar = GameObject::Create("HpBar", &canvas->transform())->AddComponent<Image>();
  s.hpBar->type = Image::Type::Filled;
  s.hpText = GameObject::Create("HpText", &canvas->transform())->AddComponent<Text>();
  s.expBar = GameObject::Create("ExpBar", &canvas->transform())->AddComponent<Image>();
  s.expBar->type = Image::Type::Filled;
  s.expText = GameObject::Create("ExpText", &canvas->transform())->AddComponent<Text>();
  s.currentScore = GameObject::Create("Score", &canvas->transform())->AddComponent<Text>();
  s.bars = canvas->AddComponent<HealthBarCanvasC>();
  s.bars->hpBar = s.hpBar;
  s.bars->hpText = s.hpText;
  s.bars->expBar = s.expBar;
  s.bars->expText = s.expText;
  s.bars->player = s.animal;
  s.levelMsg = GameObject::Create("LevelMsg", &canvas->transform());
  s.levelMsg->SetActive(false);
  s.revivePanel = GameObject::Create("RevivePanel", &canvas->transform());
  s.revivePanel->SetActive(false);
  s.failurePanel = GameObject::Create("FailurePanel", &canvas->transform());
  s.failurePanel->SetActive(false);
  s.pauseBtn = GameObject::Create("Pause", &canvas->transform())->AddComponent<Button>();

  auto* holder = GameObject::Create("QuestManager");
  s.quest = holder->AddComponent<QuestManager>();
  // Test mode is off for a daily mission, so player and level are also stored in the saved
  // progress below, beside the mission state written at the top.
  s.quest->Test = !o.dailyMission;
  s.quest->ForPlayer = o.animal;
  s.quest->ForTestLevel = o.playerLevel;
  s.quest->ForTestQuest = 0;
  if (o.dailyMission) {
    SavedProgress::SetPlayer(o.animal);
    SavedProgress::SetLevel(o.animal, o.playerLevel);
  }
  // The story list is indexed by animal: animal 1 gives a size of 2, with entry 0 left at its
  // defaults. The reference taken next stays valid because the list is not resized again here.
  s.quest->MainStory.resize(static_cast<size_t>(o.animal) + 1);
  Quests& story = s.quest->MainStory[static_cast<size_t>(o.animal)];
  story.Player.Player = s.animal;
  // The last entry marks the story's end, so the quest under test is not it.
  story.Story.resize(2);
  story.Story[0].SetAfterLevel = o.setAfterLevel;
  story.Story[0].TargetName = o.target;
  story.Story[0].EnemyKillInLevel = 100;  // never completes by itself
  // The single mission sits at index 0, the number SetCurrentDM stored above.
  s.quest->DailyMission.resize(1);
  s.quest->DailyMission[0].withPlayer = o.animal;
  s.quest->DailyMission[0].TargetName = o.missionTarget;
  s.quest->DailyMission[0].EnemyKillInLevel = 100;
  s.quest->LevelMsg = s.levelMsg;
  s.quest->RevivePanel = s.revivePanel;
  s.quest->FailurePanel = s.failurePanel;
  s.quest->pauseBtn = s.pauseBtn;
  s.quest->CurrentScore = s.currentScore;
  engine.EndBuild();
  return s;
}

// An enemy with what every character that can die carries.
inline GameStatusC* AddEnemy(const std::string& name, int maxHealth = 40) {
  auto* go = GameObject::Create(name);
  go->SetTag("Enemy");
  go->AddComponent<CharacterController>();
  go->AddComponent<CharacterMotor>();
  auto* stat = go->AddComponent<GameStatusC>();
  // Both values are set so that the enemy starts at full health, 40 of 40 by default.
  stat->maxHealth = maxHealth;
  stat->health = maxHealth;
  return stat;
}

class StatusTest : public GameTest {};

}  // namespace wildkin::test
