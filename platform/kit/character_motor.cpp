/*
 * Turns a wanted direction and a jump request into one controller move per step. Update gathers
 * input on each frame, while Step runs from either Update or FixedUpdate, as useFixedUpdate says.
 * Horizontal velocity is worked out afresh in each step, whereas vertical velocity carries over
 * and builds up through gravity. The grounded state read back after a move decides whether the
 * next step may jump.
 */
#include "platform/kit/character_motor.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/content/component_registry.h"
#include "platform/engine/game_object.h"
#include "platform/engine/game_time.h"
#include "platform/engine/log.h"
#include "platform/input/input.h"
#include "platform/physics/character_controller.h"

namespace wildkin {

void CharacterMotor::Awake() { controller_ = GetComponent<CharacterController>(); }

void CharacterMotor::ReadInput() {
  glm::vec3 local(Input::GetAxis("Horizontal"), 0.0f, Input::GetAxis("Vertical"));
  if (glm::length(local) > 1.0f) local = glm::normalize(local);
  inputMoveDirection = transform().TransformDirection(local);
  // Set here but not cleared: with fixed steps several frames may pass before Step runs, and the
  // press must last until then.
  if (Input::GetButtonDown("Jump")) inputJump = true;
}

void CharacterMotor::Update() {
  if (readInput) ReadInput();
  if (!useFixedUpdate) Step(Time::deltaTime);
}

void CharacterMotor::FixedUpdate() {
  if (useFixedUpdate) Step(Time::fixedDeltaTime);
}

glm::vec3 CharacterMotor::DesiredHorizontalVelocity() const {
  if (!canControl) return glm::vec3(0.0f);
  // Speeds are per direction of the character's own frame: forward, sideways
  // and backwards each have their own top speed.
  glm::vec3 local = transform().InverseTransformDirection(inputMoveDirection);
  local.y = 0.0f;
  if (glm::length(local) > 1.0f) local = glm::normalize(local);
  const float forward = local.z >= 0.0f ? movement.maxForwardSpeed : movement.maxBackwardsSpeed;
  // With the default speeds, a local direction of (0.6, 0, 0.8) gives 3 sideways and 4.8 forward;
  // with z at -0.8 it gives 3.2 backwards.
  glm::vec3 world = transform().TransformDirection(glm::vec3(local.x * movement.maxSidewaysSpeed, 0.0f, local.z * forward));
  world.y = 0.0f;  // a tilted character still walks level
  return world;
}

void CharacterMotor::Step(float dt) {
  // Taken before the early returns, so a press made while the controller is missing or switched
  // off is dropped instead of firing later.
  const bool wantJump = std::exchange(inputJump, false);
  if (!controller_) controller_ = GetComponent<CharacterController>();
  CharacterController* controller = controller_.get();
  if (!controller) {
    if (!missingLogged_) Log::Warningf("kit: character motor of '{}' has no character controller", name());
    missingLogged_ = true;
    return;
  }
  // A switched-off controller (a dead character) takes no moves.
  if (!controller->isActiveAndEnabled() || dt <= 0.0f) return;

  const glm::vec3 horizontal = DesiredHorizontalVelocity();
  velocity.x = horizontal.x;
  velocity.z = horizontal.z;

  if (movement.gravity <= 0.0f) {
    velocity.y = 0.0f;
  } else {
    // Launch speed comes from v * v = 2 * g * h: height 1 under gravity 10 gives about 4.47 units
    // per second.
    if (wantJump && jumping.enabled && canControl && grounded)
      velocity.y = std::sqrt(2.0f * std::max(jumping.baseHeight, 0.0f) * movement.gravity);
    velocity.y -= movement.gravity * dt;
    velocity.y = std::max(velocity.y, -std::max(movement.maxFallSpeed, 0.0f));
  }

  flags_ = controller->Move(velocity * dt);
  grounded = controller->isGrounded();
  // Landing or a ceiling ends the vertical motion, so it does not build up
  // while standing.
  if (velocity.y < 0.0f && (grounded || Has(flags_, CollisionFlags::Below))) velocity.y = 0.0f;
  if (velocity.y > 0.0f && Has(flags_, CollisionFlags::Above)) velocity.y = 0.0f;
}

WILDKIN_REGISTER_COMPONENT(CharacterMotor);

}  // namespace wildkin
