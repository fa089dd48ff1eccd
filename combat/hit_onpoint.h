#pragma once
// The player animal's special attack: in slowed time the player taps up to
// four marked enemies, then a short cast runs each picked enemy's death in
// turn. Uses are limited and saved; a watched rewarded video adds one.

#include <glm/glm.hpp>

#include <memory>
#include <vector>

#include "platform/content/reflect.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/physics/raycast_hit.h"

namespace wildkin {

class QuestManager;
struct Animator;
struct Button;
struct Text;

class HitOnpoint : public Component {
 public:
  static constexpr int kMaxPicks = 4;
  static constexpr float kPickingTimeScale = 0.15f;
  static constexpr float kAttackTimeScale = 0.7f;
  static constexpr float kCastSeconds = 1.5f;
  static constexpr float kBetweenKillsSeconds = 0.5f;
  static constexpr float kAfterKillsSeconds = 1.0f;

  bool Attack = false;  // kept for content; nothing reads it
  bool GetTarget = false;
  Ref<GameObject> CastEffect;  // optional, shown while the attack runs
  int AttackLeft = 0;
  Ref<GameObject> WatchVideoMsg;
  Ref<Text> AttackLeftText;
  std::shared_ptr<const Template> SpecialAttackPrefab;
  std::vector<Ref<GameObject>> EnemiesPicked = std::vector<Ref<GameObject>>(kMaxPicks);
  Ref<Button> attackBtn;

  void Start() override;
  void Update() override;

  // Special attack button: enters picking, or shows WatchVideoMsg when no use is left.
  void GetTargets();
  // Attack button: spends a use and kills the picks in turn.
  void BeginSuperAttack();
  // Cancel button of the picking mode: back to play, no use spent.
  void CancelAttack();
  // Watch-video button of WatchVideoMsg: grants the reward at once through
  // watchVideoReward (a video, if any, is an ad trigger the scene adds).
  void watchVideo();
  // One more use, and back to play.
  void watchVideoReward();
  // Adds x uses, shows and saves the count.
  void UpdateAttacks(int x);

  int picked() const { return noOfEnemies; }

  template <class V>
  void Reflect(V& v) {
    v("Attack", Attack);
    v("GetTarget", GetTarget);
    v("CastEffect", CastEffect);
    v("AttackLeft", AttackLeft);
    v("WatchVideoMsg", WatchVideoMsg);
    v("AttackLeftText", AttackLeftText);
    v("SpecialAttackPrefab", SpecialAttackPrefab);
    v("EnemiesPicked", EnemiesPicked);
    v("attackBtn", attackBtn);
    // Run-time state, for scenario checks and the inspector.
    v("Pos", Pos);
    v("noOfEnemies", noOfEnemies);
  }

  static void Methods(MethodTable& m) {
    m.Add("GetTargets", &HitOnpoint::GetTargets)
        .Add("BeginSuperAttack", &HitOnpoint::BeginSuperAttack)
        .Add("CancelAttack", &HitOnpoint::CancelAttack)
        .Add("watchVideo", &HitOnpoint::watchVideo)
        .Add("watchVideoReward", &HitOnpoint::watchVideoReward)
        .Add("UpdateAttacks", &HitOnpoint::UpdateAttacks);
  }

 private:
  void PickAt(const glm::vec2& screenPoint);
  void EndAttack();
  void ForgetPicks();
  // Game buttons, map and the player's tag back, as play resumes.
  void BackToPlay();
  void HideGameControls();
  void ShowAttackLeft();
  Routine SuperAttack();

  Ref<Animator> anim;
  glm::vec3 Pos{0.0f};
  RaycastHit hit;
  Ref<QuestManager> QM;
  int noOfEnemies = 0;
};

}  // namespace wildkin
