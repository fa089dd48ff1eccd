/*
 * Adds this game's death handling and level progression to the kit's StatusC. Death branches on
 * the object's tag: a player fails the running quest, an ally is switched off, and an enemy is
 * switched off and then goes through RewardKill to the quest controller and spawn system. gainEXP
 * accumulates experience and hands over to LevelUp at maxExp unless AtLevelGate holds it. Start
 * caches the quest controller, GamePlay and player; deaths and the gate reach the quest through
 * Controller, which copes with an empty cached reference.
 */
#include "combat/game_status_c.h"

#include <string>
#include <string_view>
#include <typeindex>

#include "enemies/ai_set_c.h"
#include "enemies/patrolling_ai_c.h"
#include "enemies/spawn_system.h"
#include "game/saved_progress.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/content/component_registry.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/kit/character_motor.h"
#include "platform/kit/damage_popup.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/sdk/touch_input.h"
#include "platform/store/store_transaction.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "player/ai_friend_c.h"
#include "player/game_play.h"
#include "player/health_bar_canvas_c.h"
#include "player/player_status.h"
#include "story/quest_manager.h"

namespace wildkin {

namespace {

// Accepts null so the death branches can switch off components that an object may not carry.
void Switch(Component* c, bool on) {
  if (c) c->SetEnabled(on);
}

// The spawn system tops the enemies up once one is gone.
void CheckEnemiesLeft() {
  if (SpawnSystem* spawns = FindObjectOfType<SpawnSystem>()) spawns->CheckEnemiesLeft();
}

}  // namespace

void GameStatusC::Start() {
  StatusC::Start();
  Quest = QuestManager::ins ? QuestManager::ins.get() : FindObjectOfType<QuestManager>();
  manager = GamePlay::ins;
  player = GameObject::FindWithTag("Player");
}

// The reference taken in Start may be empty, so the singleton is tried again on each call; the
// result can still be null and callers must check it.
QuestManager* GameStatusC::Controller() const {
  if (Quest) return Quest.get();
  return QuestManager::ins.get();
}

// ---- Death ---------------------------------------------------------------

void GameStatusC::Death() {
  SendDeathMessage();
  if (CompareTag("Player")) PlayerDeath();
  if (CompareTag("Ally")) AllyDeath();
  if (CompareTag("Enemy")) EnemyDeath();
  ReplaceWithDeathBody();
}

void GameStatusC::PlayerDeath() {
  QuestManager* quest = Controller();
  if (quest && quest->pauseBtn) quest->pauseBtn->interactable = false;
  TouchInputLayer::LockCursor(false);

  HealthBarCanvasC* bars = GetComponent<HealthBarCanvasC>();
  if (!bars) bars = FindObjectOfType<HealthBarCanvasC>();
  if (bars) {
    if (bars->hpBar) bars->hpBar->SetFillAmount(0.0f);
    if (bars->hpText) bars->hpText->text.clear();
  } else {
    Log::Errorf("GameStatusC: player '{}' died with no status bars in the scene", name());
  }

  // The model's animator takes precedence over one found under this object; with neither, the
  // death goes on without an animation.
  Animator* animator = mainModel ? mainModel->GetComponentInChildren<Animator>() : nullptr;
  if (!animator) animator = GetComponentInChildren<Animator>();
  if (animator) animator->SetTrigger("isDead");

  if (!quest) {
    Log::Errorf("GameStatusC: player '{}' died with no quest controller to fail", name());
    return;
  }
  if (!quest->isCompleted) quest->QuestFail();
}

// A body the AI (a companion's or an enemy's) animates through the
// state-machine animator plays its death and is removed later; one on legacy
// clips stays as it is.
template <class Ai>
static void LeaveAsBody(Ai& ai, GameObject& go, Ref<GameObject> mainModel, float seconds) {
  if (!ai.useMecanim) return;
  Animator* animator = nullptr;
  // Three places are tried in turn: the object the AI's animator sits on, the main model's
  // hierarchy, then the whole character.
  if (ai.animator) animator = ai.animator->gameObject().template GetComponent<Animator>();
  if (!animator && mainModel) animator = mainModel->GetComponentInChildren<Animator>();
  if (!animator) animator = go.GetComponentInChildren<Animator>();
  if (animator) animator->SetTrigger("isDead");
  ai.followTarget = nullptr;
  // The body lingers until the timed removal, and without its tag, searches such as HitOnpoint's
  // for enemies no longer find it.
  go.SetTag("Untagged");
  Destroy(&go, seconds);
}

void GameStatusC::AllyDeath() {
  if (AIfriendC* ai = GetComponent<AIfriendC>()) {
    ai->SetEnabled(false);
    LeaveAsBody(*ai, gameObject(), mainModel, kAllyBodySeconds);
  }
  Switch(GetComponent<CharacterController>(), false);
  Switch(GetComponent<CharacterMotor>(), false);
  Switch(GetComponent<BoxCollider>(), false);
}

void GameStatusC::EnemyDeath() {
  if (AIsetC* ai = GetComponent<AIsetC>()) {
    ai->SetEnabled(false);
    LeaveAsBody(*ai, gameObject(), mainModel, kEnemyBodySeconds);
    if (ai->HealthCanvas) {
      GameObject& canvas = ai->HealthCanvas->gameObject();
      Switch(canvas.GetComponent<Canvas>(), false);
      Switch(canvas.GetComponent<AudioSource>(), false);
    }
  }
  CharacterController* controller = GetComponent<CharacterController>();
  CharacterMotor* motor = GetComponent<CharacterMotor>();
  // A missing part is logged but does not stop the death: Switch skips nulls and RewardKill still
  // runs.
  if (!controller || !motor)
    Log::Errorf("GameStatusC: enemy '{}' has no {} to switch off", name(),
                !controller ? "character collider" : "character motor");
  Switch(controller, false);
  Switch(motor, false);
  Switch(GetComponent<BoxCollider>(), false);
  Switch(GetComponent<PatrollingAiC>(), false);
  RewardKill();
}

void GameStatusC::RewardKill() {
  QuestManager* quest = Controller();
  if (!quest) {
    Log::Errorf("GameStatusC: enemy '{}' died with no quest controller to reward", name());
    SetEnabled(false);
    // Topping up the enemies does not depend on the quest, so the spawn system is still told.
    CheckEnemiesLeft();
    return;
  }
  quest->CountKill(gameObject().name());
  // Experience equals the enemy's maxHealth, so an enemy with 120 maximum health passes 120.
  quest->GainExp(maxHealth);
  quest->AddScore(Random::Range(kKillScoreMin, kKillScoreMax + 1));  // upper end exclusive
  SetEnabled(false);
  quest->CheckQuestProgress();
  CheckEnemiesLeft();
}

// ---- Experience ----------------------------------------------------------

void GameStatusC::RefreshExpDisplay() {
  HealthBarCanvasC* bars = GetComponent<HealthBarCanvasC>();
  if (!bars) bars = FindObjectOfType<HealthBarCanvasC>();
  if (bars) bars->UpdateExp();
}

// Holds only on an exact match: with SetAfterLevel at 5, a level 5 character is held while levels
// 4 and 6 level up normally. No controller, a completed quest or GameEnd means no gate.
bool GameStatusC::AtLevelGate() const {
  const QuestManager* quest = Controller();
  if (!quest || quest->isCompleted || quest->GameEnd) return false;
  const PlayerLife* running = quest->CurrentStoryQuest();
  return running && level == running->SetAfterLevel;
}

void GameStatusC::gainEXP(int amount) {
  exp += amount;
  RefreshExpDisplay();
  if (manager && manager->PopUpsPrefab)
    DamagePopup::Show(manager->PopUpsPrefab.get(), transform().position(), transform().rotation(),
                      std::to_string(amount), Color::green);
  if (exp < maxExp) return;

  if (AtLevelGate()) {
    // The surplus is dropped: 95 of 100 plus 20 is cut from 115 to 100. As exp stays at maxExp,
    // the next gain reaches this check again and levels up once the gate has lifted.
    exp = maxExp;
    RefreshExpDisplay();
    QuestManager* quest = Controller();
    if (quest->LevelMsg) {
      quest->LevelMsg->SetActive(true);
      quest->StartRoutine(QuestManager::TextInfo(quest->LevelMsg, kLevelMessageSeconds));
    }
    return;
  }
  // Carries the surplus over: 90 of 100 plus 30 gives 120, so the new level starts at 20.
  LevelUp(exp - maxExp);
}

void GameStatusC::LevelUp(int leftover) {
  level += 1;
  exp = leftover;
  // The caller has already taken leftover against the old maxExp, so raising it here does not
  // change the carried amount.
  maxExp += Random::Range(kMaxExpGrowthMin, kMaxExpGrowthMax + 1);  // upper end exclusive
  maxHealth += kHealthPerLevel;
  maxMana += kManaPerLevel;

  StoreTransaction save;  // a level-up's keys, together
  SavedProgress::SetLevel(characterId, level);
  SavedProgress::SetHP(characterId, maxHealth);
  SavedProgress::SetMP(characterId, maxMana);
  SavedProgress::SetExp(characterId, exp);
  SavedProgress::SetMaxExp(characterId, maxExp);

  health = maxHealth;
  mana = static_cast<float>(maxMana);

  if (PlayerStatus::ins) PlayerStatus::ins->UpgradeStatus();
  if (manager) manager->StartRoutine(manager->UpgradePlayer());
}

WILDKIN_REGISTER_COMPONENT(GameStatusC);

}  // namespace wildkin
