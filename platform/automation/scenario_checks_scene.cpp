/*
 * Each parser here runs while the script is parsed and returns a ScenarioValue: a text for
 * messages and a reader that runs later with its step. The readers capture object paths as strings
 * and look the objects up when they run, so an object may appear or go between parsing and
 * reading. A reader returns an empty string once it has written `found`, or else the reason it
 * could not, and leaves the comparing to its caller. SceneValueKinds hands out the table through
 * which the parsers are found by name.
 */
#include <fmt/format.h>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/automation/scenario_kinds.h"
#include "platform/content/component_registry.h"
#include "platform/content/field_access.h"
#include "platform/engine/engine_all.h"

// Value kinds of where things are and what their fields hold: "field",
// "distance" and "angle".

namespace wildkin {

using nlohmann::json;

namespace {

// The object and its transform read like components, so checks can see
// where things are and what they are tagged without a component of their own.
json TransformFields(const Transform& t) {
  // All six are built even when one is asked for, so that a misspelt field can be answered with
  // the full list of names.
  return {{"position", Vec(t.position())},           {"localPosition", Vec(t.localPosition())},
          {"eulerAngles", Vec(t.eulerAngles())},     {"localEulerAngles", Vec(t.localEulerAngles())},
          {"localScale", Vec(t.localScale())},       {"lossyScale", Vec(t.lossyScale())}};
}

// The values are copied at the time of the read, so walking into them cannot change the object.
json ObjectFields(const GameObject& go) {
  return {{"name", go.name()},
          {"tag", go.tag()},
          {"layer", go.layer()},
          {"activeSelf", go.activeSelf()},
          {"activeInHierarchy", go.activeInHierarchy()}};
}

// A json object keeps its keys sorted, so the names come out alphabetically and not in the order
// they were put in. A null value has nothing to iterate and gives an empty list.
std::string FieldList(const json& fields) {
  std::vector<std::string> names;
  for (auto it = fields.begin(); it != fields.end(); ++it) names.push_back(it.key());
  return Join(names, [](const std::string& n) { return n; });
}

// Empty when `found` was read; else why not.
std::string ReadField(const GameObject& go, const std::string& objectPath, const std::string& component,
                      const std::string& field, json& found) {
  std::optional<json> value;
  json fields;
  // These two names are taken before the component search: they are not looked for among the
  // object's components and need no registration.
  if (component == "Transform" || component == "GameObject") {
    fields = component == "Transform" ? TransformFields(go.transform()) : ObjectFields(go);
    value = FieldAccess::Walk(fields, field);
  } else {
    Component* c = FindComponent(go, component);
    if (!c) return NoComponent(objectPath, component, go);
    // Asked before the field is read, so that an unregistered component gets its own message
    // instead of being blamed on a missing field.
    if (!ComponentRegistry::Of(*c)) return fmt::format("no readable field: {} is not registered for content", component);
    value = FieldAccess::Get(*c, field);
    // The snapshot serves only the list of names in the message below, so it is taken only after
    // the read has failed.
    if (!value) fields = FieldAccess::Snapshot(*c);
  }
  if (!value) return fmt::format("no field '{}' on {} (fields: {})", field, component, FieldList(fields));
  // Written on success only: on each failing path the caller's value stays as it was.
  found = std::move(*value);
  return {};
}


// The keys are read now, so a badly written step fails at parse time, while a missing object,
// component or field shows only when the reader runs.
ScenarioValue ParseField(StepKeys& k) {
  const std::string path = k.String("object");
  const std::string component = k.String("component");
  const std::string field = k.String("field");
  return {fmt::format("{} {}.{}", path, component, field),
          [path, component, field](ScenarioContext&, json& found) -> std::string {
            const GameObject* go = ScenarioSteps::FindObject(path);
            if (!go) return NoObject(path);
            return ReadField(*go, path, component, field, found);
          }};
}

// Both objects, or why not.
std::string FindBoth(const std::string& a, const std::string& b, GameObject*& first, GameObject*& second) {
  // When the second object is missing, `first` is already set, so callers must go by the returned
  // text and not by the pointers. With both missing, `a` is the one reported.
  first = ScenarioSteps::FindObject(a);
  if (!first) return NoObject(a);
  second = ScenarioSteps::FindObject(b);
  if (!second) return NoObject(b);
  return {};
}

// Drops the height. A vector pointing straight up or down becomes zero length, so callers that
// normalize the result must check its length first.
glm::vec3 Flat(glm::vec3 v) {
  v.y = 0.0f;
  return v;
}

// Degrees clockwise from +z seen from above, 0 up to 360: the way a yaw
// turns an object.
double Bearing(const glm::vec3& direction) {
  // With x first and z second the angle grows from +z towards +x: (1, 0, 0) gives 90 and (0, 0,
  // -1) gives 180, while (-1, 0, 0) gives -90, which the next step turns into 270.
  double degrees = glm::degrees(std::atan2(static_cast<double>(direction.x), static_cast<double>(direction.z)));
  if (degrees < 0.0) degrees += 360.0;
  // A tiny negative angle such as -1e-15 rounds to exactly 360 when 360 is added, so it is folded
  // to 0 to keep 360 itself out of the range.
  return degrees >= 360.0 ? 0.0 : degrees;
}

ScenarioValue ParseDistance(StepKeys& k) {
  const std::string from = k.String("from");
  const std::string to = k.String("to");
  const bool flat = k.OptBool("flat").value_or(false);
  return {fmt::format("distance {} to {}{}", from, to, flat ? " (flat)" : ""),
          [from, to, flat](ScenarioContext&, json& found) -> std::string {
            GameObject* a = nullptr;
            GameObject* b = nullptr;
            if (std::string why = FindBoth(from, to, a, b); !why.empty()) return why;
            glm::vec3 d = b->transform().position() - a->transform().position();
            // For an offset of (3, 12, 4) the distance is 13, and with "flat" the offset is (3, 0,
            // 4) and the distance 5.
            if (flat) d = Flat(d);
            found = glm::length(d);
            return {};
          }};
}

// Without "toward" or "around": the object's heading. "toward": how far its
// heading turns from the way to that object (0..180, seen from above).
// "around": where it stands as seen from that object (a bearing).
ScenarioValue ParseAngle(StepKeys& k) {
  const std::string path = k.String("object");
  const std::string which = k.AtMostOneOf({"toward", "around"});
  // `which` is both the mode and the key that holds the other object's path, so that key is read
  // only when one was given.
  const std::string other = which.empty() ? "" : k.String(which.c_str());
  const std::string text = which.empty() ? fmt::format("heading of {}", path)
                           : which == "toward" ? fmt::format("angle of {} toward {}", path, other)
                                               : fmt::format("bearing of {} around {}", path, other);
  return {text, [path, which, other](ScenarioContext&, json& found) -> std::string {
            if (which.empty()) {
              const GameObject* go = ScenarioSteps::FindObject(path);
              if (!go) return NoObject(path);
              found = Bearing(Flat(go->transform().forward()));
              return {};
            }
            GameObject* self = nullptr;
            GameObject* target = nullptr;
            if (std::string why = FindBoth(path, other, self, target); !why.empty()) return why;
            // Points from the object to the other one, with the height already removed.
            const glm::vec3 between = Flat(target->transform().position() - self->transform().position());
            if (which == "around") {
              // Negated to look from the other object back to this one: standing at (5, 0, 0)
              // around an object at the origin gives 90.
              found = Bearing(-between);
              return {};
            }
            const glm::vec3 heading = Flat(self->transform().forward());
            // Both lengths are checked before normalizing, since a zero vector would turn into
            // NaN. Height is gone by now, so an object directly above or below counts as standing
            // in the same place.
            if (glm::length(between) < 1e-6f)
              return fmt::format("'{}' stands where '{}' is: no way toward it", other, path);
            if (glm::length(heading) < 1e-6f) return fmt::format("'{}' faces straight up or down: no heading", path);
            const double cosine = glm::dot(glm::normalize(heading), glm::normalize(between));
            // Rounding can push the cosine of two parallel directions just past 1, where acos
            // gives NaN, hence the clamp. The result has no sign: a target 90 degrees to the left
            // and one 90 degrees to the right both read 90.
            found = glm::degrees(std::acos(std::clamp(cosine, -1.0, 1.0)));
            return {};
          }};
}

const ScenarioValueKind kValues[] = {
    {"field", ParseField},
    {"distance", ParseDistance},
    {"angle", ParseAngle},
};

}  // namespace

// The span points at a table with static storage, so it stays valid after the call.
std::span<const ScenarioValueKind> SceneValueKinds() { return kValues; }

}  // namespace wildkin
