/*
 * Resolves the model once at start, then adds the upper-body bone as a mixing transform to each
 * listed clip.
 */
#include "combat/upper_body_animation_mix_c.h"

#include "platform/anim/animation.h"
#include "platform/content/component_registry.h"
#include "platform/engine/engine_all.h"
#include "platform/kit/status_c.h"

namespace wildkin {

void UpperBodyAnimationMixC::Start() {
  if (!mainModel) {
    if (auto* stat = GetComponent<StatusC>()) mainModel = stat->mainModel;
  }
  // Last resort after the status component, so mainModel is set from here on.
  if (!mainModel) mainModel = &gameObject();
  if (!upperBody) {
    Log::Warningf("UpperBodyAnimationMixC: '{}' has no upperBody bone", name());
    return;
  }
  auto* anim = mainModel->GetComponent<Animation>();
  if (!anim) {
    Log::Warningf("UpperBodyAnimationMixC: '{}' has no Animation on its main model", name());
    return;
  }
  for (const std::string& clip : animationFile) {
    if (clip.empty()) break;
    // A name the model has no clip for is skipped, and the remaining names are still handled.
    if (AnimationState* s = anim->GetClip(clip)) s->AddMixingTransform(*upperBody);
  }
}

WILDKIN_REGISTER_COMPONENT(UpperBodyAnimationMixC);

}  // namespace wildkin
