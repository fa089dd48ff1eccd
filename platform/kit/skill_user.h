#pragma once
// Implemented by a component that can cast a monster skill (the enemy AI);
// MonsterSkill on the same object calls it when a skill is due and the
// target is within the skill's distance window.

#include <memory>
#include <string>

namespace wildkin {

class Template;

struct SkillUser {
  virtual ~SkillUser() = default;
  virtual void ActivateSkill(const std::shared_ptr<const Template>& skill, float castTime, float delay,
                             const std::string& anim, float minDist, float maxDist) = 0;
};

}  // namespace wildkin
