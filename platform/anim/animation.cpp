/*
 * Keeps a state for each clip name plus short-lived copies for queued plays, and moves their time
 * and weight forward in Update. Awake turns the declared clip list into states, which OnEnable
 * needs before it can start the default clip. Play, CrossFade and PlayQueued set flags, weights
 * and targets on those states; Update then carries out the fades, ends Once clips, removes
 * finished copies and starts waiting ones. Update relies on queuedCopies_, so code that adds or
 * erases copies must keep that count right.
 */
#include "platform/anim/animation.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/play_history.h"
#include "platform/anim/warn_once.h"
#include "platform/engine/game_object.h"
#include "platform/engine/game_time.h"
#include "platform/engine/log.h"

namespace wildkin {

AnimationState* Animation::AddClip(const std::string& name, float length, WrapMode mode) {
  // Written as a negated test so that NaN is refused along with negative lengths; 0 is allowed.
  if (!(length >= 0.0f)) {
    Log::Warningf("anim: Animation on '{}': clip '{}' has a bad length", this->name(), name);
    return nullptr;
  }
  AnimationState* s = Find(name);
  if (!s) {
    // Block slots are handed out in order and not taken back, so removing a clip does not free its
    // slot for another. The inBlock_ mark keeps the deleter from freeing a slot on its own.
    if (blockUsed_ < blockSize_) {
      s = &block_[static_cast<size_t>(blockUsed_++)];
      s->inBlock_ = true;
    } else {
      s = new AnimationState();
    }
    states_.emplace_back(s);
    s->name = s->clipName = name;
  }
  s->length = length;
  s->wrapMode = mode;
  return s;
}

void Animation::RemoveClip(std::string_view name) {
  // Matching on clipName also removes queued copies of the clip, whose own names differ, hence the
  // recount.
  std::erase_if(states_, [&](const StatePtr& s) { return s->clipName == name; });
  CountQueuedCopies();
}

void Animation::CountQueuedCopies() {
  queuedCopies_ =
      static_cast<int>(std::count_if(states_.begin(), states_.end(), [](const auto& s) { return s->queuedCopy_; }));
}

AnimationState* Animation::Find(std::string_view name) const {
  for (const auto& s : states_)
    if (s->name == name) return s.get();
  return nullptr;
}

AnimationState* Animation::GetClip(std::string_view name) {
  AnimationState* s = Find(name);
  if (!s) {
    if (!warned_) warned_ = std::make_unique<std::vector<std::string>>();
    anim_detail::WarnOnce(*warned_, "anim: Animation on '{}' has no clip '{}'", this->name(), name);
  }
  return s;
}

int Animation::GetClipCount() const {
  return static_cast<int>(std::count_if(states_.begin(), states_.end(), [](const auto& s) { return !s->queuedCopy_; }));
}

WrapMode Animation::ResolvedWrapMode(const AnimationState& s) const {
  // The state's own mode wins, then the component's, then Once: a Default clip on a Default
  // component plays once.
  if (s.wrapMode != WrapMode::Default) return s.wrapMode;
  return wrapMode != WrapMode::Default ? wrapMode : WrapMode::Once;
}

void Animation::Record(PlayRecord::Kind kind, const SharedText& clipName) {
  anim_detail::AppendRecent(history_, PlayRecord{clipName.str(), Time::time, kind});
}

// Leaves waiting_ alone, so a queued copy keeps its turn when another clip starts; the Stop
// methods clear it themselves.
void Animation::StopState(AnimationState& s) {
  s.enabled = false;
  s.time = 0.0f;
  s.weight = 0.0f;
  s.fadeSpeed_ = 0.0f;
  s.stopWhenFaded_ = false;
}

void Animation::StopOthers(const AnimationState& keep, int layer, PlayMode mode) {
  for (const auto& s : states_)
    if (s.get() != &keep && (mode == PlayMode::StopAll || s->layer == layer)) StopState(*s);
}

bool Animation::Play() {
  if (clip.empty()) {
    Log::Warningf("anim: Animation on '{}' has no default clip", name());
    return false;
  }
  return Play(clip);
}

bool Animation::Play(std::string_view clipName, PlayMode mode) {
  AnimationState* s = GetClip(clipName);
  if (!s) return false;
  // The clip's own time is not touched: a playing clip carries on, while one ended by StopState
  // starts from 0.
  StopOthers(*s, s->layer, mode);
  s->enabled = true;
  s->weight = s->targetWeight_ = 1.0f;
  s->fadeSpeed_ = 0.0f;
  s->stopWhenFaded_ = false;
  Record(PlayRecord::Kind::Play, s->clipName);
  return true;
}

void Animation::CrossFade(std::string_view clipName, float fadeLength, PlayMode mode) {
  // A fade of 0, a negative one or NaN has no usable rate, so the clip switches at once.
  if (!(fadeLength > 0.0f)) {
    Play(clipName, mode);
    return;
  }
  AnimationState* s = GetClip(clipName);
  if (!s) return;
  // A repeat means the clip is still enabled and the newest history entry is a cross-fade to it; a
  // play of something else in between makes it a new entry.
  const bool repeat = s->enabled && !history_.empty() && history_.back().kind == PlayRecord::Kind::CrossFade &&
                      s->clipName == history_.back().clip;
  for (const auto& other : states_) {
    if (other.get() == s || (mode == PlayMode::StopSameLayer && other->layer != s->layer)) continue;
    if (!other->enabled) {
      StopState(*other);
      continue;
    }
    other->targetWeight_ = 0.0f;
    // The rate is for a full 0 to 1 change: a 0.4 second fade gives 2.5 per second, so a state
    // already at weight 0.5 is gone after 0.2 seconds.
    other->fadeSpeed_ = 1.0f / fadeLength;
    other->stopWhenFaded_ = true;
  }
  // A clip that is still enabled, perhaps fading out, keeps its weight and climbs from there
  // instead of jumping to 0.
  if (!s->enabled) {
    s->enabled = true;
    s->weight = 0.0f;
  }
  s->targetWeight_ = 1.0f;
  s->fadeSpeed_ = 1.0f / fadeLength;
  s->stopWhenFaded_ = false;
  // Characters ask for their pose every frame; asking again for the fade
  // under way changes nothing, so it is not a new play.
  if (!repeat) Record(PlayRecord::Kind::CrossFade, s->clipName);
}

AnimationState* Animation::PlayQueued(std::string_view clipName, QueueMode queue, PlayMode mode) {
  const AnimationState* source = GetClip(clipName);
  if (!source) return nullptr;
  StatePtr copy(new AnimationState());
  // The changed name keeps Find from returning the copy in place of the clip, while the shared
  // clipName lets Stop, Rewind and IsPlaying reach both.
  copy->name = source->clipName.str() + " - Queued Clone";
  copy->clipName = source->clipName;
  copy->length = source->length;
  copy->speed = source->speed;
  copy->layer = source->layer;
  copy->wrapMode = source->wrapMode;
  copy->blendMode = source->blendMode;
  if (source->mixing_) copy->mixing_ = std::make_unique<std::vector<AnimationState::MixingTransform>>(*source->mixing_);
  copy->queuedCopy_ = true;
  copy->queuedMode_ = mode;
  // Taken before the move empties the smart pointer; it stays good when states_ grows, since only
  // the pointers are relocated.
  AnimationState* raw = copy.get();
  states_.push_back(std::move(copy));
  ++queuedCopies_;
  if (queue == QueueMode::PlayNow) {
    StartQueued(*raw);
  } else {
    raw->waiting_ = true;
    // With nothing else playing, the copy starts within this call and does not wait for the next
    // Update.
    StartWaitingCopies();
  }
  return raw;
}

void Animation::StartQueued(AnimationState& copy) {
  StopOthers(copy, copy.layer, copy.queuedMode_);
  copy.waiting_ = false;
  copy.enabled = true;
  copy.weight = copy.targetWeight_ = 1.0f;
  Record(PlayRecord::Kind::Queued, copy.clipName);
}

void Animation::StartWaitingCopies() {
  for (size_t i = 0; i < states_.size(); ++i) {
    AnimationState& copy = *states_[i];
    if (!copy.waiting_) continue;
    const bool othersPlaying = std::any_of(states_.begin(), states_.end(), [&](const auto& s) {
      // A StopAll copy waits for every layer, because starting it would stop them all; otherwise
      // only its own layer counts.
      return s.get() != &copy && s->enabled && (copy.queuedMode_ == PlayMode::StopAll || s->layer == copy.layer);
    });
    // Copies wait in the order they were queued; an earlier one that starts
    // here makes the later ones on its layer wait for it.
    if (!othersPlaying) StartQueued(copy);
  }
}

// Stopping also drops waiting copies (at the next Update); playing another
// clip leaves them waiting their turn.
void Animation::Stop() {
  for (const auto& s : states_) {
    StopState(*s);
    s->waiting_ = false;
  }
}

void Animation::Stop(std::string_view clipName) {
  for (const auto& s : states_)
    if (s->name == clipName || s->clipName == clipName) {
      StopState(*s);
      s->waiting_ = false;
    }
}

void Animation::Rewind() {
  for (const auto& s : states_) s->time = 0.0f;
}

void Animation::Rewind(std::string_view clipName) {
  for (const auto& s : states_)
    if (s->name == clipName || s->clipName == clipName) s->time = 0.0f;
}

bool Animation::IsPlaying(std::string_view clipName) const {
  return std::any_of(states_.begin(), states_.end(),
                     [&](const auto& s) { return s->enabled && (s->name == clipName || s->clipName == clipName); });
}

bool Animation::isPlaying() const {
  return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->enabled; });
}

void Animation::Awake() {
  // One block for the states of the clip list; clips added later by code get
  // their own.
  if (blockSize_ == 0 && !clipSettings_.empty()) {
    // Made at most once, since states_ holds pointers into the block and replacing it would leave
    // them dangling.
    blockSize_ = static_cast<int>(clipSettings_.size());
    block_ = std::make_unique<AnimationState[]>(clipSettings_.size());
    states_.reserve(clipSettings_.size());
  }
  // A name listed twice updates the state made the first time, so the last entry with a valid
  // length wins.
  for (const ClipSetting& c : clipSettings_)
    if (AnimationState* s = AddClip(c.name, c.length, c.wrapMode)) {
      s->speed = c.speed;
      s->layer = c.layer;
    }
}

void Animation::OnEnable() {
  // Find is used instead of GetClip so that a default clip missing from the list is passed over
  // without a warning.
  if (playAutomatically && !clip.empty() && Find(clip)) Play(clip);
}

void Animation::Update() {
  if (queuedCopies_ > 0) {
    // A copy that stopped stays readable until this point. Waiting copies are disabled too, so
    // they need the waiting_ test to survive.
    std::erase_if(states_, [](const StatePtr& s) { return s->queuedCopy_ && !s->enabled && !s->waiting_; });
    CountQueuedCopies();
  }
  const float dt = Time::deltaTime;
  for (const auto& sp : states_) {
    AnimationState& s = *sp;
    if (!s.enabled) continue;
    s.time += dt * s.speed;
    if (ResolvedWrapMode(s) == WrapMode::Once) {
      // Backward play ends at 0 instead of at the length, so a negative speed needs a start time
      // above 0 to last beyond one step.
      const bool pastEnd = s.speed >= 0.0f ? s.time >= s.length : s.time <= 0.0f;
      // With time paused dt is 0, and a clip already at its end is not stopped until time moves
      // again.
      if (pastEnd && dt > 0.0f) {
        StopState(s);
        continue;
      }
    }
    if (s.fadeSpeed_ > 0.0f) {
      const float step = s.fadeSpeed_ * dt;
      // Clamping to the target makes the equality test below exact: at 2.5 per second and a dt of
      // 0.1, the weight goes 0, 0.25, 0.5, 0.75, 1 and the fade ends.
      if (s.weight < s.targetWeight_)
        s.weight = std::min(s.targetWeight_, s.weight + step);
      else
        s.weight = std::max(s.targetWeight_, s.weight - step);
      if (s.weight == s.targetWeight_) {
        s.fadeSpeed_ = 0.0f;
        if (s.stopWhenFaded_) StopState(s);
      }
    }
  }
  // Only queued copies wait.
  if (queuedCopies_ > 0) StartWaitingCopies();
}

}  // namespace wildkin
