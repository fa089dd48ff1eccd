/*
 * Runs a small state machine per layer. Update moves the current state's normalized time on,
 * completes a cross-fade that is due, and looks for a transition only when no fade is running.
 * Play, the cross-fade calls and the transitions all end in Enter, which switches at once, or
 * StartFade, which runs a second state beside the current one; both append to the history. Layers
 * refer to states by index, with -1 for none, and states are never removed or reordered here, so
 * an index stays valid. Parameters are shared by all layers.
 */
#include "platform/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/play_history.h"
#include "platform/anim/warn_once.h"
#include "platform/engine/game_object.h"
#include "platform/engine/game_time.h"
#include "platform/engine/log.h"

namespace wildkin {

namespace {

std::string_view TypeName(AnimatorControllerParameterType t) {
  switch (t) {
    case AnimatorControllerParameterType::Float: return "float";
    case AnimatorControllerParameterType::Int: return "int";
    case AnimatorControllerParameterType::Bool: return "bool";
    case AnimatorControllerParameterType::Trigger: return "trigger";
  }
  return "?";
}

// GetCurrentStateName returns a reference, so its "no state" answer must be a string that outlives
// the call.
const std::string kNoState;

}  // namespace

// ---- content ----

void Animator::AddState(const std::string& stateName, float length, bool loop, int layer) {
  // The negated test refuses NaN as well as negative lengths. Zero passes, and Advance has a case
  // for it.
  if (layer < 0 || !(length >= 0.0f)) {
    Log::Warningf("anim: Animator on '{}': state '{}' has a bad length or layer", name(), stateName);
    return;
  }
  // Lower layers are created along the way: a first state on layer 2 also makes layers 0 and 1,
  // which stay empty with current at -1 until they get states of their own.
  if (static_cast<size_t>(layer) >= layers_.size()) layers_.resize(static_cast<size_t>(layer) + 1);
  Layer& l = layers_[static_cast<size_t>(layer)];
  // A known name is updated in place, so its index and the layer's normalized time stay as they
  // were.
  if (const int existing = StateIndex(l, stateName); existing >= 0) {
    l.states[static_cast<size_t>(existing)].length = length;
    l.states[static_cast<size_t>(existing)].loop = loop;
    return;
  }
  l.states.push_back({stateName, length, loop});
  // Enters index 0 rather than the state just added: a layer that was cleared while it had states
  // goes back to its default.
  if (l.current < 0) Enter(layer, 0, 0.0f, false);
}

void Animator::AddParameter(const std::string& paramName, AnimatorControllerParameterType type) {
  if (auto it = params_.find(paramName); it != params_.end()) {
    if (it->second.type != type)
      Log::Warningf("anim: Animator on '{}': parameter '{}' is already a {}", name(), paramName,
                    TypeName(it->second.type));
    return;
  }
  Param p;
  p.type = type;
  params_.emplace(paramName, p);
}

void Animator::AddTransition(AnimatorTransition transition) {
  const Layer* l = LayerAt(transition.layer);
  if (!l || StateIndex(*l, transition.to) < 0)
    Log::Warningf("anim: Animator on '{}': transition to unknown state '{}' on layer {}", name(), transition.to,
                  transition.layer);
  // Stored even after the warning. TryTransitions looks the target up by name each time, so a
  // state added later makes the transition usable.
  transitions_.push_back(std::move(transition));
}

bool Animator::HasState(int layer, std::string_view stateName) const {
  const Layer* l = LayerAt(layer);
  return l && StateIndex(*l, stateName) >= 0;
}

const Animator::Layer* Animator::LayerAt(int layer) const {
  return layer >= 0 && static_cast<size_t>(layer) < layers_.size() ? &layers_[static_cast<size_t>(layer)] : nullptr;
}

Animator::Layer* Animator::LayerAt(int layer, bool log) {
  if (layer >= 0 && static_cast<size_t>(layer) < layers_.size()) return &layers_[static_cast<size_t>(layer)];
  if (log) Log::Warningf("anim: Animator on '{}' has no layer {}", name(), layer);
  return nullptr;
}

int Animator::StateIndex(const Layer& layer, std::string_view stateName) const {
  for (size_t i = 0; i < layer.states.size(); ++i)
    if (layer.states[i].name == stateName) return static_cast<int>(i);
  return -1;
}

// ---- parameters ----

Animator::Param* Animator::ParamFor(std::string_view paramName, AnimatorControllerParameterType type, bool create) {
  auto it = params_.find(paramName);
  if (it == params_.end()) {
    if (!create) return nullptr;
    Param p;
    p.type = type;
    it = params_.emplace(std::string(paramName), p).first;
  }
  if (it->second.type != type) {
    anim_detail::WarnOnce(warned_, "anim: Animator on '{}': parameter '{}' is a {}, not a {}", name(), paramName,
                          TypeName(it->second.type), TypeName(type));
    return nullptr;
  }
  return &it->second;
}

// The read-only lookup does not declare the name: a getter asked for an unknown one gives false or
// 0 without a warning. A type mismatch is logged, which is why warned_ has to be mutable.
const Animator::Param* Animator::ParamFor(std::string_view paramName, AnimatorControllerParameterType type) const {
  auto it = params_.find(paramName);
  if (it == params_.end()) return nullptr;
  if (it->second.type != type) {
    anim_detail::WarnOnce(warned_, "anim: Animator on '{}': parameter '{}' is a {}, not a {}", name(), paramName,
                          TypeName(it->second.type), TypeName(type));
    return nullptr;
  }
  return &it->second;
}

void Animator::SetBool(std::string_view n, bool value) {
  if (Param* p = ParamFor(n, AnimatorControllerParameterType::Bool, true)) p->b = value;
}
bool Animator::GetBool(std::string_view n) const {
  const Param* p = ParamFor(n, AnimatorControllerParameterType::Bool);
  return p && p->b;
}
void Animator::SetInteger(std::string_view n, int value) {
  if (Param* p = ParamFor(n, AnimatorControllerParameterType::Int, true)) p->i = value;
}
int Animator::GetInteger(std::string_view n) const {
  const Param* p = ParamFor(n, AnimatorControllerParameterType::Int);
  return p ? p->i : 0;
}
void Animator::SetFloat(std::string_view n, float value) {
  if (Param* p = ParamFor(n, AnimatorControllerParameterType::Float, true)) p->f = value;
}
float Animator::GetFloat(std::string_view n) const {
  const Param* p = ParamFor(n, AnimatorControllerParameterType::Float);
  return p ? p->f : 0.0f;
}
void Animator::SetTrigger(std::string_view n) {
  if (Param* p = ParamFor(n, AnimatorControllerParameterType::Trigger, true)) {
    p->b = true;
    // Setting the trigger again renews its frame. One set in frame 10 outlives that frame's Update
    // and is dropped at the end of the one in frame 11, unless it was used or set again before.
    p->setFrame = Time::frameCount;
  }
}
void Animator::ResetTrigger(std::string_view n) {
  if (Param* p = ParamFor(n, AnimatorControllerParameterType::Trigger, true)) p->b = false;
}
std::vector<Animator::ParameterInfo> Animator::parameters() const {
  std::vector<ParameterInfo> out;
  for (const auto& [name, p] : params_) out.push_back({name, p.type});
  return out;
}

bool Animator::GetTrigger(std::string_view n) const {
  const Param* p = ParamFor(n, AnimatorControllerParameterType::Trigger);
  return p && p->b;
}

// ---- states ----

void Animator::Enter(int layerIndex, int state, float normalizedTime, bool crossFade) {
  // Both indices must already be valid; nothing is checked here. Clearing next drops a running
  // fade, and the fade's leftover timers do no harm because StartFade resets them.
  Layer& l = layers_[static_cast<size_t>(layerIndex)];
  l.current = state;
  l.time = normalizedTime;
  l.next = -1;
  anim_detail::AppendRecent(history_, PlayRecord{layerIndex, l.states[static_cast<size_t>(state)].name, Time::time, crossFade});
}

void Animator::StartFade(int layerIndex, int state, float seconds) {
  Layer& l = layers_[static_cast<size_t>(layerIndex)];
  // A zero, negative or NaN duration switches at once, as does a layer with no current state to
  // fade from.
  if (!(seconds > 0.0f) || l.current < 0) {
    Enter(layerIndex, state, 0.0f, false);
    return;
  }
  // A fade already running is replaced, not finished: going from A to B and then asked for C, the
  // layer fades from A to C with the timers back at zero.
  l.next = state;
  l.nextTime = 0.0f;
  l.fadeElapsed = 0.0f;
  l.fadeDuration = seconds;
  anim_detail::AppendRecent(history_, PlayRecord{layerIndex, l.states[static_cast<size_t>(state)].name, Time::time, true});
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  Layer* l = LayerAt(layer, true);
  if (!l) return;
  const int index = StateIndex(*l, state);
  if (index < 0) {
    anim_detail::WarnOnce(warned_, "anim: Animator on '{}' has no state '{}' on layer {}", name(), state, layer);
    return;
  }
  // Minus infinity equals itself, so this exact comparison works. Asking for the current state
  // then just cancels a fade, with no restart and no history record.
  if (normalizedTime == kKeepTime) {
    if (index == l->current) {
      l->next = -1;
      return;
    }
    normalizedTime = 0.0f;
  }
  Enter(layer, index, normalizedTime, false);
}

void Animator::CrossFade(std::string_view state, float normalizedDuration, int layer) {
  // The lookup without logging is used because CrossFadeInFixedTime reports a bad layer itself.
  // With a current length of 2, a normalized duration of 0.25 becomes 0.5 seconds; with no current
  // state it becomes 0 and the switch is immediate.
  const Layer* l = LayerAt(layer);
  const float length = l && l->current >= 0 ? l->states[static_cast<size_t>(l->current)].length : 0.0f;
  CrossFadeInFixedTime(state, normalizedDuration * length, layer);
}

void Animator::CrossFadeInFixedTime(std::string_view state, float seconds, int layer) {
  Layer* l = LayerAt(layer, true);
  if (!l) return;
  const int index = StateIndex(*l, state);
  if (index < 0) {
    anim_detail::WarnOnce(warned_, "anim: Animator on '{}' has no state '{}' on layer {}", name(), state, layer);
    return;
  }
  if (index == l->current) {
    l->next = -1;  // fading back to where it is: stay
    return;
  }
  // Game code may ask for the same fade every frame; restarting it each time would keep it from
  // ever finishing.
  if (index == l->next) return;
  StartFade(layer, index, seconds);
}

// The reference points into the layer's state list, so copy the name before calling AddState,
// which may move the list's storage.
const std::string& Animator::GetCurrentStateName(int layer) const {
  const Layer* l = LayerAt(layer);
  return l && l->current >= 0 ? l->states[static_cast<size_t>(l->current)].name : kNoState;
}

bool Animator::IsInState(std::string_view state, int layer) const {
  const std::string& current = GetCurrentStateName(layer);
  return !current.empty() && current == state;
}

AnimatorStateInfo Animator::InfoOf(int layer, int stateIndex, float normalizedTime) const {
  AnimatorStateInfo info;
  info.layer = layer;
  const Layer* l = LayerAt(layer);
  // Even the empty info carries the layer number that was asked for.
  if (!l || stateIndex < 0) return info;
  const State& s = l->states[static_cast<size_t>(stateIndex)];
  info.name = s.name;
  info.normalizedTime = normalizedTime;
  info.length = s.length;
  info.loop = s.loop;
  return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  const Layer* l = LayerAt(layer);
  return l ? InfoOf(layer, l->current, l->time) : InfoOf(layer, -1, 0.0f);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  const Layer* l = LayerAt(layer);
  return l ? InfoOf(layer, l->next, l->nextTime) : InfoOf(layer, -1, 0.0f);
}

bool Animator::IsInTransition(int layer) const {
  const Layer* l = LayerAt(layer);
  return l && l->next >= 0;
}

int Animator::GetCurrentClipCount(int layer) const {
  const Layer* l = LayerAt(layer);
  if (!l || l->current < 0) return 0;
  return l->next >= 0 ? 2 : 1;
}

float Animator::GetLayerWeight(int layer) const {
  const Layer* l = LayerAt(layer);
  return l ? l->weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
  // NaN is tested first because clamp would let it through; 1.5 is stored as 1.
  if (Layer* l = LayerAt(layer, true)) l->weight = std::isnan(weight) ? 0.0f : std::clamp(weight, 0.0f, 1.0f);
}

// ---- the frame ----

float Animator::Advance(float normalized, float seconds, const State& s) {
  // A zero length cannot be divided by. Once time moves, such a state counts as played through (at
  // least 1), so an exit time of 1 is met; while time stands still it stays put. Otherwise 0.5
  // seconds of a 2-second state add 0.25.
  if (s.length <= 0.0f) return seconds != 0.0f ? std::max(normalized, 1.0f) : normalized;
  return normalized + seconds / s.length;
}

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  using Mode = AnimatorCondition::Mode;
  using Type = AnimatorControllerParameterType;
  // An empty list holds, which lets a transition run on its exit time alone. A condition on an
  // undeclared parameter fails, even for IfNot.
  for (const AnimatorCondition& c : t.conditions) {
    auto it = params_.find(c.parameter);
    if (it == params_.end()) return false;
    const Param& p = it->second;
    // Comparisons treat a bool or trigger as 1 or 0, so Greater with threshold 0.5 holds while it
    // is set.
    const float value = p.type == Type::Float ? p.f : p.type == Type::Int ? static_cast<float>(p.i) : (p.b ? 1.0f : 0.0f);
    bool holds = false;
    switch (c.mode) {
      case Mode::If: holds = p.b && (p.type == Type::Bool || p.type == Type::Trigger); break;
      case Mode::IfNot: holds = !p.b && p.type == Type::Bool; break;
      case Mode::Greater: holds = value > c.threshold; break;
      case Mode::Less: holds = value < c.threshold; break;
      case Mode::Equals: holds = value == c.threshold; break;
      case Mode::NotEqual: holds = value != c.threshold; break;
    }
    if (!holds) return false;
  }
  return true;
}

void Animator::TryTransitions(int layerIndex) {
  Layer& l = layers_[static_cast<size_t>(layerIndex)];
  const std::string& current = l.states[static_cast<size_t>(l.current)].name;
  for (const AnimatorTransition& t : transitions_) {
    if (t.layer != layerIndex) continue;
    // Only the any-state form excludes the current state. A transition that names the same state
    // as from and to may restart it with a fade.
    if (t.from.empty() ? t.to == current : t.from != current) continue;
    // A transition with neither a condition nor an exit time would fire
    // every frame.
    if (t.conditions.empty() && !t.hasExitTime) continue;
    // The time keeps counting past 1 across loops, so an exit time of 2.5 waits for two and a half
    // passes.
    if (t.hasExitTime && l.time < t.exitTime) continue;
    if (!ConditionsHold(t)) continue;
    const int target = StateIndex(l, t.to);
    if (target < 0) continue;
    // Triggers are used up only once the transition is certain to run, after the target was found.
    // Layers update in index order, so a later layer no longer sees them in this Update.
    for (const AnimatorCondition& c : t.conditions)
      if (auto it = params_.find(c.parameter);
          it != params_.end() && it->second.type == AnimatorControllerParameterType::Trigger)
        it->second.b = false;
    StartFade(layerIndex, target, t.duration);
    return;
  }
}

void Animator::Update() {
  const float dt = (updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime) * speed;
  for (size_t i = 0; i < layers_.size(); ++i) {
    Layer& l = layers_[i];
    if (l.current < 0) continue;
    l.time = Advance(l.time, dt, l.states[static_cast<size_t>(l.current)]);
    if (l.next >= 0) {
      l.nextTime = Advance(l.nextTime, dt, l.states[static_cast<size_t>(l.next)]);
      // The absolute value lets a fade finish at negative speed too, while both states run
      // backwards.
      l.fadeElapsed += std::abs(dt);
      if (l.fadeElapsed >= l.fadeDuration) {
        // The new state keeps the time it gained during the fade. StartFade already recorded it,
        // so the history gets no second entry.
        l.current = l.next;
        l.time = l.nextTime;
        l.next = -1;
      }
    }
    // Runs in the same Update that ended a fade, but not during one, so a trigger set in mid-fade
    // can expire unused.
    if (l.next < 0) TryTransitions(static_cast<int>(i));
  }
  // Expiry comes after the layer loop so that each layer has had its chance to use the trigger.
  for (auto& [paramName, p] : params_)
    if (p.type == AnimatorControllerParameterType::Trigger && p.b && p.setFrame < Time::frameCount) p.b = false;
}

void Animator::Awake() {
  for (const StateSetting& s : stateSettings_) AddState(s.name, s.length, s.loop, s.layer);
  for (const ParameterSetting& p : parameterSettings_) AddParameter(p.name, p.type);
  // Content lists transitions before every state may be known; check them now.
  for (const AnimatorTransition& t : transitions_)
    if (!HasState(t.layer, t.to))
      Log::Warningf("anim: Animator on '{}': transition to unknown state '{}' on layer {}", name(), t.to, t.layer);
}

void Animator::OnEnable() {
  // Layers that AddState has already started are skipped; entering them again would reset their
  // time and add a second history record.
  for (size_t i = 0; i < layers_.size(); ++i)
    if (layers_[i].current < 0 && !layers_[i].states.empty()) Enter(static_cast<int>(i), 0, 0.0f, false);
}

void Animator::OnDisable() {
  for (Layer& l : layers_) {
    // With current at -1, Update skips the layer, and OnEnable knows to enter its default state
    // again.
    l.current = l.next = -1;
    l.time = l.nextTime = 0.0f;
  }
}

}  // namespace wildkin
