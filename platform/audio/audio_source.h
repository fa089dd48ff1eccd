#pragma once
// Plays clips from a place in the scene. Headless nothing is heard: what
// starts is written to the AudioLog, and isPlaying follows the clip's length
// in game time (scaled by pitch). A disabled source or an inactive object
// plays nothing; disabling or deactivating stops it.

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"

namespace wildkin {

struct AudioSource : Component {
  std::shared_ptr<AudioClip> clip;
  float volume = 1.0f;  // 0..1
  float pitch = 1.0f;   // also the playback rate
  bool loop = false;
  bool playOnAwake = true;  // plays `clip` each time the source is enabled
  bool mute = false;

  // Starts `clip` from the beginning.
  void Play();
  // Stops the clip and every one-shot.
  void Stop();
  void Pause();
  void UnPause();
  // Plays a clip over whatever plays; it ends on its own and does not loop.
  void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);
  // A temporary object at `position` plays the clip and goes when it ends.
  static void PlayClipAtPoint(const std::shared_ptr<AudioClip>& clip, const glm::vec3& position, float volume = 1.0f);

  // The clip (not paused) or a one-shot is sounding.
  bool isPlaying() const { return (playing_ && !paused_) || !oneShots_.empty(); }
  // Seconds into `clip`.
  float time() const { return time_; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  template <class V>
  void Reflect(V& v) {
    v("clip", clip);
    v("volume", volume);
    v("pitch", pitch);
    v("loop", loop);
    v("playOnAwake", playOnAwake);
    v("mute", mute);
  }

  static void Methods(MethodTable& t) {
    t.Add("Play", &AudioSource::Play).Add("Stop", &AudioSource::Stop).Add("Pause", &AudioSource::Pause);
  }

 private:
  struct OneShot {
    std::string clip;
    float remaining;
  };
  float HeardVolume(float scale) const;

  std::vector<OneShot> oneShots_;
  float time_ = 0.0f;
  bool playing_ = false;
  bool paused_ = false;
};

}  // namespace wildkin
