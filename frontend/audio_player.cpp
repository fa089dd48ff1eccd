/*
 * Turns entries of the engine's audio log into voices and mixes them in a callback that SDL runs
 * on its own thread. Update reads the new entries, loads their clips, ends stale loops and sets
 * the gains; Mix advances and sums the voices and drops finished one-shots. Both sides share
 * voices_, so it is touched under mutex_, while the clip cache and log position stay outside the
 * callback and need no lock. Open must succeed before anything is heard.
 */
#include "frontend/audio_player.h"

#include <algorithm>
#include <cstring>

#include "frontend/settings.h"
#include "platform/audio/audio_log.h"
#include "platform/audio/audio_source.h"
#include "platform/content/content_root.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"

namespace wildkin {
namespace {

constexpr int kRate = 48000;
constexpr float kFullVolumeDistance = 2.0f;
constexpr float kSilentDistance = 60.0f;

// The name becomes part of a path, so separators, a leading dot and an empty name are refused:
// "steps" passes, "../steps" does not.
bool PlainName(const std::string& name) {
  return !name.empty() && name.find_first_of("/\\") == std::string::npos && !name.starts_with(".");
}

}  // namespace

AudioPlayer::~AudioPlayer() { Close(); }

void AudioPlayer::Close() {
  // SDL lets a running callback finish before this returns, so Mix cannot use the player while its
  // members are destroyed.
  if (device_) SDL_CloseAudioDevice(device_);
  device_ = 0;
}

bool AudioPlayer::Open() {
  if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warningf("frontend: no sound: {}", SDL_GetError());
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &AudioPlayer::Mix;
  want.userdata = this;
  // Allowing no changes (the last 0) makes SDL convert for the hardware, so Mix can count on
  // stereo floats at 48000 Hz.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &spec_, 0);
  if (!device_) {
    Log::Warningf("frontend: no sound: {}", SDL_GetError());
    return false;
  }
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

float AudioPlayer::Attenuation(float distance) {
  if (distance <= kFullVolumeDistance) return 1.0f;
  if (distance >= kSilentDistance) return 0.0f;
  // At 31 m this gives 1 - 29 / 58 = 0.5.
  return 1.0f - (distance - kFullVolumeDistance) / (kSilentDistance - kFullVolumeDistance);
}

std::shared_ptr<const AudioPlayer::Clip> AudioPlayer::ClipNamed(const std::string& name) {
  if (auto found = clips_.find(name); found != clips_.end()) return found->second;
  std::shared_ptr<Clip> clip;
  const auto path = ContentRoot::Path() / "audio" / (name + ".wav");
  SDL_AudioSpec spec{};
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (!PlainName(name) || !SDL_LoadWAV(path.string().c_str(), &spec, &data, &length)) {
    Log::Warningf("frontend: sound \"{}\" has no file {}; it stays silent", name, path.string());
  } else {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, 2, kRate) >= 0) {
      // SDL converts in place and the data may grow on the way, so the buffer is len_mult times
      // the file's length.
      std::vector<Uint8> buffer(static_cast<size_t>(length) * static_cast<size_t>(std::max(cvt.len_mult, 1)));
      std::memcpy(buffer.data(), data, length);
      cvt.buf = buffer.data();
      cvt.len = static_cast<int>(length);
      if (SDL_ConvertAudio(&cvt) == 0) {
        clip = std::make_shared<Clip>();
        clip->samples.resize(static_cast<size_t>(cvt.len_cvt) / sizeof(float));
        std::memcpy(clip->samples.data(), buffer.data(), clip->samples.size() * sizeof(float));
      }
    }
    SDL_FreeWAV(data);
    if (!clip) Log::Warningf("frontend: sound \"{}\" in {} cannot be converted; it stays silent", name, path.string());
  }
  // A failed load is cached as null too, which keeps the file from being tried and logged again.
  clips_[name] = clip;
  return clip;
}

float AudioPlayer::GainFor(const Voice& v, const Settings& settings, const glm::vec3& listener) const {
  float distance = 0.0f;
  // A voice without a source, or whose object is not found, keeps distance 0 and so is not
  // attenuated.
  if (GameObject* source = v.source.empty() ? nullptr : GameObject::Find(v.source))
    distance = glm::distance(source->transform().position(), listener);
  const float group = v.music ? settings.musicVolume : settings.effectsVolume;
  return v.baseVolume * group * settings.masterVolume * (v.music ? 1.0f : Attenuation(distance));
}

void AudioPlayer::Update(const Settings& settings, const glm::vec3& listener) {
  AudioLog& log = AudioLog::Current();
  const auto& entries = log.entries();
  if (logIndex_ > entries.size()) logIndex_ = 0;  // the log was cleared
  std::vector<Voice> started;
  for (; logIndex_ < entries.size(); ++logIndex_) {
    const AudioLogEntry& e = entries[logIndex_];
    // Entries are still consumed without a device, so a later Open does not start a backlog.
    if (!device_) continue;
    auto clip = ClipNamed(e.clip);
    if (!clip || clip->samples.empty()) continue;
    Voice v;
    v.clip = clip;
    v.loop = e.loop;
    v.music = e.loop;
    v.source = e.source;
    v.baseVolume = e.volume;
    started.push_back(std::move(v));
  }
  if (!device_) return;
  std::lock_guard lock(mutex_);
  for (Voice& v : started) voices_.push_back(std::move(v));
  // Only loops with a named source end here; one-shots are left for Mix to remove once played out.
  std::erase_if(voices_, [](const Voice& v) {
    if (!v.loop || v.source.empty()) return false;
    GameObject* go = GameObject::Find(v.source);
    const AudioSource* s = go ? go->GetComponent<AudioSource>() : nullptr;
    return !s || !s->isPlaying();
  });
  // Set under the same lock that added the voices, so Mix never plays a new one at the default
  // gain.
  for (Voice& v : voices_) v.gain = GainFor(v, settings, listener);
}

void AudioPlayer::PlayInterface(const std::string& clip, const Settings& settings) {
  if (!device_) return;
  auto data = ClipNamed(clip);
  if (!data) return;
  Voice v;
  v.clip = data;
  v.gain = settings.effectsVolume * settings.masterVolume;
  std::lock_guard lock(mutex_);
  voices_.push_back(std::move(v));
}

void AudioPlayer::SetPaused(bool paused) {
  if (device_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

int AudioPlayer::voiceCount() {
  std::lock_guard lock(mutex_);
  return static_cast<int>(voices_.size());
}

void AudioPlayer::Mix(void* self, Uint8* stream, int bytes) {
  auto& player = *static_cast<AudioPlayer*>(self);
  auto* out = reinterpret_cast<float*>(stream);
  const size_t frames = static_cast<size_t>(bytes) / (sizeof(float) * 2);
  std::fill(out, out + frames * 2, 0.0f);
  std::lock_guard lock(player.mutex_);
  for (Voice& v : player.voices_) {
    const size_t clipFrames = v.clip->samples.size() / 2;
    for (size_t f = 0; f < frames && clipFrames > 0; ++f) {
      // The end is tested before reading, so a finished one-shot rests at frame == clipFrames, the
      // value the clean-up below looks for.
      if (v.frame >= clipFrames) {
        if (!v.loop) break;
        v.frame = 0;
      }
      out[f * 2] += v.clip->samples[v.frame * 2] * v.gain;
      out[f * 2 + 1] += v.clip->samples[v.frame * 2 + 1] * v.gain;
      ++v.frame;
    }
  }
  std::erase_if(player.voices_, [](const Voice& v) { return !v.loop && v.frame >= v.clip->samples.size() / 2; });
  for (size_t i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace wildkin
