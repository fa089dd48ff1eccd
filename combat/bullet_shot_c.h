#pragma once
// A projectile that flies straight in its own frame and is removed on the
// first enemy it touches or when its lifetime ends. The damage carrier on the
// same object applies the damage on that contact.

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/content/reflect.h"
#include "platform/engine/component.h"

namespace wildkin {

class BulletShotC : public Component {
 public:
  float Speed = 20.0f;  // units per second
  glm::vec3 relativeDirection{0.0f, 0.0f, 1.0f};
  float duration = 1.0f;
  std::string shooterTag = "Player";

  const Template* hitEffect() const { return hitEffect_.get(); }

  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;

  template <class V>
  void Reflect(V& v) {
    v("Speed", Speed);
    v("relativeDirection", relativeDirection);
    v("duration", duration);
    v("shooterTag", shooterTag);
  }

 private:
  std::shared_ptr<const Template> hitEffect_;
};

}  // namespace wildkin
