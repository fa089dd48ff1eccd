#pragma once
// Reaches the pick markers an enemy's patrol component holds (`Target`, the
// marker that says it can be picked, and `SelectedParticles`, shown once it
// is picked) by the component's registered type name and field names, so the
// special attack works with whatever patrol class the content attaches.

#include <string_view>

namespace wildkin {

class Component;
class GameObject;

class PatrolMarkers {
 public:
  static constexpr std::string_view kPatrolType = "PatrollingAiC";

  // The enemy's patrol component, or null (none, or no such type registered).
  static Component* Of(const GameObject& enemy);
  // The object a reference field of the patrol component points at, or null.
  static GameObject* Target(const GameObject& enemy);
  static GameObject* SelectedParticles(const GameObject& enemy);

  // A top-level reference field of any component by name: null when the
  // component has no such field or it is empty.
  static GameObject* Get(Component& c, std::string_view field);
  // Points a top-level reference field at `go` (null clears it); false when
  // there is no such field or `go` lacks the component the field names.
  static bool Set(Component& c, std::string_view field, GameObject* go);
};

}  // namespace wildkin
