#pragma once
// Switches on hidden enemies of the scene one after another, every
// `Activetime` seconds, in list order or at random; at start it also shows
// the listed allies and switches their companion or follower behaviour.

#include <vector>

#include "platform/content/reflect.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace wildkin {

class ActiveEnemyAfterTime : public Component {
 public:
  float Activetime = 2.0f;
  bool RandomEnemy = false;
  int maxRandomEnemies = 3;
  std::vector<Ref<GameObject>> Enemy;  // inactive at first
  bool activeAllies = false;
  std::vector<Ref<GameObject>> Allies;

  void Start() override;
  void Update() override;

  // Next slot (in order) or number activated (at random).
  int nextIndex() const { return i; }
  float timeSinceActivation() const { return c_time; }
  // True while an activation is due, and for good once the component stopped.
  bool stopped() const { return activating; }

  template <class V>
  void Reflect(V& v) {
    v("Activetime", Activetime);
    v("RandomEnemy", RandomEnemy);
    v("maxRandomEnemies", maxRandomEnemies);
    v("Enemy", Enemy);
    v("activeAllies", activeAllies);
    v("Allies", Allies);
    // Run-time state, for scenario checks and the inspector.
    v("i", i);
    v("c_time", c_time);
    v("activating", activating);
  }

 private:
  void SetUpAllies();
  void ActivateInOrder();
  void ActivateAtRandom();

  int i = 0;
  float c_time = 0.0f;
  bool activating = false;
};

}  // namespace wildkin
