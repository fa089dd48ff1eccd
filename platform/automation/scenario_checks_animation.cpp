// Value kinds of what animates: "animator" (a layer's state, a parameter,
// a layer's weight) and "animation" (the legacy player's clips, speeds and
// queue).

#include <fmt/format.h>

#include "platform/anim/animation.h"
#include "platform/anim/animator.h"
#include "platform/automation/scenario_kinds.h"
#include "platform/engine/engine_all.h"

namespace wildkin {

using nlohmann::json;

namespace {

// The component of type T on the object a value names, or why there is none.
template <class T>
std::string FindTyped(const std::string& path, const char* typeName, T*& out) {
  // Each failure returns its own text, and an empty string means `out` is non-null, so callers
  // must test the text before using the pointer.
  GameObject* go = ScenarioSteps::FindObject(path);
  if (!go) return NoObject(path);
  out = go->GetComponent<T>();
  return out ? "" : NoComponent(path, typeName, *go);
}

// A parameter as its type reads: a number, true/false, or for a trigger
// whether it is pending.
std::string ReadParameter(const Animator& a, const std::string& path, const std::string& name, json& found) {
  for (const Animator::ParameterInfo& p : a.parameters()) {
    if (p.name != name) continue;
    // The declared type picks the getter, so the JSON value has the matching kind: a number for
    // Float and Int, true or false for Bool and Trigger.
    switch (p.type) {
      case AnimatorControllerParameterType::Float: found = a.GetFloat(name); break;
      case AnimatorControllerParameterType::Int: found = a.GetInteger(name); break;
      case AnimatorControllerParameterType::Bool: found = a.GetBool(name); break;
      case AnimatorControllerParameterType::Trigger: found = a.GetTrigger(name); break;
    }
    return {};
  }
  // Lists each parameter with its type, so a misspelt name can be put right from the failure text
  // alone.
  return fmt::format("no parameter '{}' on the Animator of '{}' (it has {})", name, path,
                     Join(a.parameters(), [](const Animator::ParameterInfo& p) {
                       return fmt::format("{} ({})", p.name, EnumText(p.type));
                     }));
}

// Must pass before the layer getters are called. With 2 layers, 0 and 1 give an empty string,
// while -1 and 2 give the failure text.
std::string CheckLayer(const Animator& a, const std::string& path, int layer) {
  if (layer >= 0 && layer < a.layerCount()) return {};
  return fmt::format("no layer {} on the Animator of '{}' (it has {})", layer, path, a.layerCount());
}

// Reads the keys once, at parse time, and returns a description with a closure that does the
// reading. The closure holds copies of the keys and looks the Animator up again on each call, so
// the object need not exist when the scenario is parsed.
ScenarioValue ParseAnimator(StepKeys& k) {
  const std::string path = k.String("object");
  const std::string of = k.Choice("of", {"state", "nextState", "inTransition", "parameter", "layerWeight"});
  // Parameters belong to the whole Animator, so `name` is read only for them and `layer` only for
  // the other choices.
  const std::string name = of == "parameter" ? k.String("name") : "";
  const int layer = of == "parameter" ? 0 : k.OptInt("layer").value_or(0);
  const std::string what = of == "parameter" ? "parameter " + name : fmt::format("{} of layer {}", of, layer);
  return {fmt::format("{} Animator {}", path, what),
          [path, of, name, layer](ScenarioContext&, json& found) -> std::string {
            Animator* a = nullptr;
            if (std::string why = FindTyped(path, "Animator", a); !why.empty()) return why;
            // Returns ahead of the layer check, which has no meaning for a parameter.
            if (of == "parameter") return ReadParameter(*a, path, name, found);
            if (std::string why = CheckLayer(*a, path, layer); !why.empty()) return why;
            if (of == "state") {
              const std::string& state = a->GetCurrentStateName(layer);
              // An empty name becomes null, so a scenario can tell having no state from being in a
              // named one.
              found = state.empty() ? json(nullptr) : json(state);
            } else if (of == "nextState") {
              const std::string next = a->GetNextAnimatorStateInfo(layer).name;
              found = next.empty() ? json(nullptr) : json(next);
            } else if (of == "inTransition") {
              found = a->IsInTransition(layer);
            } else {
              // Reached for "layerWeight", the one choice not tested above.
              found = a->GetLayerWeight(layer);
            }
            return {};
          }};
}

// The playing clip of a layer with the most weight (null when none plays).
json PlayingClip(const Animation& a, int layer) {
  // The strict comparison keeps the earlier of two equal weights: enabled states at 0.5 and 0.5
  // give the first in states(). An enabled state of weight 0 still counts when nothing outweighs
  // it.
  const AnimationState* best = nullptr;
  for (const auto& s : a.states())
    if (s->enabled && s->layer == layer && (!best || s->weight > best->weight)) best = s.get();
  return best ? json(best->clipName) : json(nullptr);
}

std::string ReadClipState(const Animation& a, const std::string& path, const std::string& of,
                          const std::string& clip, json& found) {
  for (const auto& s : a.states()) {
    // Queued copies are passed over so that the figures come from the clip's own state.
    if (s->isQueuedCopy() || s->name != clip) continue;
    // The last branch stands for "normalizedTime"; the caller sends only the three per-clip
    // choices here.
    found = of == "speed" ? json(s->speed) : of == "weight" ? json(s->weight) : json(s->normalizedTime());
    return {};
  }
  return fmt::format("no clip '{}' on the Animation of '{}' (it has {})", clip, path,
                     Join(a.states(), [](const auto& s) { return s->name.str(); }));
}

// Follows the same pattern as ParseAnimator: keys are read now, and the component is found when
// the closure runs.
ScenarioValue ParseAnimation(StepKeys& k) {
  const std::string path = k.String("object");
  const std::string of = k.Choice("of", {"clip", "playing", "queue", "speed", "weight", "normalizedTime"});
  // These three describe a single clip and so need the "clip" key. The others look across the
  // states, and only "clip" takes a layer.
  const bool perClip = of == "speed" || of == "weight" || of == "normalizedTime";
  const std::string clip = perClip ? k.String("clip") : "";
  const int layer = of == "clip" ? k.OptInt("layer").value_or(0) : 0;
  // Layer 0 goes unmentioned: the text is "clip" for layer 0 and "clip of layer 2" for layer 2.
  const std::string what = perClip               ? fmt::format("{} of {}", of, clip)
                           : of == "clip" && layer ? fmt::format("clip of layer {}", layer)
                                                   : of;
  return {fmt::format("{} Animation {}", path, what),
          [path, of, clip, layer](ScenarioContext&, json& found) -> std::string {
            Animation* a = nullptr;
            if (std::string why = FindTyped(path, "Animation", a); !why.empty()) return why;
            if (of == "clip") {
              found = PlayingClip(*a, layer);
            } else if (of == "playing" || of == "queue") {
              // Playing: every clip sounding now, queued copies by their clip.
              // Queue: the copies still waiting their turn, in order.
              found = json::array();
              // When nothing matches, the result stays an empty array, not null. A clip's name can
              // appear more than once, since each matching state adds its own entry.
              for (const auto& s : a->states()) {
                const bool in = of == "playing" ? s->enabled : s->isQueuedCopy() && s->isWaiting();
                if (in) found.push_back(s->clipName);
              }
            } else {
              return ReadClipState(*a, path, of, clip, found);
            }
            return {};
          }};
}

const ScenarioValueKind kValues[] = {
    {"animator", ParseAnimator},
    {"animation", ParseAnimation},
};

}  // namespace

// The span views a static array, so it stays valid after the call.
std::span<const ScenarioValueKind> AnimationValueKinds() { return kValues; }

}  // namespace wildkin
