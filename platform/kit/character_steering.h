#pragma once
// Stick input as a third-person game on a phone plays it: the stick points
// where to go as seen from the view (up walks away from the camera, right to
// the camera's right) and the character turns to face the way it walks. It
// drives the CharacterMotor on the same object, whose own input reading
// (relative to the character's facing) it switches off, and passes the jump
// button on.

#include "platform/content/reflect.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/transform_ref.h"

namespace wildkin {

class CharacterMotor;

class CharacterSteering : public Component {
 public:
  TransformRef view;         // movement is relative to its heading; the main camera when unset
  float turnSpeed = 540.0f;  // degrees per second towards the way it walks

  void Start() override;
  void Update() override;

  template <class V>
  void Reflect(V& v) {
    v("view", view);
    v("turnSpeed", turnSpeed);
  }

 private:
  float ViewHeading() const;  // degrees about y

  Ref<CharacterMotor> motor_;
};

}  // namespace wildkin
