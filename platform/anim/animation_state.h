#pragma once
// One clip of a legacy Animation as it plays: time, speed, weight, layer and
// how it wraps at its end. Fields may be changed by game code at any time
// (`anim["Run"]->speed = 2`).
//
// Every character holds one per clip, so the state is kept small: the names
// are shared text, the rarely used mixing bones live behind a pointer, and
// the enums are one byte each.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/enum_names.h"
#include "platform/engine/object.h"
#include "platform/engine/shared_text.h"

namespace wildkin {

class GameObject;
class Transform;

enum class WrapMode : uint8_t {
  Default,  // the Animation's wrapMode (Once when that is Default too)
  Once,     // stops and rewinds at the end
  Clamp = Once,
  Loop,
  PingPong,
  ClampForever,  // holds the last pose and keeps playing
};

constexpr auto EnumNames(WrapMode) {
  return std::array{EnumName{0, "Default"},  EnumName{1, "Once"},     EnumName{1, "Clamp"},
                    EnumName{2, "Loop"},     EnumName{3, "PingPong"}, EnumName{4, "ClampForever"}};
}

enum class QueueMode : uint8_t { CompleteOthers, PlayNow };
enum class PlayMode : uint8_t { StopSameLayer, StopAll };
enum class AnimationBlendMode : uint8_t { Blend, Additive };

struct AnimationState {
  struct MixingTransform {
    Ref<GameObject> object;
    bool recursive = true;
  };

  SharedText name;
  SharedText clipName;  // the clip played; differs from name for a queued copy
  float length = 0.0f;  // seconds at speed 1
  float speed = 1.0f;
  int layer = 0;
  float time = 0.0f;  // seconds since the start; keeps counting on a loop
  float weight = 0.0f;
  bool enabled = false;  // playing
  WrapMode wrapMode = WrapMode::Default;
  AnimationBlendMode blendMode = AnimationBlendMode::Blend;

  float normalizedTime() const { return length > 0.0f ? time / length : 0.0f; }
  void SetNormalizedTime(float t) { time = t * length; }
  // Where in the clip the pose is after wrapping (what the front end samples).
  float clipTime(WrapMode resolved) const;

  // Limits the clip to this bone (and its children when recursive).
  void AddMixingTransform(Transform& mix, bool recursive = true);
  void RemoveMixingTransform(Transform& mix);
  const std::vector<MixingTransform>& mixingTransforms() const;

  // A copy made by Animation::PlayQueued, and whether it still waits its turn.
  bool isQueuedCopy() const { return queuedCopy_; }
  bool isWaiting() const { return waiting_; }

 private:
  friend struct Animation;
  std::unique_ptr<std::vector<MixingTransform>> mixing_;  // null while there is none
  float targetWeight_ = 1.0f;
  float fadeSpeed_ = 0.0f;  // weight per second; 0 = not fading
  bool stopWhenFaded_ = false;
  bool queuedCopy_ = false;
  bool waiting_ = false;  // a queued copy not yet started
  bool inBlock_ = false;  // lives in its Animation's clip block, not on its own
  PlayMode queuedMode_ = PlayMode::StopSameLayer;
};

}  // namespace wildkin
