#pragma once
// The game scene's quest controller: picks the animal and its quest (or the
// daily mission), places and dresses the animal, counts the objectives, runs
// completion, failure, revive, pause and the reward videos, and relays the
// on-screen buttons to the player's components. Every game component of the
// scene reports to the one published in `ins`.

#include <string>
#include <string_view>
#include <vector>

#include "game/saved_progress.h"
#include "platform/engine/component.h"
#include "platform/engine/engine_owned.h"
#include "platform/engine/event.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "story/story_records.h"

namespace wildkin {

class StatusC;
struct Button;
struct Image;
struct MinimapController;
struct Text;

class QuestManager : public Component {
 public:
  // Test mode: the wake-up step writes these as the chosen animal, its level
  // and its quest index, and the tutorial gates are skipped.
  bool Test = false;
  int ForPlayer = 0;
  int ForTestLevel = 0;
  int ForTestQuest = 0;

  // Content. The member named like its record type hides the type inside the
  // class, so the type is written qualified here.
  std::vector<Quests> MainStory;
  std::vector<wildkin::DailyMission> DailyMission;
  std::vector<std::string> BasicInstructions;
  std::vector<cutSceneManager> CutScenes;

  // Scene references.
  Ref<GameObject> Clans;
  Ref<GameObject> infobtn;
  Ref<Text> InsMessage;
  Ref<GameObject> mapPnl;
  Ref<GameObject> CareSystem;
  Ref<GameObject> careCanvas;
  Ref<GameObject> LevelMsg;
  Ref<GameObject> InstructionPanel;
  Ref<GameObject> QuestBtn;
  Ref<GameObject> SuccessPanel;
  Ref<GameObject> QuestEndPanel;
  Ref<GameObject> FailurePanel;
  Ref<GameObject> RevivePanel;
  Ref<GameObject> YouDiedPnl;
  Ref<GameObject> pausePanel;
  Ref<GameObject> GameBtns;
  Ref<GameObject> TargetPnl;  // first child carries the target-name text
  Ref<GameObject> TutorialPnl;
  Ref<GameObject> Pet;
  Ref<Text> QuestDiscription;
  Ref<Text> InstructionalDiscription;
  Ref<Text> TargetText;
  Ref<Text> scoreOnSuccess;
  Ref<Text> scoreOnFail;
  Ref<Text> ScoreOnDead;
  Ref<Text> CountDownText;
  Ref<Text> CurrentScore;
  Ref<Button> pauseBtn;
  Ref<Image> PlayerIcon;
  Ref<Button> DblRwrd;
  Ref<Button> ClanBtn;  // first child: the unlock message
  Ref<Button> PetBtn;   // first child: the unlock message
  Ref<Button> CareBtn;
  Ref<Button> FireBallAttackBtn;
  Ref<Button> EnergyBallAttackBtn;
  std::vector<Ref<Text>> AttacksLeft;
  Ref<GameObject> AtkWatchVideoPnl;
  Ref<MinimapController> mapScript;
  Ref<GameObject> EatablePlants;
  Ref<GameObject> dialogPnl;
  std::vector<Ref<Text>> dialogueText;

  // Run time.
  Ref<GameObject> MainCam;   // the chosen animal's follow camera
  Ref<GameObject> OtherCam;  // intro camera: the attack controller's secondary camera
  int currentQuest = 0;      // story quest index, or daily mission index
  int enemyDead = 0;
  int checkPoints = 0;
  int EatCount = 0;
  // Out of play when the animal was taken out, and to come back with it.
  bool withFriends = false;
  bool withMate = false;
  bool withKid = false;
  bool withPet = false;
  bool isCompleted = false;
  bool Failed = false;
  int currentScore = 0;
  bool OkPressed = false;
  bool pauseTime = true;
  float TimeLeft = 30.0f;
  int cutSceneNo = 0;
  int sky = 0;
  bool skybox = true;
  int textureValue = 0;
  int hatNo = 0;
  int TotalScore = 0;
  int C_Player = 0;
  bool inCutScene = false;
  int PlayerLevel = 0;
  bool GameEnd = false;
  bool expGained = false;
  bool IsInDailyMission = false;
  bool isMateLevel = false;
  int ad = 0;  // purpose of the pending rewarded video: 1 revive, 2 double reward, 3 magic attack refill
  bool reward = false;
  int reviveCost = SavedProgress::kReviveCost;  // coins a revive with coins takes (content/balance.json)

  static inline SingleInstance<QuestManager> ins;

  // Messages of the call buttons while their unlock is not reached.
  static constexpr const char* kClanLockedMessage = "Unlocks after you Build your Clan.";
  static constexpr const char* kPetLockedMessage = "Unlocks when you get a Pet.";

  // Lifecycle.
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  // Start-up and progress.
  void StartUpChecks();
  void loadQuest();
  void ReadyPlayer();
  void StartGame();
  void TagPlayer(bool val);
  void CheckQuestProgress();

  // Completion, failure and saving.
  Routine levelUp(float x);
  void QuestCompleted();
  void checkForQuest();
  void QuestFail();
  void saveData();
  void NextQuest();
  void RetryQuest();
  void GotoHome();
  void ResetGame();

  // Interruptions and rewards.
  void Pause();
  void Resume();
  void WatchVideoForReviveAndReward(int val);
  void videoWatched();
  void RevivePlayer(bool useCash);
  void DoubleReward();
  void EatAnAnimal();
  void DrinkWater();
  void MagicAttack(int id);
  void CallyourClan();
  void CallyourPet();
  void OpenCloseCare(bool val);
  void RaceLost();
  void GainExp(int exp);
  // Hides `info` after `sec` seconds of game time. Start it on any component:
  // it stops with that component's routines.
  static Routine TextInfo(Ref<GameObject> info, float sec);
  Routine CutSceneController(int i);
  // Plays cut scene i and makes it the one SkipCutScene closes.
  void PlayCutScene(int i);
  void SkipCutScene();

  // The kill target rule: whether an enemy of this object name counts toward
  // the running quest's kills (story: only while PlayerLevel is the quest's
  // SetAfterLevel). CountKill adds it to enemyDead when it does.
  bool MatchesKillTarget(std::string_view enemyName) const;
  void CountKill(const std::string& enemyName);

  // What the animal achieved, reported by the components that see it: the
  // quest controller owns the counts, the score and the level it compares
  // against, and nothing else writes them.
  void CountCheckPoint();
  void CountMeal();
  void AddScore(int points);
  void MateFound();  // the running quest becomes a mate level
  void SetPlayerLevel(int level);
  // A level-up starts the next level's counts from zero.
  void ResetObjectives();
  // The animal's level-up sequence has ended: the quest completes when the
  // level-up came from completing it (levelUp's experience), else the next
  // quest's level gate is checked.
  void LevelUpEnded();

  // The running records, or null when the animal or quest index has none
  // (story end, or an index the content does not cover).
  Quests* CurrentStory();
  const Quests* CurrentStory() const;
  PlayerInfo* CurrentPlayerInfo();
  const PlayerLife* CurrentStoryQuest() const;
  const wildkin::DailyMission* CurrentMission() const;
  // The chosen animal's `Player` object, or null.
  GameObject* PlayerObject() const;
  // Entries of the chosen animal's story (0 without one).
  int StoryLength() const;
  // The chosen animal's status component once the quest is loaded, or null.
  StatusC* PlayerStat() const;

  template <class V>
  void Reflect(V& v) {
    v("Test", Test);
    v("ForPlayer", ForPlayer);
    v("ForTestLevel", ForTestLevel);
    v("ForTestQuest", ForTestQuest);
    v("MainStory", MainStory);
    v("DailyMission", DailyMission);
    v("BasicInstructions", BasicInstructions);
    v("CutScenes", CutScenes);
    v("Clans", Clans);
    v("infobtn", infobtn);
    v("InsMessage", InsMessage);
    v("mapPnl", mapPnl);
    v("CareSystem", CareSystem);
    v("careCanvas", careCanvas);
    v("LevelMsg", LevelMsg);
    v("InstructionPanel", InstructionPanel);
    v("QuestBtn", QuestBtn);
    v("SuccessPanel", SuccessPanel);
    v("QuestEndPanel", QuestEndPanel);
    v("FailurePanel", FailurePanel);
    v("RevivePanel", RevivePanel);
    v("YouDiedPnl", YouDiedPnl);
    v("pausePanel", pausePanel);
    v("GameBtns", GameBtns);
    v("TargetPnl", TargetPnl);
    v("TutorialPnl", TutorialPnl);
    v("Pet", Pet);
    v("QuestDiscription", QuestDiscription);
    v("InstructionalDiscription", InstructionalDiscription);
    v("TargetText", TargetText);
    v("scoreOnSuccess", scoreOnSuccess);
    v("scoreOnFail", scoreOnFail);
    v("ScoreOnDead", ScoreOnDead);
    v("CountDownText", CountDownText);
    v("CurrentScore", CurrentScore);
    v("pauseBtn", pauseBtn);
    v("PlayerIcon", PlayerIcon);
    v("DblRwrd", DblRwrd);
    v("ClanBtn", ClanBtn);
    v("PetBtn", PetBtn);
    v("CareBtn", CareBtn);
    v("FireBallAttackBtn", FireBallAttackBtn);
    v("EnergyBallAttackBtn", EnergyBallAttackBtn);
    v("AttacksLeft", AttacksLeft);
    v("AtkWatchVideoPnl", AtkWatchVideoPnl);
    v("mapScript", mapScript);
    v("EatablePlants", EatablePlants);
    v("dialogPnl", dialogPnl);
    v("dialogueText", dialogueText);
    // Run-time state, for scenario checks and the inspector.
    v("MainCam", MainCam);
    v("OtherCam", OtherCam);
    v("currentQuest", currentQuest);
    v("enemyDead", enemyDead);
    v("checkPoints", checkPoints);
    v("EatCount", EatCount);
    v("withFriends", withFriends);
    v("withMate", withMate);
    v("withKid", withKid);
    v("withPet", withPet);
    v("isCompleted", isCompleted);
    v("Failed", Failed);
    v("currentScore", currentScore);
    v("OkPressed", OkPressed);
    v("pauseTime", pauseTime);
    v("TimeLeft", TimeLeft);
    v("cutSceneNo", cutSceneNo);
    v("sky", sky);
    v("skybox", skybox);
    v("textureValue", textureValue);
    v("hatNo", hatNo);
    v("TotalScore", TotalScore);
    v("C_Player", C_Player);
    v("inCutScene", inCutScene);
    v("PlayerLevel", PlayerLevel);
    v("GameEnd", GameEnd);
    v("expGained", expGained);
    v("IsInDailyMission", IsInDailyMission);
    v("isMateLevel", isMateLevel);
    v("ad", ad);
    v("reward", reward);
    v("reviveCost", reviveCost);
  }

  static void Methods(MethodTable& m) {
    m.Add("StartUpChecks", &QuestManager::StartUpChecks)
        .Add("loadQuest", &QuestManager::loadQuest)
        .Add("ReadyPlayer", &QuestManager::ReadyPlayer)
        .Add("StartGame", &QuestManager::StartGame)
        .Add("TagPlayer", &QuestManager::TagPlayer)
        .Add("CheckQuestProgress", &QuestManager::CheckQuestProgress)
        .Add("levelUp", &QuestManager::StartLevelUp)
        .Add("QuestCompleted", &QuestManager::QuestCompleted)
        .Add("checkForQuest", &QuestManager::checkForQuest)
        .Add("QuestFail", &QuestManager::QuestFail)
        .Add("saveData", &QuestManager::saveData)
        .Add("NextQuest", &QuestManager::NextQuest)
        .Add("RetryQuest", &QuestManager::RetryQuest)
        .Add("GotoHome", &QuestManager::GotoHome)
        .Add("ResetGame", &QuestManager::ResetGame)
        .Add("Pause", &QuestManager::Pause)
        .Add("Resume", &QuestManager::Resume)
        .Add("WatchVideoForReviveAndReward", &QuestManager::WatchVideoForReviveAndReward)
        .Add("videoWatched", &QuestManager::videoWatched)
        .Add("RevivePlayer", &QuestManager::RevivePlayer)
        .Add("DoubleReward", &QuestManager::DoubleReward)
        .Add("EatAnAnimal", &QuestManager::EatAnAnimal)
        .Add("DrinkWater", &QuestManager::DrinkWater)
        .Add("MagicAttack", &QuestManager::MagicAttack)
        .Add("CallyourClan", &QuestManager::CallyourClan)
        .Add("CallyourPet", &QuestManager::CallyourPet)
        .Add("OpenCloseCare", &QuestManager::OpenCloseCare)
        .Add("RaceLost", &QuestManager::RaceLost)
        .Add("GainExp", &QuestManager::GainExp)
        .Add("CountKill", &QuestManager::CountKill)
        .Add("PlayCutScene", &QuestManager::PlayCutScene)
        .Add("SkipCutScene", &QuestManager::SkipCutScene);
  }

 private:
  // levelUp as a started routine, for messages, buttons and scenarios.
  void StartLevelUp(float x);
  // The stored index at wake-up, made safe against the content.
  void ChooseAnimalAndQuest();
  void PlaceAtQuestStart(GameObject& player);
  std::string BasicInstruction() const;
  void ShowUnlockMessage(Button* btn, const char* message);

  Ref<StatusC> status;
  Connection rewardConnection_;
};

}  // namespace wildkin
