#pragma once
// Keeps its object's animator on one standing state.

#include "platform/content/reflect.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace wildkin {

struct Animator;

class playAnimation : public Component {
 public:
  static constexpr const char* kState = "Rex|Stand1B1";

  Ref<Animator> anim;  // the animator on this object, taken at the start

  void Start() override;
  void Update() override;

  template <class V>
  void Reflect(V& v) {
    v("anim", anim);
  }
};

}  // namespace wildkin
