#include "combat/game_status_c.h"

#include <string>
#include <string_view>
#include <typeindex>

#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/content/component_calls.h"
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
#include "player/game_play.h"
#include "player/health_bar_canvas_c.h"
#include "player/player_status.h"
#include "story/quest_manager.h"
#include "story/saved_progress.h"

namespace wildkin {

namespace {

// The AI components are looked up by their registered names: a character
// may carry one the build does not know, and then it simply has none.
constexpr std::string_view kCompanionAi = "AIfriendC";
constexpr std::string_view kEnemyAi = "AIsetC";
constexpr std::string_view kPatrol = "PatrollingAiC";

Component* OwnComponentNamed(const GameObject& go, std::string_view typeName) {
  const ComponentRegistry::Entry* entry = ComponentRegistry::Find(typeName);
  if (!entry) return nullptr;
  for (Component* c : go.components())
    if (std::type_index(typeid(*c)) == entry->type) return c;
  return nullptr;
}

// Reads or clears one top-level field of a component through its editor
// description, without knowing its class.
class OneField final : public FieldVisitor {
 public:
  explicit OneField(std::string_view name) : name_(name) {}

  bool boolValue = false;
  GameObject* referenced = nullptr;
  bool clearReference = false;

  void Int(const char*, int&) override {}
  void Float(const char*, float&) override {}
  void Bool(const char* n, bool& v) override {
    if (n == name_) boolValue = v;
  }
  void String(const char*, std::string&) override {}
  void Floats(const char*, float*, int) override {}
  void Enum(const char*, int&, std::span<const EnumName>) override {}
  void Reference(const char* n, ReferenceField& ref) override {
    if (n != name_) return;
    referenced = ref.get();
    if (clearReference) ref.set(nullptr);
  }
  void Asset(const char*, AssetField&) override {}
  void List(const char*, ListField&) override {}
  void Record(const char*, RecordField&) override {}

 private:
  std::string_view name_;
};

OneField Visit(Component& c, std::string_view field, bool clearReference = false) {
  OneField v(field);
  v.clearReference = clearReference;
  if (const ComponentRegistry::Entry* entry = ComponentRegistry::Of(c)) entry->reflect(c, v);
  return v;
}

void Switch(Component* c, bool on) {
  if (c) c->SetEnabled(on);
}

}  // namespace

void GameStatusC::Start() {
  StatusC::Start();
  Quest = QuestManager::ins ? QuestManager::ins.get() : FindObjectOfType<QuestManager>();
  manager = GamePlay::ins;
  player = GameObject::FindWithTag("Player");
}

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

  Animator* animator = mainModel ? mainModel->GetComponentInChildren<Animator>() : nullptr;
  if (!animator) animator = GetComponentInChildren<Animator>();
  if (animator) animator->SetTrigger("isDead");

  if (!quest) {
    Log::Errorf("GameStatusC: player '{}' died with no quest controller to fail", name());
    return;
  }
  if (!quest->isCompleted) quest->QuestFail();
}

// A body the AI animates through the state-machine animator plays its death
// and is removed later; one on legacy clips stays as it is.
static void LeaveAsBody(Component& ai, GameObject& go, Ref<GameObject> mainModel, float seconds) {
  if (!Visit(ai, "useMecanim").boolValue) return;
  Animator* animator = nullptr;
  if (GameObject* holder = Visit(ai, "animator").referenced) animator = holder->GetComponent<Animator>();
  if (!animator && mainModel) animator = mainModel->GetComponentInChildren<Animator>();
  if (!animator) animator = go.GetComponentInChildren<Animator>();
  if (animator) animator->SetTrigger("isDead");
  Visit(ai, "followTarget", /*clearReference=*/true);
  go.SetTag("Untagged");
  Destroy(&go, seconds);
}

void GameStatusC::AllyDeath() {
  if (Component* ai = OwnComponentNamed(gameObject(), kCompanionAi)) {
    ai->SetEnabled(false);
    LeaveAsBody(*ai, gameObject(), mainModel, kAllyBodySeconds);
  }
  Switch(GetComponent<CharacterController>(), false);
  Switch(GetComponent<CharacterMotor>(), false);
  Switch(GetComponent<BoxCollider>(), false);
}

void GameStatusC::EnemyDeath() {
  if (Component* ai = OwnComponentNamed(gameObject(), kEnemyAi)) {
    ai->SetEnabled(false);
    LeaveAsBody(*ai, gameObject(), mainModel, kEnemyBodySeconds);
    if (GameObject* canvas = Visit(*ai, "HealthCanvas").referenced) {
      Switch(canvas->GetComponent<Canvas>(), false);
      Switch(canvas->GetComponent<AudioSource>(), false);
    }
  }
  CharacterController* controller = GetComponent<CharacterController>();
  CharacterMotor* motor = GetComponent<CharacterMotor>();
  if (!controller || !motor)
    Log::Errorf("GameStatusC: enemy '{}' has no {} to switch off", name(),
                !controller ? "character collider" : "character motor");
  Switch(controller, false);
  Switch(motor, false);
  Switch(GetComponent<BoxCollider>(), false);
  Switch(OwnComponentNamed(gameObject(), kPatrol), false);
  RewardKill();
}

void GameStatusC::RewardKill() {
  QuestManager* quest = Controller();
  if (!quest) {
    Log::Errorf("GameStatusC: enemy '{}' died with no quest controller to reward", name());
    SetEnabled(false);
    ComponentCalls::Invoke("SpawnSystem", "CheckEnemiesLeft");
    return;
  }
  quest->CountKill(gameObject().name());
  quest->GainExp(maxHealth);
  quest->currentScore += Random::Range(kKillScoreMin, kKillScoreMax + 1);  // upper end exclusive
  SetEnabled(false);
  quest->CheckQuestProgress();
  ComponentCalls::Invoke("SpawnSystem", "CheckEnemiesLeft");
}

// ---- Experience ----------------------------------------------------------

void GameStatusC::RefreshExpDisplay() {
  HealthBarCanvasC* bars = GetComponent<HealthBarCanvasC>();
  if (!bars) bars = FindObjectOfType<HealthBarCanvasC>();
  if (bars) bars->UpdateExp();
}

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
    exp = maxExp;
    RefreshExpDisplay();
    QuestManager* quest = Controller();
    if (quest->LevelMsg) {
      quest->LevelMsg->SetActive(true);
      quest->StartRoutine(QuestManager::TextInfo(quest->LevelMsg, kLevelMessageSeconds));
    }
    return;
  }
  LevelUp(exp - maxExp);
}

void GameStatusC::LevelUp(int leftover) {
  level += 1;
  exp = leftover;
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
