/*
 * Simulates playback by moving clocks. Play and PlayOneShot write an AudioLog entry with the
 * volume at that moment, so later changes to volume or mute do not alter it. Update then advances
 * the clip's position and counts the one-shots down until they run out.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_log.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_time.h"
#include "platform/engine/log.h"

namespace wildkin {

// The scale has no upper limit, so a one-shot can be boosted: volume 0.5, scale 3 and listener 1
// give 1.5.
float AudioSource::HeardVolume(float scale) const {
  if (mute) return 0.0f;
  const float v = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  const float s = std::isnan(scale) ? 0.0f : std::max(scale, 0.0f);
  return v * s * AudioListener::EffectiveVolume();
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    Log::Warningf("audio: '{}' cannot play while disabled or inactive", name());
    return;
  }
  if (!clip) return;
  time_ = 0.0f;
  playing_ = true;
  paused_ = false;
  AudioLog::Current().Record(
      {AudioLogEntry::Kind::Play, name(), clip->name, Time::time, HeardVolume(1.0f), loop, pitch});
}

void AudioSource::Stop() {
  playing_ = paused_ = false;
  time_ = 0.0f;
  oneShots_.clear();
}

void AudioSource::Pause() {
  // Holds the clip only; one-shots keep counting down in Update.
  if (playing_) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
  if (!oneShot) {
    Log::Warningf("audio: '{}' was given no clip to play once", name());
    return;
  }
  if (!isActiveAndEnabled()) {
    Log::Warningf("audio: '{}' cannot play while disabled or inactive", name());
    return;
  }
  oneShots_.push_back({oneShot->name, oneShot->length});
  AudioLog::Current().Record(
      {AudioLogEntry::Kind::OneShot, name(), oneShot->name, Time::time, HeardVolume(volumeScale), false, pitch});
}

void AudioSource::PlayClipAtPoint(const std::shared_ptr<AudioClip>& clip, const glm::vec3& position, float volume) {
  if (!clip) {
    Log::Warning("audio: PlayClipAtPoint was given no clip");
    return;
  }
  GameObject* go = GameObject::Create("One shot audio");
  go->transform().SetPosition(position);
  auto* source = go->AddComponent<AudioSource>();
  // Switched off so that an OnEnable arriving after the clip is set cannot log a second start.
  source->playOnAwake = false;
  source->clip = clip;
  source->volume = volume;
  source->Play();
  Destroy(go, std::max(clip->length, Time::fixedDeltaTime));
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Update() {
  if (AudioListener::pause) return;
  // A negative pitch also moves forwards: -2 over 0.5 s advances 1 s.
  const float advance = Time::deltaTime * std::abs(pitch);
  if (playing_ && !paused_) {
    const float length = clip ? clip->length : 0.0f;
    time_ += advance;
    // A missing or zero-length clip ends here even when looping, which also keeps a zero divisor
    // out of fmod.
    if (length <= 0.0f) {
      playing_ = false;
      time_ = 0.0f;
    } else if (time_ >= length) {
      if (loop) {
        // Keeps the overshoot: 2.3 s into a 2 s clip goes on from 0.3 s.
        time_ = std::fmod(time_, length);
      } else {
        playing_ = false;
        time_ = 0.0f;
      }
    }
  }
  for (OneShot& s : oneShots_) s.remaining -= advance;
  std::erase_if(oneShots_, [](const OneShot& s) { return s.remaining <= 0.0f; });
}

}  // namespace wildkin
