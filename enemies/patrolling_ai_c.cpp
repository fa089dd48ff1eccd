/*
 * Walks a creature about on its own while the AIsetC beside it is in the Idle state, at a running
 * pace once `Run` is set. Start copies the model, animator and clip names from that AI and saves
 * the edited durations, because Turn later overwrites them. Update then steps a stand-and-move
 * cycle on `state` and `wait`, with Turn opening each moving leg. Controller hits change the
 * heading but leave the leg's timer running.
 */
#include "enemies/patrolling_ai_c.h"

#include <string_view>

#include "game/global_condition_c.h"
#include "platform/anim/animation.h"
#include "platform/anim/animator.h"
#include "platform/content/component_registry.h"
#include "platform/engine/engine_all.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collision.h"

namespace wildkin {

WILDKIN_REGISTER_COMPONENT(PatrollingAiC);

namespace {

constexpr int kHeadings = 360;           // a turn draws 0 .. 359
constexpr int kCollisionHeadings = 180;  // a bump draws 0 .. 179

// The ground must match by its whole name, the other parts anywhere in the name: "BigRock2" is
// ignored, while "Terrain2" makes the creature turn.
bool TurnsAway(const GameObject& other) {
  const std::string_view n = other.name();
  if (n == PatrollingAiC::kGroundName) return false;
  for (const char* part : PatrollingAiC::kNoTurnNameParts)
    if (n.find(part) != std::string_view::npos) return false;
  return true;
}

}  // namespace

void PatrollingAiC::Start() {
  if (Target) Target->SetActive(false);
  ai = GetComponent<AIsetC>();
  if (!ai) {
    Log::Errorf("PatrollingAiC: '{}' has no AIsetC beside it; it will not patrol", name());
  } else {
    mainModel = ai->mainModel;
    useMecanim = ai->useMecanim;
    movingAnimation = ai->movingAnimation;
    walkAnimation = ai->walkAnimation;
    idleAnimation = ai->idleAnimation;
    animator = ai->animator;
  }
  if (!mainModel) mainModel = &gameObject();
  if (!animator) animator = mainModel->GetComponentInChildren<Animator>();
  if (!Player) Player = GameObject::FindWithTag("Player");
  Duration = idleDuration;
  d2 = moveDuration;
  controller = GetComponent<CharacterController>();
  clips = mainModel->GetComponent<Animation>();
}

void PatrollingAiC::Update() {
  const AIsetC* owner = ai.get();  // one handle look-up a frame; destroys wait for the frame's end
  if (!owner) return;
  // `i` records that the flight has had its first turn, so the creature bolts at once instead of
  // finishing its walk, and does so once rather than every frame.
  if (Run && i == 0) {
    Turn();
    i = 1;
  }
  if (GlobalConditionC::freezeAll) {
    PlayIdle();
    state = 0;
    wait = 0.0f;
    return;
  }
  // While the AI is in another state, `state` and `wait` keep their values, so an interrupted leg
  // continues from where it stopped.
  if (owner->followState != AIState::Idle) return;

  if (state == 1) {
    if (CharacterController* mover = controller.get()) mover->Move(transform().forward() * speed * Time::deltaTime);
  }
  if (state == 0 && wait >= idleDuration) Turn();
  // A fleeing creature skips the idle pose: once a flight turn has set idleDuration to 0, the next
  // frame's check starts another leg.
  if (state == 1 && wait >= moveDuration) {
    if (!Run) PlayIdle();
    state = 0;
    wait = 0.0f;
  }
  wait += Time::deltaTime;
}

void PatrollingAiC::Turn() {
  SetHeading(static_cast<float>(Random::Range(0, kHeadings)));
  if (!movingAnimation.empty()) {
    Animation* legacy = Clips();
    if (Run) {
      idleDuration = 0.0f;
      speed = runSpeed;
      // Built from the saved d2 rather than from moveDuration, so repeated flight turns do not add
      // up: 3 s becomes 8 s every time.
      moveDuration = d2 + kFlightExtraMove;
      if (useMecanim) {
        if (animator) {
          animator->SetBool("run", true);
          animator->SetBool("walk", false);
        }
      } else if (legacy) {
        AIsetC::FadeTo(*legacy, movingAnimation);
      }
    } else {
      i = 0;
      speed = walkSpeed;
      idleDuration = Duration;
      moveDuration = d2;
      if (useMecanim) {
        if (animator) {
          animator->SetBool("run", false);
          animator->SetBool("walk", true);
        }
      } else if (legacy) {
        AIsetC::FadeTo(*legacy, walkAnimation);
      }
    }
  }
  state = 1;
  wait = 0.0f;
}

void PatrollingAiC::OnControllerColliderHit(const ControllerColliderHit& hit) {
  if (!hit.gameObject || !TurnsAway(*hit.gameObject)) return;
  SetHeading(static_cast<float>(Random::Range(0, kCollisionHeadings)));
}

void PatrollingAiC::PlayIdle() {
  if (useMecanim) {
    if (animator) {
      animator->SetBool("run", false);
      animator->SetBool("walk", false);
    }
  } else if (Animation* legacy = Clips()) {
    AIsetC::FadeTo(*legacy, idleAnimation);
  }
}

void PatrollingAiC::SetHeading(float degrees) {
  glm::vec3 euler = transform().eulerAngles();
  euler.y = degrees;
  transform().SetEulerAngles(euler);
}

Animation* PatrollingAiC::Clips() const { return clips.get(); }

}  // namespace wildkin
