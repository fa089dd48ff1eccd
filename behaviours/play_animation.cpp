/*
 * Start caches the animator and Update requests the same state every frame; without an animator
 * nothing happens.
 */
#include "behaviours/play_animation.h"

#include "platform/anim/animator.h"
#include "platform/content/component_registry.h"
#include "platform/engine/engine_all.h"

namespace wildkin {

void playAnimation::Start() { anim = GetComponent<Animator>(); }

void playAnimation::Update() {
  if (anim) anim->Play(kState);
}

WILDKIN_REGISTER_COMPONENT(playAnimation);

}  // namespace wildkin
