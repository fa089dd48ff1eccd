#pragma once
// The game's statistics component for the player animal, companions and
// enemies: the kit's damage and healing, with this game's death handling
// (quest failure, kill counting and rewards, companions leaving the fight),
// the quest level gate on experience and the saved level-up.

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/kit/status_c.h"

namespace wildkin {

class GamePlay;
class QuestManager;

class GameStatusC : public StatusC {
 public:
  // Taken at the start step.
  Ref<QuestManager> Quest;  // the scene's quest controller
  Ref<GamePlay> manager;    // the player interaction component (GamePlay::ins)
  Ref<GameObject> player;   // the first object tagged "Player"

  // Seconds an ally's and an enemy's body stay before removal, when their AI
  // animates through the state-machine animator.
  static constexpr float kAllyBodySeconds = 5.0f;
  static constexpr float kEnemyBodySeconds = 10.0f;
  // How long the quest's level message stays up at the level gate.
  static constexpr float kLevelMessageSeconds = 2.5f;
  // The score an enemy's death adds: 75..149, both ends included.
  static constexpr int kKillScoreMin = 75;
  static constexpr int kKillScoreMax = 149;
  // What a level-up adds: maxExp grows by 25..39, both ends included.
  static constexpr int kMaxExpGrowthMin = 25;
  static constexpr int kMaxExpGrowthMax = 39;
  static constexpr int kHealthPerLevel = 7;
  static constexpr int kManaPerLevel = 3;

  void Start() override;

  // Player: fails the quest unless it is already completed. Ally: leaves the
  // fight. Enemy: counts toward the kill objective and rewards the player.
  // Then the death body, when set, takes the character's place.
  void Death() override;
  // Adds, refreshes the bars and shows a pop-up; at maxExp either holds at
  // the running quest's level gate or levels up once.
  void gainEXP(int amount) override;
  // One level, raised statistics saved under characterId, health and mana
  // refilled, then the meters and the level-up sequence.
  void LevelUp(int leftover) override;

  template <class V>
  void Reflect(V& v) {
    StatusC::Reflect(v);
    v("Quest", Quest);
    v("manager", manager);
    v("player", player);
  }

  static void Methods(MethodTable& m) {
    StatusC::Methods(m);
    m.Add("LevelUp", &GameStatusC::LevelUp);
  }

 private:
  void PlayerDeath();
  void AllyDeath();
  void EnemyDeath();
  void RewardKill();
  // Level number, experience bar and text of the status bars component.
  void RefreshExpDisplay();
  // Whether exp is held at maxExp for the running quest.
  bool AtLevelGate() const;
  QuestManager* Controller() const;
};

}  // namespace wildkin
