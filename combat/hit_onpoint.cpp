/*
 * Runs the player's special attack, from picking enemies by tap to killing them in turn.
 * GetTargets opens picking and shows the markers, Update feeds each new tap to PickAt, and
 * BeginSuperAttack spends a charge and starts the SuperAttack coroutine, which works through the
 * picks and restores normal play. CancelAttack drops the picks without spending. GetTarget,
 * noOfEnemies and EnemiesPicked carry the picking state between these calls, while AttackLeft is
 * the charge count kept in SavedProgress.
 */
#include "combat/hit_onpoint.h"

#include <string>

#include "combat/patrol_markers.h"
#include "game/saved_progress.h"
#include "game/shown.h"
#include "platform/anim/animator.h"
#include "platform/content/component_registry.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/game_time.h"
#include "platform/engine/log.h"
#include "platform/input/input.h"
#include "platform/kit/status_c.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/view/camera.h"
#include "player/attack_trigger_c.h"
#include "player/player_mecanim_animation_c.h"
#include "story/quest_manager.h"

namespace wildkin {

WILDKIN_REGISTER_COMPONENT(HitOnpoint);

namespace {

constexpr const char* kEnemyTag = "Enemy";


}  // namespace

void HitOnpoint::Start() {
  anim = GetComponent<Animator>();
  QM = QuestManager::ins ? QuestManager::ins.get() : FindObjectOfType<QuestManager>();
  AttackLeft = SavedProgress::GetSAtk();
  ShowAttackLeft();
}

void HitOnpoint::Update() {
  if (!GetTarget || Input::touchCount() == 0) return;
  const Touch touch = Input::GetTouch(0);
  // A finger held or dragged reports later phases, so one touch makes at most one pick attempt.
  if (touch.phase != TouchPhase::Began) return;
  PickAt(touch.position);
}

void HitOnpoint::PickAt(const glm::vec2& screenPoint) {
  // Scenes without a camera (loading, some tests) have no view to tap through.
  Camera* cam = Camera::main();
  if (!cam) return;
  Pos = glm::vec3(screenPoint, 0.0f);
  if (!Physics::Raycast(cam->ScreenPointToRay(Pos), hit) || !hit.collider) return;
  GameObject& enemy = hit.collider->gameObject();
  // The tag is read from the object holding the hit collider, not from its parents.
  if (!enemy.CompareTag(kEnemyTag)) return;
  GameObject* marker = PatrolMarkers::Target(enemy);
  // A hidden marker means the enemy is already picked (or not pickable).
  if (!IsShown(marker)) return;

  // Also keeps the slot index in range. A tap on a further enemy past the limit closes picking but
  // keeps the picks for the attack.
  if (noOfEnemies >= kMaxPicks) {
    EndAttack();
    return;
  }
  EnemiesPicked[static_cast<size_t>(noOfEnemies)] = &enemy;
  Log::Infof("HitOnpoint: picked {}", enemy.name());
  marker->SetActive(false);
  SetShown(PatrolMarkers::SelectedParticles(enemy), true);
  ++noOfEnemies;
  if (attackBtn && !attackBtn->gameObject().activeSelf()) attackBtn->gameObject().SetActive(true);
}

void HitOnpoint::GetTargets() {
  HideGameControls();
  // With no charge left, the controls stay hidden until watchVideoReward or CancelAttack calls
  // BackToPlay.
  if (AttackLeft <= 0) {
    SetShown(WatchVideoMsg, true);
    return;
  }
  GetTarget = true;
  Time::timeScale = kPickingTimeScale;
  for (GameObject* enemy : GameObject::FindGameObjectsWithTag(kEnemyTag)) {
    GameObject* marker = PatrolMarkers::Target(*enemy);
    if (!marker) continue;
    marker->SetActive(true);
    Log::Infof("HitOnpoint: {} can be picked", enemy->name());
  }
}

void HitOnpoint::EndAttack() {
  GetTarget = false;
  for (GameObject* enemy : GameObject::FindGameObjectsWithTag(kEnemyTag)) {
    GameObject* marker = PatrolMarkers::Target(*enemy);
    if (IsShown(marker)) marker->SetActive(false);
  }
}

void HitOnpoint::BeginSuperAttack() {
  SetShown(CastEffect, true);
  Time::timeScale = kAttackTimeScale;
  // Spent and stored before the coroutine starts, so 3 charges already read 2 while the attack is
  // still running.
  --AttackLeft;
  SavedProgress::SetSAtk(AttackLeft);
  if (attackBtn) attackBtn->gameObject().SetActive(false);

  if (SpecialAttackPrefab) {
    if (GameObject* effect = Instantiate(*SpecialAttackPrefab, transform().position())) effect->SetActive(true);
  }
  if (AttackTriggerC::ins && !AttackTriggerC::ins->skill.empty()) {
    if (auto* driver = GetComponent<PlayerMecanimAnimationC>())
      driver->AttackAnimation(AttackTriggerC::ins->skill[0].skillAnimation);
  }
  StartRoutine(SuperAttack());
}

Routine HitOnpoint::SuperAttack() {
  co_await WaitForSeconds(kCastSeconds);
  for (size_t i = 0; i < EnemiesPicked.size(); ++i) {
    // Skipped before the wait, so empty slots cost no time: two picks wait kBetweenKillsSeconds
    // twice.
    if (!EnemiesPicked[i]) continue;
    co_await WaitForSeconds(kBetweenKillsSeconds);
    // Checked again: the enemy may have been removed or killed by a blow
    // during the wait, and a second death would count the kill twice.
    GameObject* enemy = EnemiesPicked[i].get();
    if (!enemy) continue;
    auto* status = enemy->GetComponent<StatusC>();
    if (!status || status->dead) continue;
    // Only the damage operations set `dead`; this death leaves it clear.
    status->Death();
  }
  co_await WaitForSeconds(kAfterKillsSeconds);

  BackToPlay();
  ShowAttackLeft();
  ForgetPicks();
  // BackToPlay has already cleared GetTarget; this call is needed for markers still shown on
  // enemies left unpicked.
  EndAttack();
  SetShown(CastEffect, false);
  Time::timeScale = 1.0f;
}

// Leaves AttackLeft untouched, as only BeginSuperAttack spends a charge. Selection particles are
// hidden here as well, which EndAttack does not do.
void HitOnpoint::CancelAttack() {
  Time::timeScale = 1.0f;
  BackToPlay();
  if (attackBtn) attackBtn->gameObject().SetActive(false);
  ForgetPicks();
  for (GameObject* enemy : GameObject::FindGameObjectsWithTag(kEnemyTag)) {
    if (!PatrolMarkers::Of(*enemy)) continue;
    GameObject* marker = PatrolMarkers::Target(*enemy);
    if (IsShown(marker)) marker->SetActive(false);
    GameObject* particles = PatrolMarkers::SelectedParticles(*enemy);
    if (IsShown(particles)) particles->SetActive(false);
  }
}

// The button grants at once and asks nothing of the ad layer: whether a
// rewarded video plays on the same tap is the scene's choice (an ad trigger
// put on that button).
void HitOnpoint::watchVideo() { watchVideoReward(); }

void HitOnpoint::watchVideoReward() {
  // One charge is enough to pass the check in GetTargets: 0 becomes 1.
  UpdateAttacks(1);
  BackToPlay();
  if (IsShown(WatchVideoMsg.get())) WatchVideoMsg->SetActive(false);
}

void HitOnpoint::UpdateAttacks(int x) {
  AttackLeft += x;
  ShowAttackLeft();
  SavedProgress::SetSAtk(AttackLeft);
}

void HitOnpoint::ForgetPicks() {
  noOfEnemies = 0;
  for (auto& slot : EnemiesPicked) slot = nullptr;
}

// Undoes HideGameControls and must follow it before normal play resumes, or the buttons, map and
// player tag stay as picking left them. Without a quest controller only GetTarget changes.
void HitOnpoint::BackToPlay() {
  GetTarget = false;
  if (!QM) return;
  QM->TagPlayer(true);
  SetShown(QM->GameBtns, true);
  SetShown(QM->mapPnl, true);
}

void HitOnpoint::HideGameControls() {
  if (!QM) return;
  SetShown(QM->GameBtns, false);
  SetShown(QM->mapPnl, false);
  QM->TagPlayer(false);
}

void HitOnpoint::ShowAttackLeft() {
  if (AttackLeftText) AttackLeftText->text = std::to_string(AttackLeft);
}

}  // namespace wildkin
