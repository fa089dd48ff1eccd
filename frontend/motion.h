#pragma once
// Procedural motion: what a creature is doing (the animator's state or the
// legacy clip playing, and how fast it moves) turned into a pose per joint.
// Names are read by keyword ("Run", "bite_2", "Death"), so content may name
// its states freely; a name with no known keyword is idle.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string_view>
#include <vector>

namespace wildkin {

class GameObject;
struct ModelData;

enum class MotionKind { Idle, Walk, Run, Jump, Swim, Eat, Drink, Attack, Skill, Hurt, Death, Sit, Sleep };

MotionKind MotionKindFromName(std::string_view stateName);
std::string_view MotionKindName(MotionKind kind);

struct MotionInput {
  MotionKind kind = MotionKind::Idle;
  float stateTime = 0.0f;  // seconds in the current state
  float speed = 0.0f;      // ground speed, m/s
  int comboStep = 0;       // which attack of a combo (0, 1, 2 ...)
  float clock = 0.0f;      // seconds, for breathing and sway
  float phase = 0.0f;      // per-creature offset, so a herd does not move in step
};

struct JointPose {
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // about the joint's pivot
  glm::vec3 offset{0.0f};
  glm::vec3 scale{1.0f};  // about the pivot (squash on landing, breathing)
};

// The pose of one joint ("root", "body", "head", "neck", "tail", "leg_fl",
// "leg_fr", "leg_bl", "leg_br", "ear_l", "ear_r", "wing_l", "wing_r"); other
// joints keep still.
JointPose PoseJoint(const MotionInput& input, std::string_view joint);

// The kind PoseJoint plays: a creature that moves while its state says idle
// walks or runs, its legs following the ground speed.
MotionKind PlayedKind(const MotionInput& input);

// Cycles per second of a walk or run at `speed` (m/s); the gait's pose
// depends only on the fraction of the cycle reached.
float GaitCadence(MotionKind kind, float speed);

// Radians per second of the idle tail sway, the idle's most visible motion.
inline constexpr float kIdleSwayRate = 1.7f;

// Appends each joint's matrix for the pose (parents first, the model's
// joints up to kMaxJoints), times `world`: what the world shaders' uJoints take.
void PoseModel(const ModelData& data, const MotionInput& motion, const glm::mat4& world, std::vector<glm::mat4>& out);

// What the object's Animator (layer 0) or legacy Animation is playing, with
// the time spent in it; Idle with no animation component.
MotionInput ReadAnimationState(const GameObject& go);

}  // namespace wildkin
