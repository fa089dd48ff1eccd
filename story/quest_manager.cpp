/*
 * Runs one quest in the game scene, from choosing the animal to paying the result. Awake reads the
 * saved choice and, once the tutorial is done, loads the quest behind an instruction panel;
 * StartGame puts the animal into play. CheckQuestProgress compares the counters with the quest's
 * targets and starts levelUp, which ends in QuestCompleted directly or through LevelUpEnded.
 * currentQuest indexes either the animal's story or the daily missions, as IsInDailyMission tells.
 * Moving on reloads the scene, so progress passes from one quest to the next through
 * SavedProgress.
 */
#include "story/quest_manager.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "game/rewarded_ads.h"
#include "game/attack_controls.h"
#include "game/chaser.h"
#include "game/companion.h"
#include "game/follower.h"
#include "game/player_interactions.h"
#include "game/player_meters.h"
#include "game/saved_progress.h"
#include "game/shown.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_listener.h"
#include "platform/content/component_calls.h"
#include "platform/content/component_registry.h"
#include "platform/engine/engine_all.h"
#include "platform/kit/status_c.h"
#include "platform/sdk/minimap_controller.h"
#include "platform/store/store_transaction.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/fb_analytics.h"

namespace wildkin {

WILDKIN_REGISTER_COMPONENT(QuestManager);

namespace {

constexpr std::string_view kMainMenuScene = "MainMenu";


// Share of the maximum health and mana that a revive heals: with a maximum of 250, cash gives 175
// and a video 100.
constexpr int kReviveCashPercent = 70;
constexpr int kReviveVideoPercent = 40;
constexpr int kStoryEndBonus = 1000;
// Wait before the camera switch in levelUp. A story quest takes this longer one, 5 s instead of
// 0.5 s, once MateFound has been called.
constexpr float kMateLevelWait = 5.0f;
constexpr float kCompletionWait = 0.5f;
constexpr float kCameraSwitchWait = 1.5f;
constexpr float kUnlockMessageSeconds = 1.5f;
constexpr float kTypingStep = 0.05f;
constexpr float kAfterLineWait = 2.0f;
// The two values of currentQuest at which OpenCloseCare opens the care screen. Indexes count from
// 0, so these are the sixth and sixteenth entries.
constexpr int kCareQuestA = 5;
constexpr int kCareQuestB = 15;

void SetText(const Ref<Text>& t, std::string value) {
  if (t) t->text = std::move(value);
}

// What the quest controller asks of the parts above it, found by type on
// their objects; an object without the part is left alone.
template <class Part>
Part* PartOf(GameObject* go) {
  return go ? go->GetComponent<Part>() : nullptr;
}

void FreezeCompanion(const Ref<GameObject>& go, bool on) {
  if (Companion* c = PartOf<Companion>(go.get())) c->SetFreeze(on);
}

void FreezeFollower(const Ref<GameObject>& go, bool on) {
  if (Follower* f = PartOf<Follower>(go.get())) f->SetFreeze(on);
}

// Length of the UTF-8 sequence that starts with this byte.
size_t Utf8Length(unsigned char lead) {
  // The leading bits give the length: 0x41 is below 0x80, so one byte; 0xC3 >> 5 is 0x6, so two;
  // 0xE2 >> 4 is 0xE, so three; 0xF0 >> 3 is 0x1E, so four.
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  // A stray continuation byte counts as one, so the typing loop in CutSceneController still moves
  // forward.
  return 1;
}

// The chosen animal's interactions, on it or below it.
PlayerInteractions* Interaction(GameObject* player) {
  return player ? player->GetComponentInChildren<PlayerInteractions>(true) : nullptr;
}

// Awake runs again after the reload, so whatever the next round needs must be in SavedProgress
// before this call.
void ReloadActiveScene() { SceneManager::LoadScene(SceneManager::GetActiveScene().name); }

}  // namespace

// ---- Records -------------------------------------------------------------

Quests* QuestManager::CurrentStory() {
  // Null for an animal index outside MainStory, and for any index while the list is empty; callers
  // have to test the result.
  if (C_Player < 0 || C_Player >= static_cast<int>(MainStory.size())) return nullptr;
  return &MainStory[static_cast<size_t>(C_Player)];
}

const Quests* QuestManager::CurrentStory() const {
  if (C_Player < 0 || C_Player >= static_cast<int>(MainStory.size())) return nullptr;
  return &MainStory[static_cast<size_t>(C_Player)];
}

PlayerInfo* QuestManager::CurrentPlayerInfo() {
  Quests* story = CurrentStory();
  return story ? &story->Player : nullptr;
}

const PlayerLife* QuestManager::CurrentStoryQuest() const {
  const Quests* story = CurrentStory();
  // Null in a daily mission, where currentQuest indexes the other list, and for an index outside
  // the story, such as 10 in a story of 10 quests.
  if (IsInDailyMission || !story) return nullptr;
  if (currentQuest < 0 || currentQuest >= static_cast<int>(story->Story.size())) return nullptr;
  return &story->Story[static_cast<size_t>(currentQuest)];
}

const wildkin::DailyMission* QuestManager::CurrentMission() const {
  // The counterpart of CurrentStoryQuest: at most one of the two is non-null, and
  // CheckQuestProgress picks its targets by that.
  if (!IsInDailyMission || currentQuest < 0 || currentQuest >= static_cast<int>(DailyMission.size())) return nullptr;
  return &DailyMission[static_cast<size_t>(currentQuest)];
}

GameObject* QuestManager::PlayerObject() const {
  const Quests* story = CurrentStory();
  return story ? story->Player.Player.get() : nullptr;
}

// Null until loadQuest has found the animal's StatusC.
StatusC* QuestManager::PlayerStat() const { return status.get(); }

int QuestManager::StoryLength() const {
  const Quests* story = CurrentStory();
  return story ? static_cast<int>(story->Story.size()) : 0;
}

// Decides by name whether a kill counts. The enemy's name may contain the target, or the target
// may be a wider one: big cats take three kinds of enemy, and "Hunt" or "Kill" without a big-cat
// word takes any.
bool QuestManager::MatchesKillTarget(std::string_view enemyName) const {
  std::string_view target;
  std::string_view bigCats;
  if (const auto* mission = CurrentMission()) {
    target = mission->TargetName;
    bigCats = "Big";
  } else if (const PlayerLife* quest = CurrentStoryQuest(); quest && quest->SetAfterLevel == PlayerLevel) {
    // Reached only at the exact level the quest is set for: with SetAfterLevel 4, a kill at level
    // 3 is not counted.
    target = quest->TargetName;
    bigCats = "BigCat";
  } else {
    return false;
  }
  const auto has = [](std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; };
  // An empty target is found in any name, so an entry without a TargetName counts every kill.
  if (has(enemyName, target)) return true;
  // Has to come before the "Hunt" and "Kill" test, which is wider: the story target "Hunt BigCat"
  // takes a Jaguar but not a Wolf.
  if (has(target, bigCats)) return has(enemyName, "Cougar") || has(enemyName, "Jaguar") || has(enemyName, "Leopard");
  return has(target, "Hunt") || has(target, "Kill");
}

void QuestManager::CountKill(const std::string& enemyName) {
  if (MatchesKillTarget(enemyName)) enemyDead += 1;
}

void QuestManager::CountCheckPoint() { checkPoints += 1; }
void QuestManager::CountMeal() { EatCount += 1; }
void QuestManager::AddScore(int points) { currentScore += points; }
void QuestManager::MateFound() { isMateLevel = true; }
void QuestManager::SetPlayerLevel(int level) { PlayerLevel = level; }

// Clears the progress counters only; currentScore is kept.
void QuestManager::ResetObjectives() {
  enemyDead = 0;
  EatCount = 0;
  checkPoints = 0;
}

// expGained tells two kinds of level-up apart. levelUp sets it for a finished quest, which is then
// completed here; a level-up in the middle of play instead checks whether a waiting quest has
// become due.
void QuestManager::LevelUpEnded() {
  if (expGained)
    QuestCompleted();
  else
    checkForQuest();
}

// ---- Start-up ------------------------------------------------------------

void QuestManager::Awake() {
  ins = this;
  SetShown(mapPnl, true);
  // Test mode writes its choices into the saved progress first, because ChooseAnimalAndQuest and
  // the level read below take them from there. The animal's real level, quest and experience are
  // overwritten.
  if (Test) {
    SavedProgress::SetPlayer(ForPlayer);
    C_Player = ForPlayer;
    SavedProgress::SetLevel(C_Player, ForTestLevel);
    SavedProgress::SetQuest(C_Player, ForTestQuest);
    SavedProgress::SetExp(C_Player, 0);
  }
  ChooseAnimalAndQuest();
  AudioListener::volume = 1.0f;
  // Needs C_Player from ChooseAnimalAndQuest and must come before StartUpChecks, since loadQuest
  // compares PlayerLevel with the quest's level.
  PlayerLevel = SavedProgress::GetLevel(C_Player);
  enemyDead = 0;
  EatCount = 0;
  currentScore = 0;
  // Off while the instructions are up; StartGame enables it.
  if (pauseBtn) pauseBtn->interactable = false;
  if (GameObject* player = PlayerObject(); player && mapScript) mapScript->player = &player->transform();
  StartUpChecks();
}

void QuestManager::ChooseAnimalAndQuest() {
  const auto fallBackToFirstAnimal = [this](const char* from) {
    Log::Errorf("QuestManager: animal index {} ({}) has no story among {}; playing animal 0", C_Player, from,
                MainStory.size());
    C_Player = 0;
  };

  // A daily mission in progress overrides the saved animal and quest: its index becomes
  // currentQuest and its withPlayer becomes the animal.
  if (SavedProgress::GetDMProgress() == SavedProgress::kDailyPlaying) {
    IsInDailyMission = true;
    currentQuest = SavedProgress::GetCurrentDM();
    if (currentQuest < 0 || currentQuest >= static_cast<int>(DailyMission.size())) {
      Log::Errorf("QuestManager: daily mission index {} is outside the {} daily missions; playing mission 0",
                  currentQuest, DailyMission.size());
      currentQuest = 0;
    }
    if (const auto* mission = CurrentMission()) C_Player = mission->withPlayer;
    if (!CurrentStory() && !MainStory.empty()) fallBackToFirstAnimal("the mission's animal");
    return;
  }

  C_Player = SavedProgress::GetPlayer();
  // The animal must be settled first, because the quest index and story length below belong to it.
  // With no stories at all there is nothing to fall back to, and the length of 0 leads to the
  // ended state.
  if (!CurrentStory() && !MainStory.empty()) fallBackToFirstAnimal("saved");
  SetShown(QuestEndPanel, false);
  currentQuest = SavedProgress::GetQuest(C_Player);
  const int length = StoryLength();
  // In a story of 10 quests, 0 to 9 are valid. A saved 10 stays 10 and a saved -1 becomes 10, both
  // with GameEnd set.
  if (currentQuest >= length || currentQuest < 0) {
    // Past the story's entries only the story end state is sound: there is
    // no quest there to load, count or complete.
    Log::Errorf("QuestManager: quest index {} of animal {} is outside its story of {} quests; the story has ended",
                currentQuest, C_Player, length);
    if (currentQuest < 0) currentQuest = length;
    GameEnd = true;
  }
}

void QuestManager::Start() {
  SetShown(mapPnl, false);
  if (const Quests* story = CurrentStory(); story && PlayerIcon) PlayerIcon->sprite = story->Icon;
}

void QuestManager::OnEnable() {
  // The handler captures this, so OnDisable has to drop the subscription; otherwise a video
  // finishing later would still call into this object.
  rewardConnection_ = RewardedAds::onRewardedVideoAdCompletedEvent.Subscribe([this] { videoWatched(); });
}

void QuestManager::OnDisable() { rewardConnection_.Reset(); }

void QuestManager::StartUpChecks() {
  SetShown(TargetPnl, false);
  // A stored tutorial value of 1 lets the quest load; otherwise the tutorial panel opens and
  // loading is left for later. checkForQuest passes through this gate too.
  if (Test || SavedProgress::GetTutorial() == 1) {
    loadQuest();
    return;
  }
  SetShown(TutorialPnl, true);
  SetShown(infobtn, false);
}

// The pose of the quest's or mission's own object marks where the animal begins. Without such an
// object the animal stays where it is.
void QuestManager::PlaceAtQuestStart(GameObject& player) {
  const GameObject* start = nullptr;
  if (IsInDailyMission) {
    if (const auto* mission = CurrentMission()) start = mission->Mission.get();
  } else if (const Quests* story = CurrentStory(); story && !story->Story.empty()) {
    // At or past the story's end the last entry's start pose is used.
    const size_t at = std::min(static_cast<size_t>(std::max(currentQuest, 0)), story->Story.size() - 1);
    start = story->Story[at].Quest.get();
  }
  if (start) player.transform().SetPositionAndRotation(start->transform().position(), start->transform().rotation());
}

// Prepares a quest without starting it: the animal is placed, dressed and kept out of play under
// the intro camera until StartGame. It also runs after a cut scene and when checkForQuest finds a
// quest due, so it first clears the score and restores the clock.
void QuestManager::loadQuest() {
  SetShown(QuestBtn, false);
  currentScore = 0;
  Time::timeScale = 1.0f;

  PlayerInfo* info = CurrentPlayerInfo();
  GameObject* player = PlayerObject();
  if (!info || !player) {
    Log::Errorf("QuestManager: animal {} has no Player object; the quest cannot be loaded", C_Player);
    return;
  }
  MainCam = info->MainCam;
  AttackControls* attacks = PartOf<AttackControls>(player);
  OtherCam = attacks ? attacks->IntroCamera() : nullptr;
  SetShown(MainCam, false);
  SetShown(OtherCam, true);

  player->SetActive(true);
  status = player->GetComponent<StatusC>();
  // Keeps enemies and helpers away while the instructions are read; StartGame reverses it.
  TagPlayer(false);

  if (IsInDailyMission) {
    if (const auto* mission = CurrentMission(); mission && status) {
      // The mission's life replaces the animal's own in StatusC. For this reason NextQuest,
      // RetryQuest and GotoHome skip saveData in a mission: it would store this value as the
      // animal's maximum health.
      status->health = mission->PlayerMaxLife;
      status->maxHealth = mission->PlayerMaxLife;
    }
  } else {
    // Hidden until StartGame has compared the player's level with the quest's.
    if (const PlayerLife* quest = CurrentStoryQuest()) SetShown(quest->Quest, false);
    if (Clans && !Clans->activeSelf()) Clans->SetActive(true);
  }
  PlaceAtQuestStart(*player);

  SetShown(GameBtns, false);
  if (status) status->addAtk += PlayerLevel;
  ReadyPlayer();

  if (InstructionPanel) {
    InstructionPanel->SetActive(true);
    std::string instruction;
    // A story objective is shown only at the quest's exact level: with SetAfterLevel 4, a level 3
    // player reads one of the basic instructions instead.
    if (IsInDailyMission) {
      if (const auto* mission = CurrentMission()) instruction = mission->Objective;
    } else if (const PlayerLife* quest = CurrentStoryQuest(); !GameEnd && quest && PlayerLevel == quest->SetAfterLevel) {
      instruction = quest->QuestObjective;
    } else {
      instruction = BasicInstruction();
    }
    SetText(InstructionalDiscription, std::move(instruction));
  }
  if (InsMessage && InstructionalDiscription) InsMessage->text = InstructionalDiscription->text;
  // Lets levelUp run again, as it completes a loaded quest only once.
  isCompleted = false;
}

std::string QuestManager::BasicInstruction() const {
  if (BasicInstructions.empty()) return {};
  return BasicInstructions[static_cast<size_t>(Random::Range(0, static_cast<int>(BasicInstructions.size())))];
}

// Puts on the saved hat and skin. An index outside its list is logged and leaves the look
// unchanged; with 5 hats, 0 to 4 are valid.
void QuestManager::ReadyPlayer() {
  textureValue = SavedProgress::GetPTex(C_Player);
  hatNo = SavedProgress::GetPHat(C_Player);
  PlayerInfo* info = CurrentPlayerInfo();
  if (!info) return;

  if (!info->Hats.empty()) {
    if (hatNo >= 0 && hatNo < static_cast<int>(info->Hats.size()))
      SetShown(info->Hats[static_cast<size_t>(hatNo)], true);
    else
      Log::Warningf("QuestManager: hat {} of animal {} is outside its {} hats", hatNo, C_Player, info->Hats.size());
  }

  if (!info->PlayerSkin.empty() && info->PlayerSkin[0]) {
    if (textureValue >= 0 && textureValue < static_cast<int>(info->P_Tex.size()))
      info->PlayerSkin[0]->material.mainTexture = info->P_Tex[static_cast<size_t>(textureValue)];
    else
      Log::Warningf("QuestManager: skin {} of animal {} is outside its {} skins", textureValue, C_Player,
                    info->P_Tex.size());
  }
  // The skin's index is also its attack bonus: skin 3 adds 3.
  if (status) status->addAtk += textureValue;
}

// Hands the loaded quest to the player: shows its objects and counters if it is due, brings out
// the mate, then swaps the cameras and puts the animal into play.
void QuestManager::StartGame() {
  SetShown(InstructionPanel, false);
  const Quests* story = CurrentStory();
  if (story && story->isveg && EatablePlants) EatablePlants->SetActive(true);

  if (IsInDailyMission) {
    if (const auto* mission = CurrentMission()) {
      SetShown(mission->Mission, true);
      // The target panel opens only for a mission with something to count. It must be shown before
      // CheckQuestProgress, which fills in the title and count only on a visible panel.
      if (mission->EnemyKillInLevel > 0 || mission->CheckPointsInLevel >= 1) {
        SetShown(TargetPnl, true);
        CheckQuestProgress();
      }
    }
  } else if (!GameEnd) {
    // A quest above the player's level stays hidden: at level 3 with SetAfterLevel 4 the player
    // roams freely until checkForQuest finds the level reached and loads the quest.
    if (const PlayerLife* quest = CurrentStoryQuest(); quest && PlayerLevel >= quest->SetAfterLevel) {
      SetShown(quest->Quest, true);
      if (quest->EnemyKillInLevel > 0 || quest->CheckPointsInLevel > 0 || quest->EatsInLevel >= 1) {
        SetShown(TargetPnl, true);
        CheckQuestProgress();
      }
    }
  }

  PlayerInfo* info = CurrentPlayerInfo();
  // The comparison is strict: an ActiveMateAfter of 4 brings the mate from quest 5 on. withMate
  // makes TagPlayer(true) below unfreeze it.
  if (!IsInDailyMission && story && info && info->Mate && currentQuest > story->ActiveMateAfter) {
    withMate = true;
    info->Mate->SetActive(true);
    Companion* mate = PartOf<Companion>(info->Mate.get());
    // The mate starts at its master's position, not where the scene left it.
    if (GameObject* master = mate ? mate->MasterObject() : nullptr)
      info->Mate->transform().SetPosition(master->transform().position());
  }

  GameObject* player = PlayerObject();
  if (player && mapScript) mapScript->player = &player->transform();
  SetShown(OtherCam, false);
  SetShown(MainCam, true);
  SetShown(mapPnl, true);
  TagPlayer(true);
  SetShown(GameBtns, true);
  if (pauseBtn) pauseBtn->interactable = true;
  OkPressed = true;
}

// Takes the animal out of play and brings it back. With false it loses the "Player" tag, enemies
// drop their targets and visible helpers are hidden, each kind remembered in its own flag; with
// true the remembered kinds return.
void QuestManager::TagPlayer(bool val) {
  if (PlayerInteractions* gp = Interaction(PlayerObject()); gp && !gp->InAction()) gp->HideActionButtons();

  PlayerInfo* info = CurrentPlayerInfo();
  GameObject* player = PlayerObject();
  if (val) {
    if (player) player->SetTag("Player");
    if (!info) return;
    // One flag stands for the whole pack: if a single companion was out, all of them are brought
    // back.
    if (withFriends) {
      for (const Ref<GameObject>& member : info->Companions) {
        if (!member || member->activeSelf()) continue;
        member->SetActive(true);
        FreezeCompanion(member, false);
      }
    }
    if (withMate && info->Mate) {
      info->Mate->SetActive(true);
      FreezeCompanion(info->Mate, false);
    }
    if (withPet && Pet) {
      Pet->SetActive(true);
      FreezeCompanion(Pet, false);
    }
    if (info->Kid && withKid) {
      info->Kid->SetActive(true);
      FreezeFollower(info->Kid, false);
    }
    return;
  }

  if (player) player->SetTag("Untagged");
  // An enemy may already hold a target, which changing the tag does not take from it, so each one
  // is told to let go.
  for (GameObject* enemy : GameObject::FindGameObjectsWithTag("Enemy"))
    if (Chaser* ai = PartOf<Chaser>(enemy)) ai->DropTarget();
  if (!info) return;
  for (const Ref<GameObject>& member : info->Companions) {
    if (!member || !member->activeSelf()) continue;
    withFriends = true;
    member->SetActive(false);
  }
  // Once hidden, the mate no longer shows that it was out, so the flag keeps that. A second call
  // with false finds nothing visible and leaves the flags as they are.
  if (IsShown(info->Mate)) {
    withMate = true;
    FreezeCompanion(info->Mate, true);
    info->Mate->SetActive(false);
  }
  if (IsShown(Pet)) {
    withPet = true;
    FreezeCompanion(Pet, true);
    Pet->SetActive(false);
  }
  if (IsShown(info->Kid)) {
    withKid = true;
    FreezeFollower(info->Kid, true);
    info->Kid->SetActive(false);
  }
}

// Writes the score and the count of the current target, then starts levelUp when every target is
// met. It has to be called after a counter changes, since the Count methods neither display nor
// compare anything.
void QuestManager::CheckQuestProgress() {
  SetText(CurrentScore, std::to_string(currentScore));
  // While the tutorial value is 0 the score is written, but no target is shown or completed.
  if (!Test && SavedProgress::GetTutorial() == 0) return;

  const PlayerLife* quest = CurrentStoryQuest();
  const wildkin::DailyMission* mission = CurrentMission();

  if (IsShown(TargetPnl) && (quest || mission)) {
    if (TargetPnl->transform().childCount() > 0) {
      if (Text* title = TargetPnl->transform().GetChild(0)->gameObject().GetComponentInChildren<Text>(true))
        title->text = quest ? quest->TargetName : mission->TargetName;
    }
    const auto show = [this](int count, int target) {
      SetText(TargetText, std::to_string(count) + " - " + std::to_string(target));
    };
    // There is room for one target, so check points come before kills and kills before meals. Two
    // of five kills reads "2 - 5".
    if (quest) {
      if (quest->CheckPointsInLevel > 0)
        show(checkPoints, quest->CheckPointsInLevel);
      else if (quest->EnemyKillInLevel > 0)
        show(enemyDead, quest->EnemyKillInLevel);
      else if (quest->EatsInLevel > 0)
        show(EatCount, quest->EatsInLevel);
    } else if (mission->CheckPointsInLevel > 0) {
      show(checkPoints, mission->CheckPointsInLevel);
    } else if (mission->EnemyKillInLevel > 0) {
      show(enemyDead, mission->EnemyKillInLevel);
    }
  }

  // Counters that reach their targets complete the quest, whether or not it
  // was started: the level gate is applied where kills are counted.
  if (quest) {
    // All three targets must be met, and a target of 0 is met from the start: with 3 kills and no
    // meals or check points asked, the third kill is enough. After a final failure nothing
    // completes.
    if (enemyDead >= quest->EnemyKillInLevel && EatCount >= quest->EatsInLevel &&
        checkPoints >= quest->CheckPointsInLevel && !Failed)
      StartRoutine(levelUp(isMateLevel ? kMateLevelWait : kCompletionWait));
  } else if (mission) {
    if (enemyDead >= mission->EnemyKillInLevel && checkPoints >= mission->CheckPointsInLevel && !Failed)
      StartRoutine(levelUp(kCompletionWait));
  }
}

// ---- Completion, failure and saving --------------------------------------

void QuestManager::StartLevelUp(float x) { StartRoutine(levelUp(x)); }

// Closes a finished quest: takes the animal out of play, waits, switches to the other camera,
// hides the quest's objects and gives the experience.
Routine QuestManager::levelUp(float x) {
  SetShown(GameBtns, false);
  SetShown(mapPnl, false);
  // CheckQuestProgress starts this on each call once the targets are met. The flag is set before
  // the first wait, so later runs end here and the reward is paid once.
  if (isCompleted) co_return;
  isCompleted = true;
  if (GameObject* player = PlayerObject(); player && player->activeSelf()) TagPlayer(false);

  co_await WaitForSeconds(x);
  SetShown(MainCam, false);
  SetShown(TargetPnl, false);
  SetShown(OtherCam, true);
  co_await WaitForSeconds(kCameraSwitchWait);

  // Done while currentQuest still names the finished entry, because QuestCompleted moves the index
  // on.
  if (IsInDailyMission) {
    if (const auto* mission = CurrentMission(); mission && IsShown(mission->Mission)) mission->Mission->SetActive(false);
  } else if (const PlayerLife* quest = CurrentStoryQuest(); quest && IsShown(quest->Quest)) {
    quest->Quest->SetActive(false);
  }

  // Completion happens here unless the experience bar is already full, in which case LevelUpEnded
  // does it. In a mission or without StatusC there is no level-up to wait for, since GainExp then
  // does nothing.
  if (IsInDailyMission || !status || status->exp < status->maxExp)
    QuestCompleted();
  else
    expGained = true;  // the level-up this gain causes ends in QuestCompleted
  GainExp(Random::Range(25, 90));
}

void QuestManager::QuestCompleted() {
  StoreTransaction save;  // the quest index and its score, together
  expGained = false;
  currentQuest += 1;

  if (!IsInDailyMission && currentQuest >= StoryLength() - 1) {
    GameEnd = true;
    SetShown(QuestEndPanel, true);
    currentScore += kStoryEndBonus;
    SavedProgress::PayScore(currentScore);
    SetText(scoreOnSuccess, std::to_string(currentScore));
    return;
  }

  if (pauseBtn) pauseBtn->interactable = false;
  SetShown(SuccessPanel, true);
  currentScore += Random::Range(100, 300);

  if (IsInDailyMission) {
    SavedProgress::SetDMProgress(SavedProgress::kDailyCompleted);
    SavedProgress::SetCurrentDM(currentQuest);
    // The index has already moved on, so the finished mission is one back: after mission 2
    // currentQuest is 3 and the reward is taken from index 2.
    const int done = currentQuest - 1;
    if (done >= 0 && done < static_cast<int>(DailyMission.size()))
      currentScore += DailyMission[static_cast<size_t>(done)].MissionReward;
  } else {
    // Stored here so that the reload in NextQuest opens the following quest.
    SavedProgress::SetQuest(C_Player, currentQuest);
  }
  SavedProgress::PayScore(currentScore);
  SetText(scoreOnSuccess, std::to_string(currentScore));
}

void QuestManager::checkForQuest() {
  if (PlayerInteractions* gp = Interaction(PlayerObject())) gp->HideLevelUpEffect();
  // PlayerLevel is a copy that the quest gates compare, so it has to be refreshed from StatusC
  // before the test below.
  if (status) PlayerLevel = status->level;
  if (const PlayerLife* quest = CurrentStoryQuest(); quest && PlayerLevel == quest->SetAfterLevel) {
    SetShown(mapPnl, false);
    StartUpChecks();
  }
}

// Works in two steps. The first call opens the revive offer; a call while the offer is still up
// makes the failure final. Without a RevivePanel the first call is already final.
void QuestManager::QuestFail() {
  if (!RevivePanel) Log::Error("QuestManager: RevivePanel is not assigned; the quest fails without a revive offer");
  if (!RevivePanel || RevivePanel->activeSelf()) {
    SetShown(RevivePanel, false);
    SetShown(FailurePanel, true);
    SetText(scoreOnFail, std::to_string(currentScore));
    // Keeps CheckQuestProgress from completing the quest after all.
    Failed = true;
    SavedProgress::PayScore(currentScore);
  } else {
    RevivePanel->SetActive(true);
    SetShown(FailurePanel, false);
    SetShown(YouDiedPnl, false);
    TagPlayer(false);
    SetShown(mapPnl, false);
    SetShown(GameBtns, false);
    // Silent during the offer; RevivePlayer or the next Awake restores the volume.
    AudioListener::volume = 0.0f;
  }
  if (FbAnalytics::f_base) FbAnalytics::f_base->LogLevelFail("Level" + std::to_string(currentQuest), currentScore);
}

void QuestManager::saveData() {
  if (!status) {
    Log::Errorf("QuestManager: animal {} has no status component; its statistics are not saved", C_Player);
    return;
  }
  // Groups the writes, so that level, experience and the maximums of one moment stay together.
  StoreTransaction save;  // one animal's statistics, together
  SavedProgress::SetLevel(C_Player, status->level);
  SavedProgress::SetHP(C_Player, status->maxHealth);
  SavedProgress::SetMP(C_Player, status->maxMana);
  SavedProgress::SetExp(C_Player, status->exp);
  SavedProgress::SetMaxExp(C_Player, status->maxExp);
}

void QuestManager::NextQuest() {
  OkPressed = false;
  SetShown(SuccessPanel, false);
  Time::timeScale = 1.0f;
  if (IsInDailyMission) {
    SceneManager::LoadScene(kMainMenuScene);
    return;
  }
  // QuestCompleted has stored the quest index; the statistics must follow before the reload,
  // because Awake reads the level back.
  saveData();
  ReloadActiveScene();
}

void QuestManager::RetryQuest() {
  if (!IsInDailyMission) saveData();
  ReloadActiveScene();
}

void QuestManager::GotoHome() {
  // Pause leaves the time scale at 0, which must not be carried into the menu.
  Time::timeScale = 1.0f;
  if (!IsInDailyMission) saveData();
  SetShown(FailurePanel, false);
  SetShown(SuccessPanel, false);
  SetShown(YouDiedPnl, false);
  SceneManager::LoadScene(kMainMenuScene);
}

void QuestManager::ResetGame() {
  // Only the story index goes back to the start; the stored level and experience are not touched.
  SavedProgress::SetQuest(C_Player, 0);
  ReloadActiveScene();
}

// ---- Interruptions and rewards -------------------------------------------

void QuestManager::Pause() {
  SetShown(pausePanel, true);
  if (pauseBtn) pauseBtn->interactable = false;
  SetShown(mapPnl, false);
  SetShown(GameBtns, false);
  // The game stands still until the scale is set back to 1, as Resume does.
  Time::timeScale = 0.0f;
}

void QuestManager::Resume() {
  Time::timeScale = 1.0f;
  SetShown(mapPnl, true);
  SetShown(GameBtns, true);
  if (pauseBtn) pauseBtn->interactable = true;
  SetShown(pausePanel, false);
}

// val chooses what videoWatched grants: 1 revives, 2 doubles the score, 3 goes to the animal's
// attacks. Choice and flag are set before the request, so they are in place when the video ends.
void QuestManager::WatchVideoForReviveAndReward(int val) {
  ad = val;
  reward = true;
  RewardedAds::Request(RewardedAds::kOnRewardPlacement);
}

void QuestManager::videoWatched() {
  // A video another screen asked for grants nothing here.
  if (!reward) return;
  switch (ad) {
    case 3:
      if (AttackControls* attacks = PartOf<AttackControls>(PlayerObject())) attacks->watchVideoReward();
      break;
    case 2:
      DoubleReward();
      break;
    case 1:
      RevivePlayer(false);
      break;
    default:
      break;
  }
  // The reward is spent; another video event grants nothing until the next request.
  reward = false;
}

void QuestManager::RevivePlayer(bool useCash) {
  StoreTransaction save;  // the revive's price with what follows it
  TotalScore = SavedProgress::GetCoins();
  int percent = kReviveVideoPercent;
  if (useCash) {
    // A refused payment returns before anything is healed or hidden, so the offer stays open.
    if (!SavedProgress::PayRevive(reviveCost)) return;
    // Read again, because the payment has changed the coins.
    TotalScore = SavedProgress::GetCoins();
    percent = kReviveCashPercent;
  }

  GameObject* player = PlayerObject();
  if (player) player->SetActive(true);
  if (status) {
    // In whole numbers, so 70 % of 100 is exactly 70.
    status->Heal(status->maxHealth * percent / 100, status->maxMana * percent / 100);
    status->dead = false;
  }
  if (PlayerMeters* meters = player ? player->GetComponentInChildren<PlayerMeters>(true) : nullptr)
    meters->RefillMeters();

  TagPlayer(true);
  if (pauseBtn) pauseBtn->interactable = true;
  SetShown(RevivePanel, false);
  if (player)
    if (Animator* anim = player->GetComponentInChildren<Animator>()) anim->SetTrigger("Revive");
  SetShown(GameBtns, true);
  SetShown(mapPnl, true);
  AudioListener::volume = 1.0f;
}

// QuestCompleted has already paid the score once, so paying the same amount again doubles it: 500
// and 500 are paid, and 1000 is shown. The payment must precede the multiplication, or 1500 would
// be paid in all.
void QuestManager::DoubleReward() {
  SavedProgress::PayScore(currentScore);
  currentScore *= 2;
  SetText(scoreOnSuccess, std::to_string(currentScore));
  if (DblRwrd) DblRwrd->gameObject().SetActive(false);
}

void QuestManager::EatAnAnimal() {
  GameObject* player = PlayerObject();
  if (PlayerInteractions* gp = player ? player->GetComponentInChildren<PlayerInteractions>() : nullptr)
    gp->StartEating(false);
}

void QuestManager::DrinkWater() {
  // Ends an earlier drinking routine, so that repeated presses do not run several at once.
  StopAllRoutines();
  GameObject* player = PlayerObject();
  if (PlayerInteractions* gp = player ? player->GetComponentInChildren<PlayerInteractions>() : nullptr)
    StartRoutine(gp->StartDrinking());
}

void QuestManager::MagicAttack(int id) {
  if (AttackControls* attacks = PartOf<AttackControls>(PlayerObject())) attacks->MagicAttack(id);
}

void QuestManager::ShowUnlockMessage(Button* btn, const char* message) {
  // The message object is the button's first child; a button without children shows nothing.
  if (!btn || btn->transform().childCount() == 0) return;
  GameObject& note = btn->transform().GetChild(0)->gameObject();
  // Not again while the last one is still up.
  if (note.activeSelf()) return;
  note.SetActive(true);
  if (Text* text = note.GetComponentInChildren<Text>(true)) text->text = message;
  StartRoutine(TextInfo(&note, kUnlockMessageSeconds));
}

void QuestManager::CallyourClan() {
  const Quests* story = CurrentStory();
  if (!story || story->Player.Companions.empty()) return;
  // The first companion stands for the whole pack: while it is visible the clan is already here,
  // so the button is switched off.
  if (IsShown(story->Player.Companions.front())) {
    if (ClanBtn) ClanBtn->interactable = false;
    return;
  }
  // With UnlockClan_Level 5, quest 4 still shows the lock message and quest 5 calls the clan.
  if (currentQuest >= story->UnlockClan_Level) {
    if (PlayerInteractions* gp = Interaction(PlayerObject())) gp->CallYourClan();
    return;
  }
  ShowUnlockMessage(ClanBtn.get(), kClanLockedMessage);
}

void QuestManager::CallyourPet() {
  const Quests* story = CurrentStory();
  if (!story) return;
  if (currentQuest >= story->UnlockPet_Level) {
    if (PlayerInteractions* gp = Interaction(PlayerObject())) gp->CallYourPet();
    return;
  }
  ShowUnlockMessage(PetBtn.get(), kPetLockedMessage);
}

void QuestManager::OpenCloseCare(bool val) {
  // Only opening is tied to the two care quests; closing works at any index, so the screen can
  // always be left.
  if (val && currentQuest != kCareQuestA && currentQuest != kCareQuestB) return;
  const bool a = !val;
  // The map, animal, buttons and main camera take the opposite state of the care screen, so one
  // call switches between the two.
  SetShown(mapPnl, a);
  if (GameObject* player = PlayerObject()) player->SetActive(a);
  if (GameBtns && GameBtns->transform().parent()) GameBtns->transform().parent()->gameObject().SetActive(a);
  SetShown(MainCam, a);
  if (PlayerInteractions* gp = Interaction(PlayerObject())) gp->HideActionButtons();
  SetShown(CareSystem, val);
  SetShown(careCanvas, val);
}

void QuestManager::RaceLost() {
  SetShown(FailurePanel, true);
  SetShown(mapPnl, false);
  SetShown(GameBtns, false);
  SetShown(QuestBtn, false);
  TagPlayer(false);
  pauseTime = true;
}

void QuestManager::GainExp(int exp) {
  // Missions give no experience, just as their statistics are not saved.
  if (!IsInDailyMission && status) status->gainEXP(exp);
}

Routine QuestManager::TextInfo(Ref<GameObject> info, float sec) {
  co_await WaitForSeconds(sec);
  // The note is tested again, since it may have gone during the wait.
  if (info) info->SetActive(false);
}

// Plays one cut scene: types each dialogue line into the text field of the same position, pauses,
// then closes the scene and loads the quest, which brings up the instruction panel.
Routine QuestManager::CutSceneController(int i) {
  if (i < 0 || i >= static_cast<int>(CutScenes.size())) {
    Log::Errorf("QuestManager: cut scene {} is outside the {} cut scenes", i, CutScenes.size());
    co_return;
  }
  const auto scene = static_cast<size_t>(i);
  Time::timeScale = 1.0f;
  SetShown(MainCam, false);
  SetShown(GameBtns, false);
  SetShown(dialogPnl, true);
  SetShown(CutScenes[scene].CutScene, true);

  for (size_t j = 0; j < CutScenes[scene].Dialogues.size(); ++j) {
    const std::string line = CutScenes[scene].Dialogues[j];
    // A line without a text field of its own is not typed and takes only the pause after it.
    const Ref<Text> field = j < dialogueText.size() ? dialogueText[j] : Ref<Text>();
    for (size_t at = 0; at < line.size() && field;) {
      // Adds a whole character at a time, because part of a UTF-8 sequence is not valid text. The
      // minimum keeps the step inside a line that ends in the middle of a sequence.
      const size_t n = std::min(Utf8Length(static_cast<unsigned char>(line[at])), line.size() - at);
      field->text += line.substr(at, n);
      at += n;
      // At 0.05 s a character, a line of 40 takes 2 s to type, and the pause after it adds another
      // 2 s.
      co_await WaitForSeconds(kTypingStep);
    }
    co_await WaitForSeconds(kAfterLineWait);
  }
  co_await WaitForSeconds(currentQuest == 0 ? 5.0f : 2.0f);

  SetShown(CutScenes[scene].CutScene, false);
  SetShown(dialogPnl, false);
  loadQuest();
}

void QuestManager::PlayCutScene(int i) {
  // Remembered for SkipCutScene, which has to close the same scene.
  cutSceneNo = i;
  StartRoutine(CutSceneController(i));
}

void QuestManager::SkipCutScene() {
  // Without this the typing routine would go on writing and later load the quest a second time.
  StopAllRoutines();
  if (cutSceneNo >= 0 && cutSceneNo < static_cast<int>(CutScenes.size())) {
    const cutSceneManager& scene = CutScenes[static_cast<size_t>(cutSceneNo)];
    // Replaces half-typed text with the full lines, as far as there are fields for them.
    for (size_t j = 0; j < scene.Dialogues.size() && j < dialogueText.size(); ++j) SetText(dialogueText[j], scene.Dialogues[j]);
    SetShown(scene.CutScene, false);
  } else {
    Log::Errorf("QuestManager: cut scene {} is outside the {} cut scenes", cutSceneNo, CutScenes.size());
  }
  SetShown(dialogPnl, false);
  loadQuest();
}

}  // namespace wildkin
