#pragma once
// Makes the scene's sounds audible: every clip an AudioSource starts (read
// from the engine's AudioLog) is mixed through SDL audio from
// content/audio/NAME.wav, fainter with distance from the listener, under the
// master, music (looping clips) and effects volumes. Without a sound device
// everything stays silent; a clip with no file is logged once.

#include <glm/glm.hpp>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <SDL.h>

namespace wildkin {

struct Settings;

class AudioPlayer {
 public:
  AudioPlayer() = default;
  ~AudioPlayer();
  AudioPlayer(const AudioPlayer&) = delete;
  AudioPlayer& operator=(const AudioPlayer&) = delete;

  // False (logged) when no device opens; the player then stays silent.
  bool Open();
  // Starts what the game started since the last call, updates loudness and
  // ends loops whose source stopped. `listener`: where the ears are.
  void Update(const Settings& settings, const glm::vec3& listener);
  // The interface's own click (button feedback).
  void PlayInterface(const std::string& clip, const Settings& settings);
  void SetPaused(bool paused);
  // Stops and closes the device (before SDL's audio is shut down).
  void Close();

  // Linear fall-off between 2 m (full) and 60 m (silent).
  static float Attenuation(float distance);
  int voiceCount();

 private:
  struct Clip {
    std::vector<float> samples;  // stereo, interleaved, at the device rate
  };
  struct Voice {
    std::shared_ptr<const Clip> clip;
    size_t frame = 0;
    float gain = 1.0f;
    bool loop = false;
    std::string source;  // object name, for distance and for ending loops
    float baseVolume = 1.0f;
    bool music = false;
  };

  std::shared_ptr<const Clip> ClipNamed(const std::string& name);
  static void Mix(void* self, Uint8* stream, int bytes);
  float GainFor(const Voice& v, const Settings& settings, const glm::vec3& listener) const;

  SDL_AudioDeviceID device_ = 0;
  SDL_AudioSpec spec_{};
  std::mutex mutex_;  // voices_ is shared with the audio thread
  std::vector<Voice> voices_;
  std::map<std::string, std::shared_ptr<const Clip>> clips_;
  size_t logIndex_ = 0;
};

}  // namespace wildkin
