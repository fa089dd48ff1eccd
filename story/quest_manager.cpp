#include "story/quest_manager.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "ads/rewarded_ads.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_listener.h"
#include "platform/content/component_calls.h"
#include "platform/content/component_registry.h"
#include "platform/content/field_access.h"
#include "platform/engine/engine_all.h"
#include "platform/kit/status_c.h"
#include "platform/sdk/minimap_controller.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "player/game_play.h"
#include "player/player_status.h"
#include "services/fb_analytics.h"
#include "story/saved_progress.h"

namespace wildkin {

WILDKIN_REGISTER_COMPONENT(QuestManager);

namespace {

constexpr std::string_view kMainMenuScene = "MainMenu";

// Components of parts of the game built later are reached by their
// registered names; a scene without them simply skips these steps.
constexpr std::string_view kAttackController = "AttackTriggerC";
constexpr std::string_view kCompanionAi = "AIfriendC";
constexpr std::string_view kEnemyAi = "AIsetC";
constexpr std::string_view kFollower = "FollowPlayer";

constexpr int kReviveCashPercent = 70;
constexpr int kReviveVideoPercent = 40;
constexpr int kStoryEndBonus = 1000;
constexpr float kMateLevelWait = 5.0f;
constexpr float kCompletionWait = 0.5f;
constexpr float kCameraSwitchWait = 1.5f;
constexpr float kUnlockMessageSeconds = 1.5f;
constexpr float kTypingStep = 0.05f;
constexpr float kAfterLineWait = 2.0f;
constexpr int kCareQuestA = 5;
constexpr int kCareQuestB = 15;

void SetActive(const Ref<GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

bool IsShown(const Ref<GameObject>& go) { return go && go->activeSelf(); }

void SetText(const Ref<Text>& t, std::string value) {
  if (t) t->text = std::move(value);
}

Component* ComponentNamed(GameObject* go, std::string_view typeName) {
  if (!go) return nullptr;
  for (Component* c : go->components())
    if (c->type().name == typeName) return c;
  return nullptr;
}

bool CallOn(GameObject* go, std::string_view typeName, std::string_view method, const MethodArg& arg = {}) {
  Component* c = ComponentNamed(go, typeName);
  if (!c) return false;
  const auto* entry = c->type().methods.Find(method);
  if (!entry) return false;
  entry->invoke(*c, arg);
  return true;
}

void SetFieldOn(GameObject* go, std::string_view typeName, const std::string& field, const nlohmann::json& value) {
  Component* c = ComponentNamed(go, typeName);
  if (!c) return;
  std::string error;
  if (!FieldAccess::Set(*c, field, value, error))
    Log::Warningf("QuestManager: cannot set {}.{} on '{}': {}", typeName, field, go->name(), error);
}

// The object a reference field of a component names, or null.
class ReferenceReader final : public FieldVisitor {
 public:
  explicit ReferenceReader(std::string_view field) : field_(field) {}
  GameObject* found = nullptr;

  void Int(const char*, int&) override {}
  void Float(const char*, float&) override {}
  void Bool(const char*, bool&) override {}
  void String(const char*, std::string&) override {}
  void Floats(const char*, float*, int) override {}
  void Enum(const char*, int&, std::span<const EnumName>) override {}
  void Reference(const char* name, ReferenceField& ref) override {
    if (field_ == name) found = ref.get();
  }
  void Asset(const char*, AssetField&) override {}
  void List(const char*, ListField&) override {}
  void Record(const char*, RecordField&) override {}

 private:
  std::string_view field_;
};

GameObject* ReferenceOn(GameObject* go, std::string_view typeName, std::string_view field) {
  Component* c = ComponentNamed(go, typeName);
  if (!c) return nullptr;
  const auto* entry = ComponentRegistry::Of(*c);
  if (!entry || !entry->reflect) return nullptr;
  ReferenceReader reader(field);
  entry->reflect(*c, reader);
  return reader.found;
}

void SetFreeze(const Ref<GameObject>& go, std::string_view typeName, bool on) {
  if (go) SetFieldOn(go.get(), typeName, "freeze", on);
}

// Length of the UTF-8 sequence that starts with this byte.
size_t Utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 1;
}

void HideActionButtons(GamePlay& gp) {
  SetActive(gp.EatBtn, false);
  SetActive(gp.DrinkBtn, false);
}

GamePlay* Interaction(GameObject* player) {
  if (GamePlay::ins) return GamePlay::ins.get();
  return player ? player->GetComponentInChildren<GamePlay>(true) : nullptr;
}

void ReloadActiveScene() { SceneManager::LoadScene(SceneManager::GetActiveScene().name); }

}  // namespace

// ---- Records -------------------------------------------------------------

Quests* QuestManager::CurrentStory() {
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
  if (IsInDailyMission || !story) return nullptr;
  if (currentQuest < 0 || currentQuest >= static_cast<int>(story->Story.size())) return nullptr;
  return &story->Story[static_cast<size_t>(currentQuest)];
}

const wildkin::DailyMission* QuestManager::CurrentMission() const {
  if (!IsInDailyMission || currentQuest < 0 || currentQuest >= static_cast<int>(DailyMission.size())) return nullptr;
  return &DailyMission[static_cast<size_t>(currentQuest)];
}

GameObject* QuestManager::PlayerObject() const {
  const Quests* story = CurrentStory();
  return story ? story->Player.Player.get() : nullptr;
}

StatusC* QuestManager::PlayerStat() const { return status.get(); }

int QuestManager::StoryLength() const {
  const Quests* story = CurrentStory();
  return story ? static_cast<int>(story->Story.size()) : 0;
}

bool QuestManager::MatchesKillTarget(std::string_view enemyName) const {
  std::string_view target;
  std::string_view bigCats;
  if (const auto* mission = CurrentMission()) {
    target = mission->TargetName;
    bigCats = "Big";
  } else if (const PlayerLife* quest = CurrentStoryQuest(); quest && quest->SetAfterLevel == PlayerLevel) {
    target = quest->TargetName;
    bigCats = "BigCat";
  } else {
    return false;
  }
  const auto has = [](std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; };
  if (has(enemyName, target)) return true;
  if (has(target, bigCats)) return has(enemyName, "Cougar") || has(enemyName, "Jaguar") || has(enemyName, "Leopard");
  return has(target, "Hunt") || has(target, "Kill");
}

void QuestManager::CountKill(const std::string& enemyName) {
  if (MatchesKillTarget(enemyName)) enemyDead += 1;
}

// ---- Start-up ------------------------------------------------------------

void QuestManager::Awake() {
  ins = this;
  SetActive(mapPnl, true);
  if (Test) {
    SavedProgress::SetPlayer(ForPlayer);
    C_Player = ForPlayer;
    SavedProgress::SetLevel(C_Player, ForTestLevel);
    SavedProgress::SetQuest(C_Player, ForTestQuest);
    SavedProgress::SetExp(C_Player, 0);
  }
  ChooseAnimalAndQuest();
  AudioListener::volume = 1.0f;
  PlayerLevel = SavedProgress::GetLevel(C_Player);
  enemyDead = 0;
  EatCount = 0;
  currentScore = 0;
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
  if (!CurrentStory() && !MainStory.empty()) fallBackToFirstAnimal("saved");
  SetActive(QuestEndPanel, false);
  currentQuest = SavedProgress::GetQuest(C_Player);
  const int length = StoryLength();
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
  SetActive(mapPnl, false);
  if (const Quests* story = CurrentStory(); story && PlayerIcon) PlayerIcon->sprite = story->Icon;
}

void QuestManager::OnEnable() {
  rewardConnection_ = RewardedAds::onRewardedVideoAdCompletedEvent.Subscribe([this] { videoWatched(); });
}

void QuestManager::OnDisable() { rewardConnection_.Reset(); }

void QuestManager::StartUpChecks() {
  SetActive(TargetPnl, false);
  if (Test || SavedProgress::GetTutorial() == 1) {
    loadQuest();
    return;
  }
  SetActive(TutorialPnl, true);
  SetActive(infobtn, false);
}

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

void QuestManager::loadQuest() {
  SetActive(QuestBtn, false);
  currentScore = 0;
  Time::timeScale = 1.0f;

  PlayerInfo* info = CurrentPlayerInfo();
  GameObject* player = PlayerObject();
  if (!info || !player) {
    Log::Errorf("QuestManager: animal {} has no Player object; the quest cannot be loaded", C_Player);
    return;
  }
  MainCam = info->MainCam;
  OtherCam = ReferenceOn(player, kAttackController, "OtherCam");
  SetActive(MainCam, false);
  SetActive(OtherCam, true);

  player->SetActive(true);
  status = player->GetComponent<StatusC>();
  TagPlayer(false);

  if (IsInDailyMission) {
    if (const auto* mission = CurrentMission(); mission && status) {
      status->health = mission->PlayerMaxLife;
      status->maxHealth = mission->PlayerMaxLife;
    }
  } else {
    if (const PlayerLife* quest = CurrentStoryQuest()) SetActive(quest->Quest, false);
    if (Clans && !Clans->activeSelf()) Clans->SetActive(true);
  }
  PlaceAtQuestStart(*player);

  SetActive(GameBtns, false);
  if (status) status->addAtk += PlayerLevel;
  ReadyPlayer();

  if (InstructionPanel) {
    InstructionPanel->SetActive(true);
    std::string instruction;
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
  isCompleted = false;
}

std::string QuestManager::BasicInstruction() const {
  if (BasicInstructions.empty()) return {};
  return BasicInstructions[static_cast<size_t>(Random::Range(0, static_cast<int>(BasicInstructions.size())))];
}

void QuestManager::ReadyPlayer() {
  textureValue = SavedProgress::GetPTex(C_Player);
  hatNo = SavedProgress::GetPHat(C_Player);
  PlayerInfo* info = CurrentPlayerInfo();
  if (!info) return;

  if (!info->Hats.empty()) {
    if (hatNo >= 0 && hatNo < static_cast<int>(info->Hats.size()))
      SetActive(info->Hats[static_cast<size_t>(hatNo)], true);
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
  if (status) status->addAtk += textureValue;
}

void QuestManager::StartGame() {
  SetActive(InstructionPanel, false);
  const Quests* story = CurrentStory();
  if (story && story->isveg && EatablePlants) EatablePlants->SetActive(true);

  if (IsInDailyMission) {
    if (const auto* mission = CurrentMission()) {
      SetActive(mission->Mission, true);
      if (mission->EnemyKillInLevel > 0 || mission->CheckPointsInLevel >= 1) {
        SetActive(TargetPnl, true);
        CheckQuestProgress();
      }
    }
  } else if (!GameEnd) {
    if (const PlayerLife* quest = CurrentStoryQuest(); quest && PlayerLevel >= quest->SetAfterLevel) {
      SetActive(quest->Quest, true);
      if (quest->EnemyKillInLevel > 0 || quest->CheckPointsInLevel > 0 || quest->EatsInLevel >= 1) {
        SetActive(TargetPnl, true);
        CheckQuestProgress();
      }
    }
  }

  PlayerInfo* info = CurrentPlayerInfo();
  if (!IsInDailyMission && story && info && info->Mate && currentQuest > story->ActiveMateAfter) {
    withMate = true;
    info->Mate->SetActive(true);
    if (GameObject* master = ReferenceOn(info->Mate.get(), kCompanionAi, "master"))
      info->Mate->transform().SetPosition(master->transform().position());
  }

  GameObject* player = PlayerObject();
  if (player && mapScript) mapScript->player = &player->transform();
  SetActive(OtherCam, false);
  SetActive(MainCam, true);
  SetActive(mapPnl, true);
  TagPlayer(true);
  SetActive(GameBtns, true);
  if (pauseBtn) pauseBtn->interactable = true;
  OkPressed = true;
}

void QuestManager::TagPlayer(bool val) {
  if (GamePlay* gp = GamePlay::ins.get(); gp && !gp->inAction) HideActionButtons(*gp);

  PlayerInfo* info = CurrentPlayerInfo();
  GameObject* player = PlayerObject();
  if (val) {
    if (player) player->SetTag("Player");
    if (!info) return;
    if (withFriends) {
      for (const Ref<GameObject>& member : info->Companions) {
        if (!member || member->activeSelf()) continue;
        member->SetActive(true);
        SetFreeze(member, kCompanionAi, false);
      }
    }
    if (withMate && info->Mate) {
      info->Mate->SetActive(true);
      SetFreeze(info->Mate, kCompanionAi, false);
    }
    if (withPet && Pet) {
      Pet->SetActive(true);
      SetFreeze(Pet, kCompanionAi, false);
    }
    if (info->Kid && withKid) {
      info->Kid->SetActive(true);
      SetFreeze(info->Kid, kFollower, false);
    }
    return;
  }

  if (player) player->SetTag("Untagged");
  for (GameObject* enemy : GameObject::FindGameObjectsWithTag("Enemy"))
    SetFieldOn(enemy, kEnemyAi, "followTarget", nullptr);
  if (!info) return;
  for (const Ref<GameObject>& member : info->Companions) {
    if (!member || !member->activeSelf()) continue;
    withFriends = true;
    member->SetActive(false);
  }
  if (IsShown(info->Mate)) {
    withMate = true;
    SetFreeze(info->Mate, kCompanionAi, true);
    info->Mate->SetActive(false);
  }
  if (IsShown(Pet)) {
    withPet = true;
    SetFreeze(Pet, kCompanionAi, true);
    Pet->SetActive(false);
  }
  if (IsShown(info->Kid)) {
    withKid = true;
    SetFreeze(info->Kid, kFollower, true);
    info->Kid->SetActive(false);
  }
}

void QuestManager::CheckQuestProgress() {
  SetText(CurrentScore, std::to_string(currentScore));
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

Routine QuestManager::levelUp(float x) {
  SetActive(GameBtns, false);
  SetActive(mapPnl, false);
  if (isCompleted) co_return;
  isCompleted = true;
  if (GameObject* player = PlayerObject(); player && player->activeSelf()) TagPlayer(false);

  co_await WaitForSeconds(x);
  SetActive(MainCam, false);
  SetActive(TargetPnl, false);
  SetActive(OtherCam, true);
  co_await WaitForSeconds(kCameraSwitchWait);

  if (IsInDailyMission) {
    if (const auto* mission = CurrentMission(); mission && IsShown(mission->Mission)) mission->Mission->SetActive(false);
  } else if (const PlayerLife* quest = CurrentStoryQuest(); quest && IsShown(quest->Quest)) {
    quest->Quest->SetActive(false);
  }

  if (IsInDailyMission || !status || status->exp < status->maxExp)
    QuestCompleted();
  else
    expGained = true;  // the level-up this gain causes ends in QuestCompleted
  GainExp(Random::Range(25, 90));
}

void QuestManager::QuestCompleted() {
  expGained = false;
  currentQuest += 1;

  if (!IsInDailyMission && currentQuest >= StoryLength() - 1) {
    GameEnd = true;
    SetActive(QuestEndPanel, true);
    currentScore += kStoryEndBonus;
    SavedProgress::PayScore(currentScore);
    SetText(scoreOnSuccess, std::to_string(currentScore));
    return;
  }

  if (pauseBtn) pauseBtn->interactable = false;
  SetActive(SuccessPanel, true);
  currentScore += Random::Range(100, 300);

  if (IsInDailyMission) {
    SavedProgress::SetDMProgress(SavedProgress::kDailyCompleted);
    SavedProgress::SetCurrentDM(currentQuest);
    const int done = currentQuest - 1;
    if (done >= 0 && done < static_cast<int>(DailyMission.size()))
      currentScore += DailyMission[static_cast<size_t>(done)].MissionReward;
  } else {
    SavedProgress::SetQuest(C_Player, currentQuest);
  }
  SavedProgress::PayScore(currentScore);
  SetText(scoreOnSuccess, std::to_string(currentScore));
}

void QuestManager::checkForQuest() {
  if (GamePlay* gp = Interaction(PlayerObject()); gp && IsShown(gp->C_Effect)) gp->C_Effect->SetActive(false);
  if (status) PlayerLevel = status->level;
  if (const PlayerLife* quest = CurrentStoryQuest(); quest && PlayerLevel == quest->SetAfterLevel) {
    SetActive(mapPnl, false);
    StartUpChecks();
  }
}

void QuestManager::QuestFail() {
  if (!RevivePanel) Log::Error("QuestManager: RevivePanel is not assigned; the quest fails without a revive offer");
  if (!RevivePanel || RevivePanel->activeSelf()) {
    SetActive(RevivePanel, false);
    SetActive(FailurePanel, true);
    SetText(scoreOnFail, std::to_string(currentScore));
    Failed = true;
    SavedProgress::PayScore(currentScore);
  } else {
    RevivePanel->SetActive(true);
    SetActive(FailurePanel, false);
    SetActive(YouDiedPnl, false);
    TagPlayer(false);
    SetActive(mapPnl, false);
    SetActive(GameBtns, false);
    AudioListener::volume = 0.0f;
  }
  if (FbAnalytics::f_base) FbAnalytics::f_base->LogLevelFail("Level" + std::to_string(currentQuest), currentScore);
}

void QuestManager::saveData() {
  if (!status) {
    Log::Errorf("QuestManager: animal {} has no status component; its statistics are not saved", C_Player);
    return;
  }
  SavedProgress::SetLevel(C_Player, status->level);
  SavedProgress::SetHP(C_Player, status->maxHealth);
  SavedProgress::SetMP(C_Player, status->maxMana);
  SavedProgress::SetExp(C_Player, status->exp);
  SavedProgress::SetMaxExp(C_Player, status->maxExp);
}

void QuestManager::NextQuest() {
  OkPressed = false;
  SetActive(SuccessPanel, false);
  Time::timeScale = 1.0f;
  if (IsInDailyMission) {
    SceneManager::LoadScene(kMainMenuScene);
    return;
  }
  saveData();
  ReloadActiveScene();
}

void QuestManager::RetryQuest() {
  if (!IsInDailyMission) saveData();
  ReloadActiveScene();
}

void QuestManager::GotoHome() {
  Time::timeScale = 1.0f;
  if (!IsInDailyMission) saveData();
  SetActive(FailurePanel, false);
  SetActive(SuccessPanel, false);
  SetActive(YouDiedPnl, false);
  SceneManager::LoadScene(kMainMenuScene);
}

void QuestManager::ResetGame() {
  SavedProgress::SetQuest(C_Player, 0);
  ReloadActiveScene();
}

// ---- Interruptions and rewards -------------------------------------------

void QuestManager::Pause() {
  SetActive(pausePanel, true);
  if (pauseBtn) pauseBtn->interactable = false;
  SetActive(mapPnl, false);
  SetActive(GameBtns, false);
  Time::timeScale = 0.0f;
}

void QuestManager::Resume() {
  Time::timeScale = 1.0f;
  SetActive(mapPnl, true);
  SetActive(GameBtns, true);
  if (pauseBtn) pauseBtn->interactable = true;
  SetActive(pausePanel, false);
}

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
      CallOn(PlayerObject(), kAttackController, "watchVideoReward");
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
  reward = false;
}

void QuestManager::RevivePlayer(bool useCash) {
  TotalScore = SavedProgress::GetCoins();
  int percent = kReviveVideoPercent;
  if (useCash) {
    if (!SavedProgress::PayRevive()) return;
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
  if (PlayerStatus* meters = PlayerStatus::ins.get()) {
    meters->CurrentEatStatus = static_cast<float>(meters->EatStatus);
    meters->CurrentDrinkStatus = static_cast<float>(meters->DrinkStatus);
  }

  TagPlayer(true);
  if (pauseBtn) pauseBtn->interactable = true;
  SetActive(RevivePanel, false);
  if (player)
    if (Animator* anim = player->GetComponentInChildren<Animator>()) anim->SetTrigger("Revive");
  SetActive(GameBtns, true);
  SetActive(mapPnl, true);
  AudioListener::volume = 1.0f;
}

void QuestManager::DoubleReward() {
  SavedProgress::PayScore(currentScore);
  currentScore *= 2;
  SetText(scoreOnSuccess, std::to_string(currentScore));
  if (DblRwrd) DblRwrd->gameObject().SetActive(false);
}

void QuestManager::EatAnAnimal() {
  GameObject* player = PlayerObject();
  if (GamePlay* gp = player ? player->GetComponentInChildren<GamePlay>() : nullptr) gp->StartEating(false);
}

void QuestManager::DrinkWater() {
  StopAllRoutines();
  GameObject* player = PlayerObject();
  if (GamePlay* gp = player ? player->GetComponentInChildren<GamePlay>() : nullptr) StartRoutine(gp->StartDrinking());
}

void QuestManager::MagicAttack(int id) { CallOn(PlayerObject(), kAttackController, "MagicAttack", id); }

void QuestManager::ShowUnlockMessage(Button* btn, const char* message) {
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
  if (IsShown(story->Player.Companions.front())) {
    if (ClanBtn) ClanBtn->interactable = false;
    return;
  }
  if (currentQuest >= story->UnlockClan_Level) {
    if (GamePlay* gp = Interaction(PlayerObject())) gp->CallYourClan();
    return;
  }
  ShowUnlockMessage(ClanBtn.get(), kClanLockedMessage);
}

void QuestManager::CallyourPet() {
  const Quests* story = CurrentStory();
  if (!story) return;
  if (currentQuest >= story->UnlockPet_Level) {
    if (GamePlay* gp = Interaction(PlayerObject())) gp->CallYourPet();
    return;
  }
  ShowUnlockMessage(PetBtn.get(), kPetLockedMessage);
}

void QuestManager::OpenCloseCare(bool val) {
  if (val && currentQuest != kCareQuestA && currentQuest != kCareQuestB) return;
  const bool a = !val;
  SetActive(mapPnl, a);
  if (GameObject* player = PlayerObject()) player->SetActive(a);
  if (GameBtns && GameBtns->transform().parent()) GameBtns->transform().parent()->gameObject().SetActive(a);
  SetActive(MainCam, a);
  if (GamePlay* gp = Interaction(PlayerObject())) HideActionButtons(*gp);
  SetActive(CareSystem, val);
  SetActive(careCanvas, val);
}

void QuestManager::RaceLost() {
  SetActive(FailurePanel, true);
  SetActive(mapPnl, false);
  SetActive(GameBtns, false);
  SetActive(QuestBtn, false);
  TagPlayer(false);
  pauseTime = true;
}

void QuestManager::GainExp(int exp) {
  if (!IsInDailyMission && status) status->gainEXP(exp);
}

Routine QuestManager::TextInfo(Ref<GameObject> info, float sec) {
  co_await WaitForSeconds(sec);
  if (info) info->SetActive(false);
}

Routine QuestManager::CutSceneController(int i) {
  if (i < 0 || i >= static_cast<int>(CutScenes.size())) {
    Log::Errorf("QuestManager: cut scene {} is outside the {} cut scenes", i, CutScenes.size());
    co_return;
  }
  const auto scene = static_cast<size_t>(i);
  Time::timeScale = 1.0f;
  SetActive(MainCam, false);
  SetActive(GameBtns, false);
  SetActive(dialogPnl, true);
  SetActive(CutScenes[scene].CutScene, true);

  for (size_t j = 0; j < CutScenes[scene].Dialogues.size(); ++j) {
    const std::string line = CutScenes[scene].Dialogues[j];
    const Ref<Text> field = j < dialogueText.size() ? dialogueText[j] : Ref<Text>();
    for (size_t at = 0; at < line.size() && field;) {
      const size_t n = std::min(Utf8Length(static_cast<unsigned char>(line[at])), line.size() - at);
      field->text += line.substr(at, n);
      at += n;
      co_await WaitForSeconds(kTypingStep);
    }
    co_await WaitForSeconds(kAfterLineWait);
  }
  co_await WaitForSeconds(currentQuest == 0 ? 5.0f : 2.0f);

  SetActive(CutScenes[scene].CutScene, false);
  SetActive(dialogPnl, false);
  loadQuest();
}

void QuestManager::PlayCutScene(int i) {
  cutSceneNo = i;
  StartRoutine(CutSceneController(i));
}

void QuestManager::SkipCutScene() {
  StopAllRoutines();
  if (cutSceneNo >= 0 && cutSceneNo < static_cast<int>(CutScenes.size())) {
    const cutSceneManager& scene = CutScenes[static_cast<size_t>(cutSceneNo)];
    for (size_t j = 0; j < scene.Dialogues.size() && j < dialogueText.size(); ++j) SetText(dialogueText[j], scene.Dialogues[j]);
    SetActive(scene.CutScene, false);
  } else {
    Log::Errorf("QuestManager: cut scene {} is outside the {} cut scenes", cutSceneNo, CutScenes.size());
  }
  SetActive(dialogPnl, false);
  loadQuest();
}

}  // namespace wildkin
