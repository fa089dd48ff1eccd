#pragma once
// Gives a monster skills on a cooldown. A skill is ready `startDelay` seconds
// after the component is switched on and `interval` seconds after each use
// (game time). While one is ready, the first frame the target stands within
// a skill's [minDistance, maxDistance] window, that skill is passed to the
// SkillUser on the same object (the enemy AI) through ActivateSkill.
//
// Choice among the entries: in list order, each use moving on to the next
// entry (skipping entries whose window the target is outside); with
// randomOrder, uniformly among the entries whose window holds the target.
// No use while the object's StatusC is dead or the skill user is switched off.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace wildkin {

class Template;
struct SkillUser;

struct MonsterSkillEntry {
  std::shared_ptr<const Template> skillPrefab;  // created by the skill user when the cast ends
  float castTime = 0.5f;                        // seconds of wind-up
  float delay = 0.5f;                           // seconds after the creation
  std::string animationName;                    // cast animation, played by the skill user
  float minDistance = 0.0f;
  float maxDistance = 10.0f;

  template <class V>
  void Reflect(V& v) {
    v("skillPrefab", skillPrefab);
    v("castTime", castTime);
    v("delay", delay);
    v("animationName", animationName);
    v("minDistance", minDistance);
    v("maxDistance", maxDistance);
  }
};

class MonsterSkill : public Component {
 public:
  std::vector<MonsterSkillEntry> skills;
  float interval = 5.0f;    // seconds between uses
  float startDelay = 2.0f;  // seconds before the first use
  bool randomOrder = false;
  Ref<GameObject> target;   // the object tagged "Player" while unset

  // Index of the entry the next in-order use tries first.
  size_t nextSkill() const { return next_; }
  // Whether a skill may be used as soon as the target is in a window.
  bool ready() const;

  void Start() override;
  void OnEnable() override;
  void Update() override;

  template <class V>
  void Reflect(V& v) {
    v("skills", skills);
    v("interval", interval);
    v("startDelay", startDelay);
    v("randomOrder", randomOrder);
    v("target", target);
  }

 private:
  GameObject* CurrentTarget() const;
  SkillUser* User();
  // The entry to use at this distance, or -1.
  int Choose(float distance) const;
  static bool Fits(const MonsterSkillEntry& e, float distance);

  // Read against the live fields, so startDelay and interval set after the
  // component was switched on still count.
  double enabledAt_ = 0.0;
  double lastUse_ = 0.0;
  bool used_ = false;
  size_t next_ = 0;
  bool noUserLogged_ = false;
};

}  // namespace wildkin
