/*
 * Moves a follower after its master with a small state machine. Start puts it on the master's
 * position, idle and at walking speed; Update then measures the distance and switches between
 * standing and following, and Pose turns each switch into an animator flag or a legacy clip.
 * Without a master, or while frozen by its own flag or the global one, Update changes nothing, so
 * state and pose stay as they were.
 */
#include "player/follow_player.h"

#include <glm/glm.hpp>

#include "game/global_condition_c.h"
#include "platform/anim/animation.h"
#include "platform/content/component_registry.h"
#include "platform/engine/game_time.h"
#include "platform/engine/log.h"
#include "platform/physics/character_controller.h"

namespace wildkin {

namespace {
// Ignores height: a master straight overhead is at distance 0.
float HorizontalDistance(const glm::vec3& a, const glm::vec3& b) {
  return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}
}  // namespace

void FollowPlayer::Start() {
  gameObject().SetTag("Friend");
  if (!mainModel) mainModel = &gameObject();
  if (useMecanim && !animator) animator = mainModel->GetComponentInChildren<Animator>();
  followState = AIStatef::Idle;
  IdlePose();
  if (master) transform().SetPosition(master->position());
  speed = WalkSpeed;
}

void FollowPlayer::Update() {
  if (!master || freeze || GlobalConditionC::freezeAll) return;

  const glm::vec3 target = master->position();
  switch (followState) {
    case AIStatef::Idle:
      // Following starts at 2 and ends at 1 by default; the gap keeps small steps of the master
      // from flipping the state back and forth.
      if (glm::distance(transform().position(), target) >= startFollowDistance) {
        followState = AIStatef::FollowMaster;
        MovingPose();
      }
      break;

    case AIStatef::FollowMaster: {
      const float d = glm::distance(transform().position(), target);
      // With detectRange 50 the limit is 25: at distance 30 the speed is 7, at 24 it is 3.
      const float runBeyond = detectRange * 0.5f;
      if (d >= runBeyond && speed != RunSpeed)
        speed = RunSpeed;
      else if (d < runBeyond && speed != WalkSpeed)
        speed = WalkSpeed;

      if (d > masterDistance) {
        if (auto* controller = GetComponent<CharacterController>()) {
          // Steps along the facing set by the previous LookAt, so the path trails the master's
          // turns by a frame.
          controller->Move(transform().forward() * speed * Time::deltaTime);
        } else if (!reportedNoController_) {
          Log::Errorf("FollowPlayer: '{}' has no character controller to move with", gameObject().name());
          reportedNoController_ = true;
        }
        transform().LookAt(target);
      } else {
        followState = AIStatef::Idle;
        IdlePose();
      }
      break;
    }

    case AIStatef::Pausing:
      if (HorizontalDistance(transform().position(), target) <= detectRange) followState = AIStatef::FollowMaster;
      break;
  }
}

void FollowPlayer::IdlePose() { Pose(false); }
void FollowPlayer::MovingPose() { Pose(true); }

void FollowPlayer::Pose(bool moving) {
  if (useMecanim) {
    if (animator) animator->SetBool("run", moving);
    return;
  }
  const std::string& clip = moving ? movingAnimation : idleAnimation;
  if (clip.empty() || !mainModel) return;
  if (auto* animation = mainModel->GetComponentInChildren<Animation>()) animation->CrossFade(clip);
}

WILDKIN_REGISTER_COMPONENT(FollowPlayer);

}  // namespace wildkin
