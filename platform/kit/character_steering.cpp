/*
 * Steers the motor from the stick in view space and turns the body after it. Start has to find the
 * motor first, or Update does nothing. Direction and jump go to the motor as requests; only the
 * rotation is applied here.
 */
#include "platform/kit/character_steering.h"

#include <algorithm>

#include "platform/content/component_registry.h"
#include "platform/engine/engine_all.h"
#include "platform/engine/log.h"
#include "platform/engine/math_util.h"
#include "platform/input/input.h"
#include "platform/kit/character_motor.h"
#include "platform/view/camera.h"

namespace wildkin {

void CharacterSteering::Start() {
  motor_ = GetComponent<CharacterMotor>();
  if (!motor_) {
    Log::Errorf("CharacterSteering: '{}' has no CharacterMotor to steer", name());
    return;
  }
  // Left on, the motor's ReadInput would overwrite inputMoveDirection with a direction relative to
  // the facing.
  motor_->readInput = false;
}

float CharacterSteering::ViewHeading() const {
  if (view) return view->eulerAngles().y;
  if (Camera* cam = Camera::main()) return cam->transform().eulerAngles().y;
  return transform().eulerAngles().y;  // no view: the stick is relative to the facing
}

void CharacterSteering::Update() {
  CharacterMotor* motor = motor_.get();
  if (!motor) return;
  glm::vec3 stick(Input::GetAxis("Horizontal"), 0.0f, Input::GetAxis("Vertical"));
  if (glm::length(stick) > 1.0f) stick = glm::normalize(stick);
  const glm::vec3 way = Euler(0.0f, ViewHeading(), 0.0f) * stick;
  // This is a world direction, so turning the body does not bend the path; it only changes which
  // of the motor's top speeds apply.
  motor->inputMoveDirection = way;
  if (Input::GetButtonDown("Jump")) motor->inputJump = true;
  if (!motor->canControl || glm::length(way) < 0.05f) return;
  const float facing = transform().eulerAngles().y;
  const float turn = DeltaAngle(facing, glm::degrees(std::atan2(way.x, way.z)));
  // At 540 degrees per second, a frame of 1/60 second turns at most 9 degrees.
  const float step = turnSpeed * Time::deltaTime;
  transform().SetRotation(Euler(0.0f, facing + std::clamp(turn, -step, step), 0.0f));
}

WILDKIN_REGISTER_COMPONENT(CharacterSteering);

}  // namespace wildkin
