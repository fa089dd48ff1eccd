/*
 * Picks a skill by distance to the target and hands it to the SkillUser on the same object. Update
 * passes its gates in order: the timer, the monster's own dead flag, a target, a fitting entry and
 * an active skill user. Failing one of them leaves the timer and the rotation untouched, so the
 * attempt is repeated on the next frame.
 */
#include "platform/kit/monster_skill.h"

#include "platform/content/component_registry.h"
#include "platform/engine/game_object.h"
#include "platform/engine/game_time.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/kit/skill_user.h"
#include "platform/kit/status_c.h"

namespace wildkin {

bool MonsterSkill::ready() const {
  // For example, enabled at 10 with startDelay 2, the first use may come at 12; a use at 12.5 with
  // interval 5 makes the next one possible at 17.5.
  return Time::timeAsDouble >= (used_ ? lastUse_ + interval : enabledAt_ + startDelay);
}

void MonsterSkill::Start() {
  for (size_t i = 0; i < skills.size(); ++i)
    if (!skills[i].skillPrefab) Log::Warningf("kit: monster skill {} of '{}' has no skillPrefab; never used", i, name());
}

void MonsterSkill::OnEnable() {
  enabledAt_ = Time::timeAsDouble;
  used_ = false;
}

GameObject* MonsterSkill::CurrentTarget() const {
  if (GameObject* t = target.get()) return t;
  return GameObject::FindWithTag("Player");
}

SkillUser* MonsterSkill::User() {
  SkillUser* user = GetComponent<SkillUser>();
  if (!user && !noUserLogged_) {
    Log::Warningf("kit: monster skill of '{}' finds no skill user on its object", name());
    noUserLogged_ = true;
  }
  return user;
}

bool MonsterSkill::Fits(const MonsterSkillEntry& e, float distance) {
  return e.skillPrefab && distance >= e.minDistance && distance <= e.maxDistance;
}

int MonsterSkill::Choose(float distance) const {
  const size_t n = skills.size();
  if (randomOrder) {
    std::vector<int> fitting;
    for (size_t i = 0; i < n; ++i)
      if (Fits(skills[i], distance)) fitting.push_back(static_cast<int>(i));
    if (fitting.empty()) return -1;
    return fitting[static_cast<size_t>(Random::Range(0, static_cast<int>(fitting.size())))];
  }
  for (size_t k = 0; k < n; ++k) {
    // With 3 skills and next_ at 2 the order tried is 2, 0, 1, so an entry out of range is passed
    // over without blocking the others.
    const size_t i = (next_ + k) % n;
    if (Fits(skills[i], distance)) return static_cast<int>(i);
  }
  return -1;
}

void MonsterSkill::Update() {
  if (skills.empty() || !ready()) return;
  if (const StatusC* status = GetComponent<StatusC>(); status && status->dead) return;
  GameObject* goal = CurrentTarget();
  if (!goal) return;
  const float distance = glm::distance(transform().position(), goal->transform().position());
  const int chosen = Choose(distance);
  if (chosen < 0) return;
  SkillUser* user = User();
  if (!user) return;
  // SkillUser need not be a Component, so the cast may give null; then there is no enabled state
  // to check.
  if (const auto* asComponent = dynamic_cast<const Component*>(user); asComponent && !asComponent->isActiveAndEnabled())
    return;

  const MonsterSkillEntry& e = skills[static_cast<size_t>(chosen)];
  // Recorded before the call because ActivateSkill may change the list, after which neither the
  // index nor e can be relied on.
  next_ = (static_cast<size_t>(chosen) + 1) % skills.size();
  lastUse_ = Time::timeAsDouble;
  used_ = true;
  // The skill user may change `skills` during the call: pass copies, not references into it.
  const auto prefab = e.skillPrefab;
  const std::string anim = e.animationName;
  user->ActivateSkill(prefab, e.castTime, e.delay, anim, e.minDistance, e.maxDistance);
}

WILDKIN_REGISTER_COMPONENT(MonsterSkill);

}  // namespace wildkin
