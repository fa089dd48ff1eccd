/*
 * Computes joint matrices from an object's animation state with sines and clamped ramps instead of
 * stored keyframes. ReadAnimationState turns the playing state or clip into a MotionKind, a time
 * and a combo step; speed, clock and phase keep their zero defaults there and have to be filled in
 * by the caller. PoseModel then asks PoseJoint for a pose per joint and chains the results from
 * parent to child. Nothing is remembered between calls, so the same input gives the same pose.
 */
#include "frontend/motion.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>

#include "frontend/model.h"
#include "platform/anim/animation.h"
#include "platform/anim/animator.h"
#include "platform/engine/game_object.h"

namespace wildkin {
namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

glm::quat AxisAngle(float degrees, const glm::vec3& axis) { return glm::angleAxis(glm::radians(degrees), axis); }

constexpr glm::vec3 kPitch{1, 0, 0};  // nod / leg swing
constexpr glm::vec3 kYaw{0, 1, 0};
constexpr glm::vec3 kRoll{0, 0, 1};

bool IsLeg(std::string_view j) { return j.starts_with("leg_"); }
// Diagonal pairs move together, like a trot.
float LegSign(std::string_view j) { return (j == "leg_fl" || j == "leg_br") ? 1.0f : -1.0f; }

// Takes the last digit alone, searching from the end: "bite_2" gives 2, "attack12" also gives 2,
// and a name without digits gives 0.
int ComboStepOf(std::string_view name) {
  for (auto it = name.rbegin(); it != name.rend(); ++it)
    if (std::isdigit(static_cast<unsigned char>(*it))) return *it - '0';
  return 0;
}

JointPose Gait(const MotionInput& in, std::string_view j, float cadence, float swing, float bounce) {
  JointPose p;
  // The phase is added in seconds before the cadence is applied, so at 2 cycles per second a phase
  // of 0.25 shifts the gait by half a cycle.
  const float t = (in.clock + in.phase) * cadence * glm::two_pi<float>();
  if (IsLeg(j)) p.rotation = AxisAngle(std::sin(t) * swing * LegSign(j), kPitch);
  // The absolute value lifts the root twice per cycle, once for the swing of each diagonal leg
  // pair.
  if (j == "root") p.offset.y = std::abs(std::sin(t)) * bounce;
  if (j == "head") p.rotation = AxisAngle(std::sin(t * 2.0f) * 4.0f, kPitch);
  if (j == "tail") p.rotation = AxisAngle(std::sin(t) * 18.0f, kYaw);
  if (j == "ear_l" || j == "ear_r") p.rotation = AxisAngle(-10.0f - std::sin(t * 2.0f) * 6.0f, kPitch);
  if (j == "wing_l" || j == "wing_r") p.rotation = AxisAngle(std::sin(t * 2.0f) * 35.0f * (j == "wing_l" ? 1.0f : -1.0f), kRoll);
  return p;
}

JointPose Idle(const MotionInput& in, std::string_view j) {
  JointPose p;
  const float t = in.clock + in.phase;
  if (j == "body") p.scale = glm::vec3(1.0f, 1.0f + std::sin(t * 2.4f) * 0.025f, 1.0f);  // breathing
  if (j == "tail") p.rotation = AxisAngle(std::sin(t * kIdleSwayRate) * 12.0f, kYaw);
  // The right ear runs one radian ahead of the left, so the two do not twitch in unison.
  if (j == "ear_l" || j == "ear_r") p.rotation = AxisAngle(std::sin(t * 1.3f + (j == "ear_l" ? 0.0f : 1.0f)) * 8.0f, kRoll);
  if (j == "head") p.rotation = AxisAngle(std::sin(t * 0.6f) * 6.0f, kYaw);
  if (j == "wing_l" || j == "wing_r") p.rotation = AxisAngle(std::sin(t * 6.0f) * 25.0f * (j == "wing_l" ? 1.0f : -1.0f), kRoll);
  return p;
}

// 0 -> 1 -> 0 over `length` seconds.
float Pulse(float time, float length) { return std::sin(std::clamp(time / length, 0.0f, 1.0f) * glm::pi<float>()); }

}  // namespace

MotionKind MotionKindFromName(std::string_view stateName) {
  const std::string n = Lower(stateName);
  // The first word found anywhere in the name wins, so the order matters. "death" contains "eat"
  // and has to come before it, and "run_attack" is an attack because the attack words precede
  // "run".
  static constexpr std::pair<std::string_view, MotionKind> kWords[] = {
      {"death", MotionKind::Death}, {"die", MotionKind::Death},     {"dead", MotionKind::Death},
      {"hurt", MotionKind::Hurt},   {"hit", MotionKind::Hurt},      {"flinch", MotionKind::Hurt},
      {"damage", MotionKind::Hurt}, {"sleep", MotionKind::Sleep},   {"sit", MotionKind::Sit},
      {"rest", MotionKind::Sit},    {"swim", MotionKind::Swim},     {"jump", MotionKind::Jump},
      {"eat", MotionKind::Eat},     {"drink", MotionKind::Drink},   {"skill", MotionKind::Skill},
      {"magic", MotionKind::Skill}, {"cast", MotionKind::Skill},    {"special", MotionKind::Skill},
      {"attack", MotionKind::Attack}, {"bite", MotionKind::Attack}, {"claw", MotionKind::Attack},
      {"maul", MotionKind::Attack}, {"strike", MotionKind::Attack}, {"run", MotionKind::Run},
      {"sprint", MotionKind::Run},  {"walk", MotionKind::Walk},     {"move", MotionKind::Walk},
      {"trot", MotionKind::Walk}};
  for (const auto& [word, kind] : kWords)
    if (n.find(word) != std::string::npos) return kind;
  return MotionKind::Idle;
}

std::string_view MotionKindName(MotionKind kind) {
  // Indexed by the enum's value, so the order must match MotionKind; a new kind needs its name at
  // the same place.
  static constexpr std::string_view kNames[] = {"idle",   "walk",  "run",   "jump",  "swim", "eat",  "drink",
                                                "attack", "skill", "hurt", "death", "sit",  "sleep"};
  return kNames[static_cast<int>(kind)];
}

MotionKind PlayedKind(const MotionInput& in) {
  // Speed overrides Idle alone, so a moving creature that attacks keeps its attack. At 0.3 m/s it
  // still idles, at 2 it walks, and it runs only above 4.
  if (in.kind == MotionKind::Idle && in.speed > 0.3f) return in.speed > 4.0f ? MotionKind::Run : MotionKind::Walk;
  return in.kind;
}

float GaitCadence(MotionKind kind, float speed) {
  // A run at 6 m/s gives 2.1 cycles per second and a walk at 2 m/s gives 1.2. The lower limits
  // keep the legs moving when a walk or run state plays at zero speed.
  return kind == MotionKind::Run ? std::clamp(speed * 0.35f, 1.6f, 3.2f) : std::clamp(speed * 0.6f, 0.8f, 2.2f);
}

JointPose PoseJoint(const MotionInput& in, std::string_view j) {
  const MotionKind kind = PlayedKind(in);
  switch (kind) {
    case MotionKind::Idle: return Idle(in, j);
    case MotionKind::Walk: return Gait(in, j, GaitCadence(kind, in.speed), 28.0f, 0.04f);
    case MotionKind::Run: return Gait(in, j, GaitCadence(kind, in.speed), 42.0f, 0.12f);
    case MotionKind::Swim: {
      JointPose p = Gait(in, j, 1.0f, 30.0f, 0.0f);
      // Replaces the height Gait set, holding the body low with a slow bob between -0.40 and
      // -0.30.
      if (j == "root") p.offset.y = -0.35f + std::sin((in.clock + in.phase) * 2.0f) * 0.05f;
      return p;
    }
    case MotionKind::Jump: {
      JointPose p;
      if (IsLeg(j)) p.rotation = AxisAngle(j.ends_with("f") || j[5] == 'f' ? -35.0f : 35.0f, kPitch);
      // A squash at take-off and on landing, stretched in the air.
      if (j == "body") {
        // The width changes by the inverse square root of the height, which keeps the volume: 0.88
        // high gives about 1.07 wide and deep.
        const float s = in.stateTime < 0.1f || in.stateTime > 0.6f ? 0.88f : 1.06f;
        p.scale = glm::vec3(1.0f / std::sqrt(s), s, 1.0f / std::sqrt(s));
      }
      return p;
    }
    case MotionKind::Eat:
    case MotionKind::Drink: {
      JointPose p = Idle(in, j);
      const float dip = kind == MotionKind::Drink ? 40.0f : 32.0f;
      // Overwrites the idle head turn; the head nibbles 6 degrees either side of the dip, so 26 to
      // 38 when eating.
      if (j == "head" || j == "neck") p.rotation = AxisAngle(dip + std::sin(in.clock * 9.0f) * 6.0f, kPitch);
      return p;
    }
    case MotionKind::Attack: {
      JointPose p;
      const float k = Pulse(in.stateTime, 0.45f);
      // Three variants repeat: step 0 lifts the head and swings both forelegs together, step 1
      // turns the head the other way and the forelegs against each other, step 2 rolls the head.
      // Step 3 looks like step 0.
      const int step = in.comboStep % 3;
      if (j == "root") p.offset.z = k * 0.25f;
      if (j == "head") p.rotation = AxisAngle((step == 1 ? 25.0f : -20.0f) * k, step == 2 ? kRoll : kPitch);
      if (j == "leg_fl" || j == "leg_fr") p.rotation = AxisAngle(-50.0f * k * (step == 1 ? LegSign(j) : 1.0f), kPitch);
      if (j == "body") p.rotation = AxisAngle(-8.0f * k, kPitch);
      return p;
    }
    case MotionKind::Skill: {
      JointPose p;
      const float k = Pulse(in.stateTime, 0.8f);
      if (j == "root") p.offset.y = k * 0.3f;
      // The pulse rises and falls, so the body makes a full turn by 0.4 s and unwinds it by 0.8 s.
      if (j == "body") p.rotation = AxisAngle(k * 360.0f, kYaw);
      if (j == "head") p.rotation = AxisAngle(-30.0f * k, kPitch);
      return p;
    }
    case MotionKind::Hurt: {
      JointPose p;
      const float k = Pulse(in.stateTime, 0.3f);
      if (j == "root") p.offset.z = -0.3f * k;  // knocked back
      if (j == "body") p.rotation = AxisAngle(12.0f * k, kRoll);
      if (j == "head") p.rotation = AxisAngle(-20.0f * k, kPitch);
      return p;
    }
    case MotionKind::Death: {
      JointPose p;
      // A ramp rather than a pulse, so the body stays down. The fall ends at 0.6 s; the sinking
      // runs from 1.5 to 2.5 s.
      const float k = std::clamp(in.stateTime / 0.6f, 0.0f, 1.0f);
      if (j == "root") {
        p.rotation = AxisAngle(85.0f * k, kRoll);  // falls on its side
        p.offset.y = -std::clamp(in.stateTime - 1.5f, 0.0f, 1.0f) * 0.8f;  // then sinks
      }
      if (IsLeg(j)) p.rotation = AxisAngle(20.0f * k * LegSign(j), kPitch);
      return p;
    }
    case MotionKind::Sit:
    case MotionKind::Sleep: {
      JointPose p = Idle(in, j);
      if (j == "root") p.offset.y = -0.15f;
      if (j == "leg_bl" || j == "leg_br") p.rotation = AxisAngle(70.0f, kPitch);
      if (j == "leg_fl" || j == "leg_fr") p.rotation = AxisAngle(kind == MotionKind::Sleep ? -70.0f : 0.0f, kPitch);
      if (j == "head" && kind == MotionKind::Sleep) p.rotation = AxisAngle(30.0f, kPitch);
      return p;
    }
  }
  return {};
}

void PoseModel(const ModelData& data, const MotionInput& motion, const glm::mat4& world, std::vector<glm::mat4>& out) {
  const glm::mat4 identity(1.0f);
  std::array<glm::mat4, kMaxJoints> local;
  const size_t count = std::min(data.joints.size(), local.size());
  for (size_t j = 0; j < count; ++j) {
    const ModelJoint& joint = data.joints[j];
    const JointPose pose = PoseJoint(motion, joint.name);
    const glm::mat4 parent = joint.parent >= 0 ? local[static_cast<size_t>(joint.parent)] : identity;
    // Read from the right: the pivot moves to the origin, scale and rotation act there, and the
    // joint returns to its pivot plus offset. The parent's matrix applies last, so it must already
    // be in `local`, which is why parents precede children.
    local[j] = parent * glm::translate(identity, joint.pivot + pose.offset) * glm::mat4_cast(pose.rotation) *
               glm::scale(identity, pose.scale) * glm::translate(identity, -joint.pivot);
    // `world` is applied on output alone; kept in `local`, it would be multiplied in again for
    // every child.
    out.push_back(world * local[j]);
  }
}

MotionInput ReadAnimationState(const GameObject& go) {
  MotionInput in;
  if (const Animator* animator = go.GetComponent<Animator>(); animator && animator->isActiveAndEnabled()) {
    const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    in.kind = MotionKindFromName(info.name);
    in.stateTime = info.normalizedTime * info.length;
    in.comboStep = ComboStepOf(info.name);
    return in;
  }
  if (const Animation* animation = go.GetComponent<Animation>(); animation && animation->isActiveAndEnabled()) {
    const AnimationState* best = nullptr;
    // The heaviest enabled state wins, and on equal weights the earlier one stays.
    for (const auto& s : animation->states())
      if (s->enabled && (!best || s->weight > best->weight)) best = s.get();
    if (best) {
      in.kind = MotionKindFromName(best->clipName.empty() ? best->name : best->clipName);
      in.stateTime = best->time;
      in.comboStep = ComboStepOf(best->name);
      // Combo clips named without numbers ("bite", "claw", "maul") take
      // their order from the component's clip list.
      if (in.kind == MotionKind::Attack && in.comboStep == 0) {
        // Counts the attack clips listed before this one: for "bite", "run", "claw", the claw gets
        // step 1.
        int index = 0;
        for (const auto& s : animation->states()) {
          if (s.get() == best) break;
          if (MotionKindFromName(s->name) == MotionKind::Attack) ++index;
        }
        in.comboStep = index;
      }
    }
  }
  return in;
}

}  // namespace wildkin
