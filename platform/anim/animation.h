#pragma once
// Legacy clip player: clips by name, played, cross-faded and queued per layer.
// Time advances in Update by Time::deltaTime x each state's speed; a clip
// that wraps Once stops and rewinds at its end. Holds state only: the front
// end samples the playing states, tests read them and the play history.
//
// Every character of a template holds the same clip list, so the list is a
// shared one (the template's copy serves every clone until one writes its
// own), and the states made from it live side by side in one block.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animation_state.h"
#include "platform/engine/component.h"
#include "platform/engine/shared_list.h"
#include "platform/engine/shared_text.h"

namespace wildkin {

struct Animation : Component {
  struct PlayRecord {
    enum class Kind : uint8_t { Play, CrossFade, Queued };
    std::string clip;
    float time = 0.0f;  // game time it started
    Kind kind = Kind::Play;
  };

  // A clip as content declares it; added at wake-up.
  struct ClipSetting {
    std::string name;
    float length = 1.0f;
    WrapMode wrapMode = WrapMode::Default;
    float speed = 1.0f;
    int layer = 0;
    friend bool operator==(const ClipSetting&, const ClipSetting&) = default;
    template <class V>
    void Reflect(V& v) {
      v("name", name);
      v("length", length);
      v("wrapMode", wrapMode);
      v("speed", speed);
      v("layer", layer);
    }
  };

  // Frees a state unless it lives in the clip block.
  struct StateDeleter {
    void operator()(AnimationState* s) const {
      if (!s->inBlock_) delete s;
    }
  };
  using StatePtr = std::unique_ptr<AnimationState, StateDeleter>;

  SharedText clip;  // the default clip, played by Play() and when enabled
  bool playAutomatically = true;
  WrapMode wrapMode = WrapMode::Default;  // for clips that say Default

  // Adds (or replaces the length and wrap mode of) a clip.
  AnimationState* AddClip(const std::string& name, float length, WrapMode mode = WrapMode::Default);
  void RemoveClip(std::string_view name);
  // The clip's state, or null (logged) when there is none.
  AnimationState* GetClip(std::string_view name);
  AnimationState* operator[](std::string_view name) { return GetClip(name); }
  int GetClipCount() const;

  // Plays the default clip.
  bool Play();
  // Starts the clip (a playing one keeps its time) and stops the others on
  // its layer, or all of them. False when there is no such clip.
  bool Play(std::string_view name, PlayMode mode = PlayMode::StopSameLayer);
  // Fades the clip in and the others on its layer out over fadeLength seconds.
  void CrossFade(std::string_view name, float fadeLength = 0.3f, PlayMode mode = PlayMode::StopSameLayer);
  // Plays a copy of the clip: at once (PlayNow), or once everything else on
  // its layer has finished (CompleteOthers). The copy is removed at the
  // Update after it stops, which ends the returned pointer's life.
  AnimationState* PlayQueued(std::string_view name, QueueMode queue = QueueMode::CompleteOthers,
                             PlayMode mode = PlayMode::StopSameLayer);
  // Stopping rewinds.
  void Stop();
  void Stop(std::string_view name);
  void Rewind();
  void Rewind(std::string_view name);

  // The clip, or a queued copy of it, is playing.
  bool IsPlaying(std::string_view name) const;
  bool isPlaying() const;

  WrapMode ResolvedWrapMode(const AnimationState& s) const;
  const std::vector<StatePtr>& states() const { return states_; }
  // The latest plays (at least the last 256), oldest first.
  const std::vector<PlayRecord>& history() const { return history_; }

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  template <class V>
  void Reflect(V& v) {
    v("clip", clip);
    v("playAutomatically", playAutomatically);
    v("wrapMode", wrapMode);
    v("clips", clipSettings_);
  }

  static void Methods(MethodTable& t) {
    t.Add("Play", static_cast<bool (Animation::*)()>(&Animation::Play))
        .Add("Stop", static_cast<void (Animation::*)()>(&Animation::Stop))
        .Add("CrossFade", &Animation::CrossFadeByName)
        .Add("PlayQueued", &Animation::PlayQueuedByName);
  }

 private:
  void CrossFadeByName(std::string clip) { CrossFade(clip); }
  void PlayQueuedByName(std::string clip) { PlayQueued(clip); }

  AnimationState* Find(std::string_view name) const;
  static void StopState(AnimationState& s);
  void StopOthers(const AnimationState& keep, int layer, PlayMode mode);
  void StartQueued(AnimationState& copy);
  void StartWaitingCopies();
  void Record(PlayRecord::Kind kind, const SharedText& clipName);
  void CountQueuedCopies();

  SharedList<ClipSetting> clipSettings_;
  // The states of the clip list, made at wake-up; declared before states_,
  // whose pointers into it must go first.
  std::unique_ptr<AnimationState[]> block_;
  std::vector<StatePtr> states_;
  std::vector<PlayRecord> history_;
  std::unique_ptr<std::vector<std::string>> warned_;  // content warnings already logged
  int blockUsed_ = 0;                                 // states of block_ handed out
  int blockSize_ = 0;
  int queuedCopies_ = 0;  // queued copies in states_: Update skips their upkeep while there is none
};

}  // namespace wildkin

template <>
struct std::hash<wildkin::Animation::ClipSetting> {
  size_t operator()(const wildkin::Animation::ClipSetting& c) const noexcept {
    size_t h = std::hash<std::string>()(c.name);
    for (size_t part : {std::hash<float>()(c.length), std::hash<int>()(static_cast<int>(c.wrapMode)),
                        std::hash<float>()(c.speed), std::hash<int>()(c.layer)})
      h = h * 31 + part;
    return h;
  }
};
