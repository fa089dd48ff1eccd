/*
 * Maps a running time to a position in the clip for each wrap mode, and keeps the bones the clip
 * is limited to, one entry per game object.
 */
#include "platform/anim/animation_state.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"

namespace wildkin {

float AnimationState::clipTime(WrapMode resolved) const {
  if (length <= 0.0f) return 0.0f;
  switch (resolved) {
    case WrapMode::Loop: {
      // fmod keeps the sign of time, so a negative result needs one length added: at length 2,
      // -0.5 becomes 1.5.
      const float t = std::fmod(time, length);
      return t < 0.0f ? t + length : t;
    }
    case WrapMode::PingPong: {
      // There and back takes two lengths: at length 2, time 3 gives 4 - 3 = 1.
      float t = std::fmod(std::abs(time), 2.0f * length);
      return t > length ? 2.0f * length - t : t;
    }
    default:
      return std::clamp(time, 0.0f, length);
  }
}

const std::vector<AnimationState::MixingTransform>& AnimationState::mixingTransforms() const {
  static const std::vector<MixingTransform> kNone;
  return mixing_ ? *mixing_ : kNone;
}

void AnimationState::AddMixingTransform(Transform& mix, bool recursive) {
  if (!mixing_) mixing_ = std::make_unique<std::vector<MixingTransform>>();
  for (MixingTransform& m : *mixing_)
    if (m.object.get() == &mix.gameObject()) {
      m.recursive = recursive;
      return;
    }
  mixing_->push_back({Ref<GameObject>(&mix.gameObject()), recursive});
}

void AnimationState::RemoveMixingTransform(Transform& mix) {
  if (!mixing_) return;
  std::erase_if(*mixing_, [&](const MixingTransform& m) { return m.object.get() == &mix.gameObject(); });
}

}  // namespace wildkin
