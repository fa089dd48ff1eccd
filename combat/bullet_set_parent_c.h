#pragma once
// A hit volume that rides on its shooter for its lifetime; unless it
// penetrates, the first wall it touches ends it with its hit effect.

#include <memory>

#include <glm/glm.hpp>

#include "platform/content/reflect.h"
#include "platform/engine/component.h"

namespace wildkin {

class BulletSetParentC : public Component {
 public:
  float duration = 1.0f;
  bool penetrate = false;
  bool setRotation = false;
  glm::vec3 rotationSetTo{0.0f};  // world Euler degrees, given at start when setRotation

  const Template* hitEffect() const { return hitEffect_.get(); }

  void Start() override;
  void OnTriggerEnter(Collider& other) override;

  template <class V>
  void Reflect(V& v) {
    v("duration", duration);
    v("penetrate", penetrate);
    v("setRotation", setRotation);
    v("rotationSetTo", rotationSetTo);
  }

 private:
  std::shared_ptr<const Template> hitEffect_;
};

}  // namespace wildkin
