#pragma once
// The story content the quest controller holds, filled in the editor: each
// animal's story of quest levels and its scene objects, the daily missions,
// the cut scenes, the in-game hints and the per-quest spawn settings. Plain
// records: they refer to scene objects but never own them.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/net/texture.h"
#include "platform/ui/mesh_renderer.h"
#include "platform/ui/sprite.h"

namespace wildkin {

// The scene objects of one animal.
struct PlayerInfo {
  Ref<GameObject> Player;                         // the animal; only the chosen one is activated
  Ref<GameObject> Mate;                           // may be absent
  Ref<GameObject> Kid;                            // may be absent
  std::vector<Ref<GameObject>> Companions;        // the clan; the first tells whether it is out
  Ref<GameObject> MainCam;                        // this animal's follow camera
  std::vector<Ref<SkinnedMeshRenderer>> PlayerSkin;  // the first one's material takes the skin
  std::vector<std::shared_ptr<Texture>> P_Tex;    // skins, by the saved skin index
  std::vector<Ref<GameObject>> Hats;              // by the saved hat index; may be empty

  template <class V>
  void Reflect(V& v) {
    v("Player", Player);
    v("Mate", Mate);
    v("Kid", Kid);
    v("Companions", Companions);
    v("MainCam", MainCam);
    v("PlayerSkin", PlayerSkin);
    v("P_Tex", P_Tex);
    v("Hats", Hats);
  }
};

// One quest level of a story.
struct PlayerLife {
  int SetAfterLevel = 0;          // the player level at which this quest is played
  Ref<GameObject> Quest;          // the quest's content; its pose is the start pose
  std::string QuestObjective;
  std::string TargetName;         // target panel title and the kill-matching key
  int EnemyKillInLevel = 0;       // 0 or less: no kill target
  int EatsInLevel = 0;            // 0 or less: no meal target
  int CheckPointsInLevel = 0;     // 0 or less: no checkpoint target

  template <class V>
  void Reflect(V& v) {
    v("SetAfterLevel", SetAfterLevel);
    v("Quest", Quest);
    v("QuestObjective", QuestObjective);
    v("TargetName", TargetName);
    v("EnemyKillInLevel", EnemyKillInLevel);
    v("EatsInLevel", EatsInLevel);
    v("CheckPointsInLevel", CheckPointsInLevel);
  }
};

// One animal's story; MainStory holds one per animal index.
struct Quests {
  std::string HeroName = "Hero";
  PlayerInfo Player;
  bool isveg = false;                   // herbivore: the eatable plants come out
  std::shared_ptr<Sprite> Icon;
  int UnlockClan_Level = 0;             // clan callable when quest index >= this
  int UnlockPet_Level = 0;              // pet callable when quest index >= this
  int ActiveMateAfter = 0;              // mate joins when quest index > this
  std::vector<PlayerLife> Story;        // play order; position = saved quest index

  template <class V>
  void Reflect(V& v) {
    v("HeroName", HeroName);
    v("Player", Player);
    v("isveg", isveg);
    v("Icon", Icon);
    v("UnlockClan_Level", UnlockClan_Level);
    v("UnlockPet_Level", UnlockPet_Level);
    v("ActiveMateAfter", ActiveMateAfter);
    v("Story", Story);
  }
};

// One daily mission, indexed by the saved "Current_DM". It has no meal target.
struct DailyMission {
  Ref<GameObject> Mission;        // the content; its pose is the start pose
  int withPlayer = 0;             // the animal index played in this mission
  int PlayerMaxLife = 250;        // health and maximum health for the mission
  std::string Objective;
  std::string TargetName;         // as PlayerLife, but "Big" selects the big cats
  int MissionReward = 0;          // coins on completion, on top of the bonus
  int EnemyKillInLevel = 0;
  int CheckPointsInLevel = 0;

  template <class V>
  void Reflect(V& v) {
    v("Mission", Mission);
    v("withPlayer", withPlayer);
    v("PlayerMaxLife", PlayerMaxLife);
    v("Objective", Objective);
    v("TargetName", TargetName);
    v("MissionReward", MissionReward);
    v("EnemyKillInLevel", EnemyKillInLevel);
    v("CheckPointsInLevel", CheckPointsInLevel);
  }
};

// One cut scene: line j of Dialogues is typed into text field j.
struct cutSceneManager {
  int UseForPlayer = 0;
  int UseInLevel = 0;
  std::vector<std::string> Dialogues;
  Ref<GameObject> CutScene;       // active while it plays

  template <class V>
  void Reflect(V& v) {
    v("UseForPlayer", UseForPlayer);
    v("UseInLevel", UseInLevel);
    v("Dialogues", Dialogues);
    v("CutScene", CutScene);
  }
};

// One in-game hint, offered at quest index levelNo.
struct extraInfo {
  int levelNo = 0;
  std::string instruction;
  Ref<GameObject> Hand;           // the pointing hand shown with the hint

  template <class V>
  void Reflect(V& v) {
    v("levelNo", levelNo);
    v("instruction", instruction);
    v("Hand", Hand);
  }
};

// Spawn settings of one quest (held by PlayerQuestDataC; nothing reads them).
struct QuestSetting {
  int StopSpawing = 0;
  int SpawnTime = 0;

  template <class V>
  void Reflect(V& v) {
    v("StopSpawing", StopSpawing);
    v("SpawnTime", SpawnTime);
  }
};

}  // namespace wildkin
