#pragma once
// Plays a food creature's reaction clip when the player walks into its
// trigger volume.

#include "platform/anim/animation.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace wildkin {

class FoodScript : public Component {
 public:
  Ref<Animation> Eat;  // the own object's clip player, taken at start

  static constexpr const char* kReactionClip = "Kang|IdleB";

  void Start() override;
  void OnTriggerEnter(Collider& other) override;

  template <class V>
  void Reflect(V& v) {
    v("Eat", Eat);
  }
};

}  // namespace wildkin
