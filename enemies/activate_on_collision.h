#pragma once
// Shows part of a group of objects while the player is inside this object's
// sphere trigger and hides the whole group when the player leaves.

#include <cstdint>
#include <vector>

#include "platform/content/reflect.h"
#include "platform/engine/component.h"
#include "platform/engine/transform_ref.h"

namespace wildkin {

// An (animal, quest) pair in which an activation area must not work.
struct DontActive {
  int32_t ForPlayer = 0;  // animal index
  int32_t ForLevel = 0;   // quest index

  template <class V>
  void Reflect(V& v) {
    v("ForPlayer", ForPlayer);
    v("ForLevel", ForLevel);
  }
};

class ActivateOnCollision : public Component {
 public:
  std::vector<TransformRef> Objects;
  float activeDistance = 45.0f;  // given to the sphere at start
  bool stopCollision = false;    // enables dontWorkInLevel
  std::vector<DontActive> dontWorkInLevel;

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  // Objects shown by the last entry.
  int shownCount() const { return x; }

  template <class V>
  void Reflect(V& v) {
    v("Objects", Objects);
    v("activeDistance", activeDistance);
    v("stopCollision", stopCollision);
    v("dontWorkInLevel", dontWorkInLevel);
    v("x", x);
  }

 private:
  int x = 0;
};

}  // namespace wildkin
