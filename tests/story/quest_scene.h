/*
 * Turns a QuestSceneOptions value into a wired scene and returns a QuestScene with pointers into
 * it. BuildQuestScene makes the panels, then the animal and its company, then one content object
 * for each quest or mission, and last points the controller's fields at them, all between
 * BeginBuild and EndBuild. QuestTest adds stages on top: Build also runs the first frame, and Play
 * accepts the quest as well, so a test chooses how far the scene has run before it takes over.
 * Stored progress has to be written before the build, because the controller loads its quest from
 * it while waking.
 */
#pragma once
// A small game scene for the quest controller tests: one animal (with its
// status component, camera, mate, kid, clan and pet on request), a story of
// quests whose content objects mark the start poses, daily missions, and the
// panels, texts and buttons the controller drives.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/saved_progress.h"
#include "platform/engine/engine_all.h"
#include "platform/kit/status_c.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "player/game_play.h"
#include "player/player_status.h"
#include "story/quest_manager.h"
#include "tests/support/game_test.h"
#include "tests/support/scene_parts.h"

namespace wildkin::test {

// One quest level as a test states it.
struct QuestEntry {
  // Has to equal the animal's stored level for the objective to show and for kills to count. The 1
  // fits a fresh game, so a default entry is open at once.
  int setAfterLevel = 1;
  // In a story quest, 0 leaves that kind of target out. An entry with all three at 0 completes on
  // the first progress check.
  int kills = 0;
  int eats = 0;
  int checkPoints = 0;
  std::string target = "Deer";
  std::string objective = "Hunt the deer";
};

struct QuestSceneOptions {
  // Three default quests make 0 to 2 the valid quest indices and 3 the first one past the story.
  std::vector<QuestEntry> story{QuestEntry{}, QuestEntry{}, QuestEntry{}};
  std::vector<QuestEntry> missions{};  // daily missions (kills and checkpoints only)
  // Index of the animal that plays the daily missions. The same story is also put in that slot of
  // MainStory, so the index has one to load.
  int missionAnimal = 0;
  // The mate joins once the quest index is strictly greater than this: with 0 it joins from quest
  // 1, and it takes -1 to let it join at quest 0.
  int activeMateAfter = 0;
  int unlockClan = 0;
  int unlockPet = 0;
  bool withMate = false;
  bool withKid = false;
  int companions = 0;
  bool withPet = false;
  // Turn this off to read StatusC values the controller wrote at wake-up, since with meters Build
  // loads the stored statistics over them.
  bool withMeters = true;
  bool withGamePlay = true;
  bool isveg = false;
  // Last touches on the controller before the scene wakes up.
  std::function<void(QuestManager&)> configure;
};

// Plain pointers that free nothing. The mate, kid, pet, meters and gamePlay stay null, and
// companions stays empty, unless the matching option asks for them.
struct QuestScene {
  QuestManager* quest = nullptr;
  GameObject* animal = nullptr;
  StatusC* stat = nullptr;
  PlayerStatus* meters = nullptr;
  GamePlay* gamePlay = nullptr;
  GameObject* mainCam = nullptr;
  GameObject* mate = nullptr;
  GameObject* kid = nullptr;
  GameObject* pet = nullptr;
  std::vector<GameObject*> companions;
  // Same order as the story options, so questObjects[i] marks the start pose of quest i;
  // missionObjects pairs with the missions in the same way.
  std::vector<GameObject*> questObjects;
  std::vector<GameObject*> missionObjects;

  GameObject* mapPnl = nullptr;
  GameObject* gameBtns = nullptr;
  GameObject* targetPnl = nullptr;
  // The controller gets no pointer to this text; it can only be reached as a child of targetPnl.
  Text* targetTitle = nullptr;
  Text* targetText = nullptr;
  Text* currentScore = nullptr;
  GameObject* instructionPanel = nullptr;
  Text* instruction = nullptr;
  Text* insMessage = nullptr;
  GameObject* successPanel = nullptr;
  GameObject* questEndPanel = nullptr;
  GameObject* failurePanel = nullptr;
  GameObject* revivePanel = nullptr;
  GameObject* youDied = nullptr;
  GameObject* pausePanel = nullptr;
  GameObject* tutorialPnl = nullptr;
  GameObject* eatablePlants = nullptr;
  GameObject* careSystem = nullptr;
  Button* pauseBtn = nullptr;
  Button* dblRwrd = nullptr;
  Button* clanBtn = nullptr;
  Button* petBtn = nullptr;
  Text* scoreOnSuccess = nullptr;
  Text* scoreOnFail = nullptr;
};

// A button whose first child is its (hidden) message.
inline Button* AddMessageButton(const char* name, Transform* parent) {
  auto* btn = GameObject::Create(name, parent)->AddComponent<Button>();
  auto* note = Hidden("Message", &btn->transform());
  note->AddComponent<Text>();
  return btn;
}

// Copies a test's entry field by field into the type the controller reads. The content object
// doubles as the start pose, so its position must be set before the scene wakes up.
inline PlayerLife MakeLife(const QuestEntry& q, GameObject* content) {
  PlayerLife life;
  life.SetAfterLevel = q.setAfterLevel;
  life.Quest = content;
  life.QuestObjective = q.objective;
  life.TargetName = q.target;
  life.EnemyKillInLevel = q.kills;
  life.EatsInLevel = q.eats;
  life.CheckPointsInLevel = q.checkPoints;
  return life;
}

// Built in one batch so every wake-up sees every object; the controller's
// wake-up loads the quest at once, its start step runs in the first frame.
inline QuestScene BuildQuestScene(Engine& engine, const QuestSceneOptions& o = {}) {
  QuestScene s;
  engine.BeginBuild();

  auto* canvas = GameObject::Create("Canvas");
  s.mapPnl = GameObject::Create("MapPanel", &canvas->transform());
  auto* controls = GameObject::Create("Controls", &canvas->transform());
  s.gameBtns = GameObject::Create("GameBtns", &controls->transform());
  s.targetPnl = Hidden("TargetPanel", &canvas->transform());
  s.targetTitle = AddText("Title", &s.targetPnl->transform());
  s.targetText = AddText("TargetText", &s.targetPnl->transform());
  s.currentScore = AddText("CurrentScore", &canvas->transform());
  s.instructionPanel = Hidden("InstructionPanel", &canvas->transform());
  s.instruction = AddText("Instruction", &s.instructionPanel->transform());
  s.insMessage = AddText("InsMessage", &canvas->transform());
  s.successPanel = Hidden("SuccessPanel", &canvas->transform());
  s.scoreOnSuccess = AddText("Score", &s.successPanel->transform());
  s.dblRwrd = GameObject::Create("DoubleReward", &s.successPanel->transform())->AddComponent<Button>();
  s.questEndPanel = Hidden("QuestEndPanel", &canvas->transform());
  s.failurePanel = Hidden("FailurePanel", &canvas->transform());
  s.scoreOnFail = AddText("Score", &s.failurePanel->transform());
  s.revivePanel = Hidden("RevivePanel", &canvas->transform());
  s.youDied = GameObject::Create("YouDied", &canvas->transform());
  s.pausePanel = Hidden("PausePanel", &canvas->transform());
  s.tutorialPnl = Hidden("TutorialPanel", &canvas->transform());
  s.pauseBtn = GameObject::Create("Pause", &canvas->transform())->AddComponent<Button>();
  // Both message buttons hang under GameBtns, so they cannot be seen until accepting the quest
  // opens that group.
  s.clanBtn = AddMessageButton("ClanBtn", &s.gameBtns->transform());
  s.petBtn = AddMessageButton("PetBtn", &s.gameBtns->transform());
  s.eatablePlants = Hidden("Plants");
  s.careSystem = Hidden("CareSystem");

  // Starts hidden, so an active animal in a test means the controller loaded a quest; with a
  // pending tutorial it stays hidden.
  s.animal = Hidden("Wolf");
  s.stat = s.animal->AddComponent<StatusC>();
  if (o.withMeters) {
    s.meters = s.animal->AddComponent<PlayerStatus>();
    s.meters->EatStatusBar = GameObject::Create("EatBar", &canvas->transform())->AddComponent<Image>();
    s.meters->DrinkStatusBar = GameObject::Create("DrinkBar", &canvas->transform())->AddComponent<Image>();
  }
  if (o.withGamePlay) s.gamePlay = s.animal->AddComponent<GamePlay>();
  s.mainCam = GameObject::Create("WolfCam");
  if (o.withMate) s.mate = Hidden("Mate");
  if (o.withKid) s.kid = Hidden("Kid");
  if (o.withPet) s.pet = Hidden("Pet");
  for (int i = 0; i < o.companions; ++i) s.companions.push_back(Hidden(("Clan" + std::to_string(i)).c_str()));

  Quests story;
  story.isveg = o.isveg;
  story.ActiveMateAfter = o.activeMateAfter;
  story.UnlockClan_Level = o.unlockClan;
  story.UnlockPet_Level = o.unlockPet;
  story.Player.Player = s.animal;
  story.Player.MainCam = s.mainCam;
  story.Player.Mate = s.mate;
  story.Player.Kid = s.kid;
  for (auto* c : s.companions) story.Player.Companions.emplace_back(c);
  for (size_t i = 0; i < o.story.size(); ++i) {
    auto* content = Hidden(("Quest" + std::to_string(i)).c_str());
    // Each content object gets its own spot, so the animal's position tells which entry was
    // loaded: quest 0 is at (10, 0, 5), quest 1 at (20, 0, 5), while missions run the other way
    // from (-10, 0, 0).
    content->transform().SetPosition(glm::vec3(10.0f * static_cast<float>(i + 1), 0.0f, 5.0f));
    s.questObjects.push_back(content);
    story.Story.push_back(MakeLife(o.story[i], content));
  }

  auto* holder = GameObject::Create("QuestManager");
  s.quest = holder->AddComponent<QuestManager>();
  QuestManager& q = *s.quest;
  // Slot 0 exists even for a zero or negative missionAnimal. With 2 the list has three slots: 0
  // and 2 get the story and 1 stays empty.
  q.MainStory.resize(static_cast<size_t>(std::max(o.missionAnimal, 0)) + 1);
  q.MainStory[0] = story;
  // A second copy of the story over the same animal and content objects. A configure callback that
  // changes the text or targets in slot 0 leaves this slot as it was.
  if (o.missionAnimal > 0) q.MainStory[static_cast<size_t>(o.missionAnimal)] = story;
  for (size_t i = 0; i < o.missions.size(); ++i) {
    auto* content = Hidden(("Mission" + std::to_string(i)).c_str());
    content->transform().SetPosition(glm::vec3(-10.0f * static_cast<float>(i + 1), 0.0f, 0.0f));
    s.missionObjects.push_back(content);
    DailyMission m;
    m.Mission = content;
    m.withPlayer = o.missionAnimal;
    m.Objective = o.missions[i].objective;
    m.TargetName = o.missions[i].target;
    m.EnemyKillInLevel = o.missions[i].kills;
    m.CheckPointsInLevel = o.missions[i].checkPoints;
    m.MissionReward = 500;
    q.DailyMission.push_back(m);
  }
  // A single entry keeps the text predictable when no objective applies, whichever entry the
  // controller picks.
  q.BasicInstructions = {"Explore the forest"};
  q.mapPnl = s.mapPnl;
  q.GameBtns = s.gameBtns;
  q.TargetPnl = s.targetPnl;
  q.TargetText = s.targetText;
  q.CurrentScore = s.currentScore;
  q.InstructionPanel = s.instructionPanel;
  q.InstructionalDiscription = s.instruction;
  q.InsMessage = s.insMessage;
  q.SuccessPanel = s.successPanel;
  q.QuestEndPanel = s.questEndPanel;
  q.FailurePanel = s.failurePanel;
  q.RevivePanel = s.revivePanel;
  q.YouDiedPnl = s.youDied;
  q.pausePanel = s.pausePanel;
  q.TutorialPnl = s.tutorialPnl;
  q.pauseBtn = s.pauseBtn;
  q.DblRwrd = s.dblRwrd;
  q.ClanBtn = s.clanBtn;
  q.PetBtn = s.petBtn;
  q.scoreOnSuccess = s.scoreOnSuccess;
  q.scoreOnFail = s.scoreOnFail;
  q.EatablePlants = s.eatablePlants;
  q.CareSystem = s.careSystem;
  q.Pet = s.pet;
  // Runs after all the wiring, so it can replace any field set above, and before the wake-up, so
  // the quest load already sees the change.
  if (o.configure) o.configure(q);

  // The wake-up happens here and loads the quest. Fields set on the controller after this come too
  // late for that load.
  engine.EndBuild();
  return s;
}

// The game test base, with the tutorial done in the store.
class QuestTest : public GameTest {
 protected:
  // A test that needs the tutorial pending sets it back to 0 in its own body, before it builds the
  // scene.
  void SetUp() override {
    GameTest::SetUp();
    SavedProgress::SetTutorial(1);
  }

  // Builds the scene and runs its first frame (the start steps), then loads
  // the stored statistics as the status bars do when they start.
  QuestScene Build(const QuestSceneOptions& o = {}) {
    QuestScene s = BuildQuestScene(engine, o);
    engine.RunFrames(1);
    if (s.meters) s.meters->setStatus(false);
    return s;
  }
  // Accepts the quest and plays a frame.
  QuestScene Play(const QuestSceneOptions& o = {}) {
    QuestScene s = Build(o);
    s.quest->StartGame();
    engine.RunFrames(1);
    return s;
  }
  // Game seconds at the headless runner's 1/60 s frames.
  void Seconds(float s) { engine.RunFrames(static_cast<int>(s * 60.0f + 0.5f)); }
};

}  // namespace wildkin::test
