#pragma once
// The pick markers an enemy's patrol component holds, as the special attack
// reads them: `Target`, the marker that says it can be picked, and
// `SelectedParticles`, shown once it is picked.

namespace wildkin {

class GameObject;
class PatrollingAiC;

class PatrolMarkers {
 public:
  // The enemy's patrol component, or null.
  static PatrollingAiC* Of(const GameObject& enemy);
  // The markers, or null when the enemy has no patrol component or it lacks them.
  static GameObject* Target(const GameObject& enemy);
  static GameObject* SelectedParticles(const GameObject& enemy);
};

}  // namespace wildkin
