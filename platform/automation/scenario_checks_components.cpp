// Checks of which components an object has and whether they are switched
// on: "enabled", "disabled" and "noComponent".

#include <fmt/format.h>

#include "platform/automation/scenario_kinds.h"
#include "platform/engine/engine_all.h"

namespace wildkin {

namespace {

// Serves both "enabled" and "disabled". It asks the component's own enabled(), not
// isActiveAndEnabled(), so an inactive object does not by itself make a component count as
// disabled.
void ParseSwitch(StepKeys& k, ScenarioStep& s, bool wantEnabled) {
  const std::string path = k.String("object");
  const std::string component = k.String("component");
  // Points at a string literal, so the closure can keep the bare pointer.
  const char* wanted = wantEnabled ? "enabled" : "disabled";
  s.description = fmt::format("check {} {} {}", wanted, path, component);
  s.run = [path, component, wantEnabled, wanted](ScenarioContext&) -> std::string {
    const GameObject* go = ScenarioSteps::FindObject(path);
    if (!go) return Expected(wanted, NoObject(path));
    const Component* c = FindComponent(*go, component);
    // A missing component fails both checks; it does not pass as disabled.
    if (!c) return Expected(wanted, NoComponent(path, component, *go));
    return c->enabled() == wantEnabled ? "" : Expected(wanted, c->enabled() ? "enabled" : "disabled");
  };
}

void ParseNoComponent(StepKeys& k, ScenarioStep& s) {
  const std::string path = k.String("object");
  const std::string component = k.String("component");
  s.description = fmt::format("check noComponent {} {}", path, component);
  s.run = [path, component](ScenarioContext&) -> std::string {
    const GameObject* go = ScenarioSteps::FindObject(path);
    // A missing object is a failure, so a misspelt path cannot pass as having no such component.
    if (!go) return Expected("an object with no " + component, NoObject(path));
    int count = 0;
    // Compares the exact type name, so a component of a derived type is not counted under its
    // base's name.
    for (const Component* c : go->components()) count += c->type().name == component ? 1 : 0;
    return count == 0 ? "" : Expected("no " + component, fmt::format("{} on '{}'", count, path));
  };
}

const ScenarioKind kKinds[] = {
    {"enabled", true, [](StepKeys& k, ScenarioStep& s) { ParseSwitch(k, s, true); }},
    {"disabled", true, [](StepKeys& k, ScenarioStep& s) { ParseSwitch(k, s, false); }},
    {"noComponent", true, ParseNoComponent},
};

}  // namespace

std::span<const ScenarioKind> ComponentCheckKinds() { return kKinds; }

}  // namespace wildkin
