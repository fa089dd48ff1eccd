/*
 * Alternates a creature between standing and walking straight ahead, paced by one timer. Update
 * moves it while `state` is 1 and compares `wait` with the duration of the current state; Turn and
 * GoIdle switch the state, start the matching clip and zero the timer. A collision calls Turn
 * directly, so a bump can cut either phase short.
 */
#include "enemies/my_patrolling_ai_script.h"

#include "game/global_condition_c.h"
#include "platform/anim/animation.h"
#include "platform/content/component_registry.h"
#include "platform/engine/engine_all.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"

namespace wildkin {

void MyPatrollingAIScript::Start() {
  if (!mainModel) mainModel = &gameObject();
}

void MyPatrollingAIScript::Update() {
  // Runs on every frozen frame, which holds the timer at zero: a thawed creature stands for a full
  // idleDuration unless a bump turns it first.
  if (freeze || GlobalConditionC::freezeAll) {
    GoIdle();
    return;
  }
  const float dt = Time::deltaTime;
  if (state > 0) {
    const glm::vec3 step = transform().forward() * speed * dt;
    if (auto* cc = GetComponent<CharacterController>()) {
      cc->Move(step);
    } else if (auto* rb = GetComponent<Rigidbody>()) {
      rb->MovePosition(rb->position() + step);
      Log::Info("run");
    }
  }
  // Turn zeroes `wait`, so the move check below starts from a fresh leg. With the defaults it
  // stands about 2 s, then walks about 3 s.
  if (state == 0 && wait >= idleDuration) Turn();
  if (state > 0 && wait >= moveDuration) GoIdle();
  wait += dt;
}

void MyPatrollingAIScript::Turn() {
  glm::vec3 euler = transform().eulerAngles();
  euler.y = static_cast<float>(Random::Range(kMinHeading, kMaxHeading + 1));
  transform().SetEulerAngles(euler);
  CrossFade(movingAnimation);
  state = 1;
  wait = 0.0f;
}

void MyPatrollingAIScript::GoIdle() {
  CrossFade(idleAnimation);
  state = 0;
  wait = 0.0f;
}

void MyPatrollingAIScript::OnCollisionEnter(const Collision& collision) {
  const GameObject* other = collision.gameObject;
  if (!other) return;
  // The ground is the only thing walked on rather than into.
  const bool ground = other->name().find("Terrain") != std::string::npos && other->layer() == 0;
  if (!ground) Turn();
}

void MyPatrollingAIScript::CrossFade(const std::string& clip) const {
  if (clip.empty()) return;
  const GameObject* model = mainModel ? mainModel.get() : &gameObject();
  if (auto* anim = model->GetComponent<Animation>()) anim->CrossFade(clip, kCrossFade);
}

WILDKIN_REGISTER_COMPONENT(MyPatrollingAIScript);

}  // namespace wildkin
