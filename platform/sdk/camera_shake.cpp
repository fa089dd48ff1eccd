#include "platform/sdk/camera_shake.h"

#include <cmath>
#include <vector>

#include "platform/content/component_registry.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/game_time.h"
#include "platform/engine/random.h"

namespace wildkin {

// Runs the shakes after every LateUpdate: whatever places the camera in its
// LateUpdate (a follow camera), in whichever order the pools run, has done
// so before the offset goes on.
class CameraShakeSystem final : public EngineSystem {
 public:
  void Add(CameraShake& shake) {
    for (const auto& s : shakes_)
      if (s.get() == &shake) return;
    shakes_.emplace_back(&shake);
  }
  void BeforeGUI() override {
    for (const auto& ref : shakes_)
      if (CameraShake* s = ref.get(); s && s->isShaking && s->isActiveAndEnabled()) s->Advance();
    std::erase_if(shakes_, [](const Ref<CameraShake>& s) { return !s || !s->isShaking; });
  }

 private:
  std::vector<Ref<CameraShake>> shakes_;
};

glm::vec3 CameraShake::CurrentRest() const {
  const glm::vec3& now = transform().localPosition();
  // Holding no offset of ours, or moved by someone else since (who placed it
  // afresh): where it is now is the rest. Untouched since our last offset:
  // the stored rest is exact, where subtracting the offset would not be.
  return !offsetApplied_ || now != applied_ ? now : rest_;
}

void CameraShake::Shake(float seconds) {
  if (!(seconds > 0.0f)) seconds = duration;
  // An inactive camera is not seen; a shake kept for later would surprise.
  if (!(seconds > 0.0f) || !isActiveAndEnabled()) return;
  rest_ = CurrentRest();
  // A restart begins from the rest pose, never from the old shake's offset.
  if (offsetApplied_) transform().SetLocalPosition(rest_);
  offsetApplied_ = false;
  isShaking = true;
  elapsed_ = 0.0f;
  length_ = seconds;
  phase_ = 0.0f;
  from_ = glm::vec3(0.0f);
  to_ = Random::insideUnitSphere();
  Engine::Current().System<CameraShakeSystem>().Add(*this);
}

void CameraShake::StopShake() {
  if (!isShaking) return;
  const glm::vec3 rest = CurrentRest();
  isShaking = false;
  offsetApplied_ = false;
  transform().SetLocalPosition(rest);
}

void CameraShake::OnDisable() { StopShake(); }

void CameraShake::Advance() {
  const float dt = useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime;
  if (dt <= 0.0f) return;  // paused: hold the current offset
  rest_ = CurrentRest();
  elapsed_ += dt;
  if (elapsed_ >= length_) {
    StopShake();
    return;
  }
  if (frequency > 0.0f) {
    phase_ += dt * frequency;
  } else {
    phase_ = 1.0f;
  }
  // A very long frame skips directions it would never have shown.
  if (phase_ >= 2.0f) phase_ = 1.0f + std::fmod(phase_, 1.0f);
  while (phase_ >= 1.0f) {
    from_ = to_;
    to_ = Random::insideUnitSphere();
    phase_ -= 1.0f;
  }
  const float strength = magnitude * (1.0f - elapsed_ / length_);
  applied_ = rest_ + glm::mix(from_, to_, phase_) * strength;
  offsetApplied_ = true;
  transform().SetLocalPosition(applied_);
}

WILDKIN_REGISTER_COMPONENT(CameraShake);

}  // namespace wildkin
