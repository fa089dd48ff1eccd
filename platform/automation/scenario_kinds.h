#pragma once
// The tables of step kinds. Each file of kinds (scenario_checks_*.cpp,
// scenario_flow.cpp) offers its own table; ScenarioSteps looks a step's kind
// up in all of them. Value kinds read one observed value (a field, a
// distance, an animator state...): each is a check of the same name with a
// comparison, and a side of a "compare" check. Internal to platform/automation.

#include <nlohmann/json.hpp>

#include <functional>
#include <span>
#include <string>

#include "platform/automation/scenario_step_keys.h"
#include "platform/automation/scenario_steps.h"

namespace wildkin {

using StepParser = void (*)(StepKeys&, ScenarioStep&);

struct ScenarioKind {
  const char* name;
  bool check;
  StepParser parse;
};

struct ScenarioValue {
  std::string description;  // "Hero StatusC.health", "distance Hero to Wolf"
  // Empty when `found` was read; else why not ("no object at path 'Wolf'").
  std::function<std::string(ScenarioContext&, nlohmann::json& found)> read;
};

using ValueParser = ScenarioValue (*)(StepKeys&);

struct ScenarioValueKind {
  const char* name;
  ValueParser parse;
};

// The tables, one per file.
std::span<const ScenarioKind> CoreStepKinds();       // scenario_steps.cpp
std::span<const ScenarioKind> ComponentCheckKinds(); // scenario_checks_components.cpp
std::span<const ScenarioKind> AudioCheckKinds();     // scenario_checks_audio.cpp
std::span<const ScenarioKind> WorldStepKinds();      // scenario_checks_world.cpp
std::span<const ScenarioKind> ObjectsCheckKinds();   // scenario_checks_objects.cpp
std::span<const ScenarioKind> FlowStepKinds();       // scenario_flow.cpp

std::span<const ScenarioValueKind> SceneValueKinds();      // scenario_checks_scene.cpp
std::span<const ScenarioValueKind> AnimationValueKinds();  // scenario_checks_animation.cpp
std::span<const ScenarioValueKind> AudioValueKinds();      // scenario_checks_audio.cpp
std::span<const ScenarioValueKind> WorldValueKinds();      // scenario_checks_world.cpp

// A step kind by name from every table, or null; "setKey, deleteKey, ..."
// (value kinds included among the checks).
const ScenarioKind* FindStepKind(bool check, std::string_view name);
std::string StepKindList(bool check);

// A check of a value kind: the value and a comparison.
void ParseValueCheck(const ScenarioValueKind& kind, StepKeys& k, ScenarioStep& s);

// A value kind by name, or null.
const ScenarioValueKind* FindValueKind(std::string_view name);
// "field, distance, ..." for error messages.
std::string ValueKindList();
// A value described by a JSON object {"read": KIND, ...its keys}, as the
// sides of "compare" give it.
ScenarioValue ParseValueSpec(const char* key, const nlohmann::json& spec, const StepKeys& parent);

// A nested step (of "repeat", "waitUntil", "objects"): parsed as a step of
// its own, with `where` ("steps[2]", "until") prefixed to its error.
ScenarioStep ParseNestedStep(const nlohmann::json& entry, const StepKeys& parent, const std::string& where);

}  // namespace wildkin
