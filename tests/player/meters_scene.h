#pragma once
// A small game screen for the meter and bar tests: an animal with its status
// component and meters, the canvas with the status bars, and (on request) a
// quest controller holding the revive and failure panels.

#include <gtest/gtest.h>

#include "platform/engine/engine_all.h"
#include "platform/kit/status_c.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "player/health_bar_canvas_c.h"
#include "player/player_status.h"
#include "story/quest_manager.h"
#include "tests/support/game_test.h"

namespace wildkin::test {

struct MetersScene {
  GameObject* animal = nullptr;
  StatusC* stat = nullptr;
  PlayerStatus* meters = nullptr;
  Image* eatBar = nullptr;
  Image* drinkBar = nullptr;

  GameObject* canvas = nullptr;
  HealthBarCanvasC* bars = nullptr;
  Image* icon = nullptr;
  Image* hpBar = nullptr;
  Image* mpBar = nullptr;
  Image* expBar = nullptr;
  Text* hpText = nullptr;
  Text* mpText = nullptr;
  Text* expText = nullptr;
  Text* levelNo = nullptr;

  QuestManager* quest = nullptr;
  GameObject* revivePanel = nullptr;
  GameObject* failurePanel = nullptr;
};

inline Image* AddBarImage(const char* name, Transform* parent) {
  auto* go = GameObject::Create(name, parent);
  auto* image = go->AddComponent<Image>();
  image->type = Image::Type::Filled;
  return image;
}

inline Text* AddBarText(const char* name, Transform* parent) {
  return GameObject::Create(name, parent)->AddComponent<Text>();
}

// The quest controller sits on an inactive object: these tests need its
// panels and its failure step, not its start-up (which loads a quest).
inline void AddQuestController(MetersScene& s, int animalIndex) {
  auto* holder = GameObject::Create("QuestManager");
  holder->SetActive(false);
  s.quest = holder->AddComponent<QuestManager>();
  s.quest->C_Player = animalIndex;
  s.quest->MainStory.resize(static_cast<size_t>(animalIndex) + 1);
  s.quest->MainStory[static_cast<size_t>(animalIndex)].Player.Player = s.animal;
  s.quest->MainStory[static_cast<size_t>(animalIndex)].Story.resize(1);
  s.revivePanel = GameObject::Create("RevivePanel");
  s.revivePanel->SetActive(false);
  s.failurePanel = GameObject::Create("FailurePanel");
  s.failurePanel->SetActive(false);
  s.quest->RevivePanel = s.revivePanel;
  s.quest->FailurePanel = s.failurePanel;
  QuestManager::ins = s.quest;
}

// Builds the scene in one batch, so every wake-up sees every object; the
// start steps (and so the status load) run in the first frame.
inline MetersScene BuildMetersScene(Engine& engine, int animalIndex = 0, bool withQuest = false) {
  MetersScene s;
  engine.BeginBuild();
  s.animal = GameObject::Create("Wolf");
  s.animal->SetTag("Player");
  s.stat = s.animal->AddComponent<StatusC>();
  s.meters = s.animal->AddComponent<PlayerStatus>();
  s.meters->Player = animalIndex;

  s.canvas = GameObject::Create("Canvas");
  s.eatBar = AddBarImage("EatBar", &s.canvas->transform());
  s.drinkBar = AddBarImage("DrinkBar", &s.canvas->transform());
  s.icon = AddBarImage("PlayerIcon", &s.canvas->transform());
  s.icon->gameObject().SetActive(false);
  s.hpBar = AddBarImage("HpBar", &s.canvas->transform());
  s.mpBar = AddBarImage("MpBar", &s.canvas->transform());
  auto* expGroup = GameObject::Create("ExpGroup", &s.canvas->transform());
  expGroup->SetActive(false);
  s.expBar = AddBarImage("ExpBar", &expGroup->transform());
  s.expText = AddBarText("ExpText", &expGroup->transform());
  auto* levelGroup = GameObject::Create("LevelGroup", &s.canvas->transform());
  levelGroup->SetActive(false);
  s.levelNo = AddBarText("LevelNo", &levelGroup->transform());
  s.hpText = AddBarText("HpText", &s.canvas->transform());
  s.mpText = AddBarText("MpText", &s.canvas->transform());

  s.meters->EatStatusBar = s.eatBar;
  s.meters->DrinkStatusBar = s.drinkBar;

  s.bars = s.canvas->AddComponent<HealthBarCanvasC>();
  s.bars->playerIcon = s.icon;
  s.bars->hpBar = s.hpBar;
  s.bars->mpBar = s.mpBar;
  s.bars->expBar = s.expBar;
  s.bars->hpText = s.hpText;
  s.bars->mpText = s.mpText;
  s.bars->expText = s.expText;
  s.bars->LevelNo = s.levelNo;
  s.bars->player = s.animal;

  if (withQuest) AddQuestController(s, animalIndex);
  engine.EndBuild();
  return s;
}

class MetersTest : public GameTest {};

}  // namespace wildkin::test
