#pragma once
// State-machine animation: named parameters, states per layer with lengths
// declared by content, transitions on parameter conditions, Play and
// cross-fades. Holds state only; the front end turns the current states into
// motion, tests read them and the history of states entered.
//
// Triggers: a trigger stays set until a transition uses it, ResetTrigger, or
// the animator's first Update in a later frame than the one it was set in
// (so a trigger set in any Update of frame N is seen by that frame's or the
// next frame's transitions, then dropped).
//
// The first state added on a layer is its default: the layer enters it at
// once, and again whenever the animator is re-enabled (disabling clears the
// layers; parameters are kept).

#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/enum_names.h"
#include "platform/engine/component.h"

namespace wildkin {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };
enum class AnimatorUpdateMode { Normal, UnscaledTime };

constexpr auto EnumNames(AnimatorControllerParameterType) {
  return std::array{EnumName{0, "Float"}, EnumName{1, "Int"}, EnumName{2, "Bool"}, EnumName{3, "Trigger"}};
}
constexpr auto EnumNames(AnimatorUpdateMode) {
  return std::array{EnumName{0, "Normal"}, EnumName{1, "UnscaledTime"}};
}

struct AnimatorStateInfo {
  std::string name;  // empty when the layer plays nothing
  int layer = 0;
  float normalizedTime = 0.0f;  // whole part = loops completed
  float length = 0.0f;
  bool loop = false;
  bool IsName(std::string_view n) const { return !name.empty() && name == n; }
};

struct AnimatorCondition {
  enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
  Mode mode = Mode::If;
  std::string parameter;
  float threshold = 0.0f;

  template <class V>
  void Reflect(V& v) {
    v("mode", mode);
    v("parameter", parameter);
    v("threshold", threshold);
  }
};

constexpr auto EnumNames(AnimatorCondition::Mode) {
  return std::array{EnumName{0, "If"},   EnumName{1, "IfNot"},  EnumName{2, "Greater"},
                    EnumName{3, "Less"}, EnumName{4, "Equals"}, EnumName{5, "NotEqual"}};
}

struct AnimatorTransition {
  std::string from;  // empty: from any state (but not into itself)
  std::string to;
  std::vector<AnimatorCondition> conditions;  // all must hold
  bool hasExitTime = false;
  float exitTime = 1.0f;  // normalized time of `from` before it may go
  float duration = 0.0f;  // cross-fade seconds
  int layer = 0;

  template <class V>
  void Reflect(V& v) {
    v("from", from);
    v("to", to);
    v("conditions", conditions);
    v("hasExitTime", hasExitTime);
    v("exitTime", exitTime);
    v("duration", duration);
    v("layer", layer);
  }
};

struct Animator : Component {
  // States and parameters as content declares them; added at wake-up (in
  // order, so the first state of a layer is its default).
  struct StateSetting {
    std::string name;
    float length = 1.0f;
    bool loop = true;
    int layer = 0;
    template <class V>
    void Reflect(V& v) {
      v("name", name);
      v("length", length);
      v("loop", loop);
      v("layer", layer);
    }
  };
  struct ParameterSetting {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    template <class V>
    void Reflect(V& v) {
      v("name", name);
      v("type", type);
    }
  };

  struct PlayRecord {
    int layer = 0;
    std::string state;
    float time = 0.0f;  // game time it was entered
    bool crossFade = false;
  };

  // Play's default: the state keeps its time when it is already current.
  static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

  float speed = 1.0f;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

  // Content: states, parameters with their defaults, transitions.
  void AddState(const std::string& name, float length, bool loop = true, int layer = 0);
  void AddParameter(const std::string& name, AnimatorControllerParameterType type);
  void AddTransition(AnimatorTransition transition);
  bool HasState(int layer, std::string_view name) const;
  int layerCount() const { return static_cast<int>(layers_.size()); }

  // Parameters. Setting an unknown name declares it with that type; setting
  // or reading it as another type logs and changes or reads nothing (0).
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool GetTrigger(std::string_view name) const;
  bool HasParameter(std::string_view name) const { return params_.find(name) != params_.end(); }
  struct ParameterInfo {
    std::string name;
    AnimatorControllerParameterType type;
  };
  // Every parameter with its type, by name (what tools and tests may read).
  std::vector<ParameterInfo> parameters() const;

  // Switches the layer to the state at once (ending any cross-fade). With
  // normalizedTime given it starts there; by default a new state starts at 0
  // and the current one keeps its time.
  void Play(std::string_view state, int layer = 0, float normalizedTime = kKeepTime);
  // Fades to the state over normalizedDuration x the current state's length.
  void CrossFade(std::string_view state, float normalizedDuration, int layer = 0);
  void CrossFadeInFixedTime(std::string_view state, float seconds, int layer = 0);

  // The state being left, while a cross-fade runs.
  const std::string& GetCurrentStateName(int layer = 0) const;
  bool IsInState(std::string_view state, int layer = 0) const;
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
  bool IsInTransition(int layer) const;
  // 0 when the layer plays nothing, 1 for one state, 2 while cross-fading.
  int GetCurrentClipCount(int layer = 0) const;
  int GetCurrentAnimatorClipInfoCount(int layer) const { return GetCurrentClipCount(layer); }
  float GetLayerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);

  // The latest plays (at least the last 256), oldest first.
  const std::vector<PlayRecord>& history() const { return history_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // What buttons and scripts may ask for by message.
  static void Methods(MethodTable& t) {
    t.Add("Play", &Animator::PlayByName)
        .Add("SetTrigger", &Animator::SetTriggerByName)
        .Add("ResetTrigger", &Animator::ResetTriggerByName);
  }

  template <class V>
  void Reflect(V& v) {
    v("speed", speed);
    v("updateMode", updateMode);
    v("states", stateSettings_);
    v("parameters", parameterSettings_);
    v("transitions", transitions_);
  }

 private:
  void PlayByName(std::string state) { Play(state); }
  void SetTriggerByName(std::string name) { SetTrigger(name); }
  void ResetTriggerByName(std::string name) { ResetTrigger(name); }

  struct Param {
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float f = 0.0f;
    int i = 0;
    bool b = false;
    int64_t setFrame = 0;  // triggers
  };
  struct State {
    std::string name;
    float length = 0.0f;
    bool loop = true;
  };
  struct Layer {
    std::vector<State> states;
    int current = -1;
    float time = 0.0f;  // normalized
    int next = -1;      // cross-fade target
    float nextTime = 0.0f;
    float fadeElapsed = 0.0f;
    float fadeDuration = 0.0f;
    float weight = 1.0f;
  };

  const Layer* LayerAt(int layer) const;
  // Info of state `stateIndex` of a layer at `normalizedTime`; empty info for -1.
  AnimatorStateInfo InfoOf(int layer, int stateIndex, float normalizedTime) const;
  Layer* LayerAt(int layer, bool log);
  int StateIndex(const Layer& layer, std::string_view name) const;
  Param* ParamFor(std::string_view name, AnimatorControllerParameterType type, bool create);
  const Param* ParamFor(std::string_view name, AnimatorControllerParameterType type) const;
  void Enter(int layerIndex, int state, float normalizedTime, bool crossFade);
  void StartFade(int layerIndex, int state, float seconds);
  static float Advance(float normalized, float seconds, const State& s);
  bool ConditionsHold(const AnimatorTransition& t) const;
  void TryTransitions(int layerIndex);

  std::vector<StateSetting> stateSettings_;
  std::vector<ParameterSetting> parameterSettings_;
  std::vector<Layer> layers_;
  std::map<std::string, Param, std::less<>> params_;
  std::vector<AnimatorTransition> transitions_;
  std::vector<PlayRecord> history_;
  mutable std::vector<std::string> warned_;  // content warnings already logged
};

}  // namespace wildkin
