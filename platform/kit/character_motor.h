#pragma once
// Walks, jumps and drops a character through the CharacterController on its
// object. It steers from the "Horizontal"/"Vertical" axes and the "Jump"
// button relative to the object's facing (readInput), or from
// inputMoveDirection set by code. Without canControl it stands still but
// keeps falling; gravity 0 with maxFallSpeed 0 holds it level (swimming).
//
// Characters that are not the player (enemies, companions) clear readInput:
// their motor then only applies gravity unless code sets inputMoveDirection.

#include <glm/glm.hpp>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/physics/collision.h"

namespace wildkin {

class CharacterController;

struct CharacterMotorMovement {
  float maxForwardSpeed = 6.0f;  // units per second
  float maxSidewaysSpeed = 5.0f;
  float maxBackwardsSpeed = 4.0f;
  float gravity = 10.0f;        // units per second squared
  float maxFallSpeed = 20.0f;   // units per second

  template <class V>
  void Reflect(V& v) {
    v("maxForwardSpeed", maxForwardSpeed);
    v("maxSidewaysSpeed", maxSidewaysSpeed);
    v("maxBackwardsSpeed", maxBackwardsSpeed);
    v("gravity", gravity);
    v("maxFallSpeed", maxFallSpeed);
  }
};

struct CharacterMotorJumping {
  bool enabled = true;
  float baseHeight = 1.0f;  // units reached by a jump from the ground

  template <class V>
  void Reflect(V& v) {
    v("enabled", enabled);
    v("baseHeight", baseHeight);
  }
};

class CharacterMotor : public Component {
 public:
  bool canControl = true;
  bool useFixedUpdate = false;  // move in the fixed steps instead of every frame
  bool readInput = true;
  CharacterMotorMovement movement;
  CharacterMotorJumping jumping;

  // World direction wanted, length up to 1 (from the axes while readInput).
  glm::vec3 inputMoveDirection{0.0f};
  // Jump wanted at the next step (a "Jump" press while readInput); a step
  // uses it up.
  bool inputJump = false;
  bool grounded = false;
  glm::vec3 velocity{0.0f};

  CollisionFlags collisionFlags() const { return flags_; }

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;

  template <class V>
  void Reflect(V& v) {
    v("canControl", canControl);
    v("useFixedUpdate", useFixedUpdate);
    v("readInput", readInput);
    v("movement", movement);
    v("jumping", jumping);
    v("inputMoveDirection", inputMoveDirection);
    v("grounded", grounded);
    v("velocity", velocity);
  }

 private:
  void ReadInput();
  void Step(float dt);
  glm::vec3 DesiredHorizontalVelocity() const;

  Ref<CharacterController> controller_;
  CollisionFlags flags_ = CollisionFlags::None;
  bool missingLogged_ = false;
};

}  // namespace wildkin
