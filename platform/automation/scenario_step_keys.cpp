/*
 * Reads the JSON of one step as typed values and words the errors for what does not fit. The
 * readers look keys up through Find, which also notes each name it was asked for; Finish later
 * rejects a key of the step that nobody asked about. A parser therefore has to ask for each key it
 * accepts, optional ones included, before Finish is called. A fault leaves as a StepError thrown
 * by FailStep, so callers need no error checks after a read. The other functions turn waits, lists
 * and scene objects into text for descriptions and failures.
 */
#include "platform/automation/scenario_step_keys.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

#include "platform/automation/engine_session.h"
#include "platform/engine/engine_all.h"

namespace wildkin {

using nlohmann::json;

// StepError does not derive from std::exception, so a handler for that type does not catch it.
void FailStep(std::string message) { throw StepError{std::move(message)}; }

// The name is noted even when the key is absent, so that the unknown-key message can list optional
// keys. Null means absent; a key holding a JSON null still gives a pointer, and the typed readers
// reject it. The pointer leads into the step's own JSON, so whatever outlives that JSON needs a
// copy.
const json* StepKeys::Find(const char* key) {
  if (std::find(known_.begin(), known_.end(), key) == known_.end()) known_.emplace_back(key);
  auto it = step_.find(key);
  return it == step_.end() ? nullptr : &*it;
}

const json& StepKeys::Need(const char* key) {
  if (const json* v = Find(key)) return *v;
  FailStep(fmt::format("missing key \"{}\"", key));
}

// Only an absent key gives nullopt. One that is present with the wrong type fails the step instead
// of passing for absent.
std::optional<std::string> StepKeys::OptString(const char* key) {
  if (const json* v = Find(key)) return AsString(key, *v);
  return std::nullopt;
}

std::optional<int> StepKeys::OptInt(const char* key) {
  if (const json* v = Find(key)) return AsInt(key, *v);
  return std::nullopt;
}

std::optional<bool> StepKeys::OptBool(const char* key) {
  const json* v = Find(key);
  if (!v) return std::nullopt;
  if (!v->is_boolean()) FailStep(fmt::format("\"{}\" is true or false, got {}", key, v->dump()));
  return v->get<bool>();
}

glm::vec2 StepKeys::Point(const char* key) {
  const json& v = Need(key);
  // The size is tested before the elements, which keeps v[0] and v[1] within the array.
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
    FailStep(fmt::format("\"{}\" is a screen point [x, y] in pixels, got {}", key, v.dump()));
  return {v[0].get<float>(), v[1].get<float>()};
}

// Stops at the second key found: a step with both "seconds" and "frames" fails with both names in
// the message.
std::string StepKeys::AtMostOneOf(std::initializer_list<const char*> keys) {
  std::string found;
  for (const char* key : keys) {
    if (!Find(key)) continue;
    if (!found.empty()) FailStep(fmt::format("give either \"{}\" or \"{}\", not both", found, key));
    found = key;
  }
  return found;
}

std::string StepKeys::OneOf(std::initializer_list<const char*> keys) {
  std::string found = AtMostOneOf(keys);
  if (found.empty())
    FailStep(fmt::format("missing key: one of {}", Join(keys, [](const char* k) { return Quoted(k); })));
  return found;
}

std::string StepKeys::Choice(const char* key, std::initializer_list<const char*> names) {
  const std::string value = String(key);
  for (const char* name : names)
    if (value == name) return value;
  FailStep(fmt::format("\"{}\" is one of {}, got {}", key, Join(names, [](const char* n) { return Quoted(n); }),
                       Quoted(value)));
}

// For {"do": "wait", "seconds": 1, "secnds": 2} the keys noted are "do", "note", "seconds" and
// "frames", so "secnds" is reported along with those four.
void StepKeys::Finish() const {
  for (auto it = step_.begin(); it != step_.end(); ++it) {
    if (std::find(known_.begin(), known_.end(), it.key()) != known_.end()) continue;
    FailStep(fmt::format("unknown key \"{}\" (this step takes {})", it.key(),
                         Join(known_, [](const std::string& k) { return Quoted(k); })));
  }
}

std::string StepKeys::AsString(const char* key, const json& v) {
  if (!v.is_string() || v.get_ref<const std::string&>().empty())
    FailStep(fmt::format("\"{}\" is a non-empty string, got {}", key, v.dump()));
  return v.get<std::string>();
}

double StepKeys::AsNumber(const char* key, const json& v) {
  if (!v.is_number() || !std::isfinite(v.get<double>()))
    FailStep(fmt::format("\"{}\" is a number, got {}", key, v.dump()));
  return v.get<double>();
}

int StepKeys::AsInt(const char* key, const json& v) {
  if (!FitsInt(v)) FailStep(fmt::format("\"{}\" is a whole number, got {}", key, v.dump()));
  return v.get<int>();
}

// The unsigned test has to come first, since is_number_integer is also true for unsigned values:
// 18446744073709551615 read as int64_t would become -1 and pass. A number written 3.0 is a float
// and does not fit.
bool StepKeys::FitsInt(const json& v) {
  if (v.is_number_unsigned()) return v.get<uint64_t>() <= static_cast<uint64_t>(INT_MAX);
  if (v.is_number_integer()) return v.get<int64_t>() >= INT_MIN && v.get<int64_t>() <= INT_MAX;
  return false;
}

std::string JoinLast(const std::vector<std::string>& items, size_t keep) {
  if (items.size() <= keep) return Join(items, [](const std::string& i) { return i; });
  // Five items with keep = 2 give "3 more, then d, e".
  const std::vector<std::string> last(items.end() - static_cast<std::ptrdiff_t>(keep), items.end());
  return fmt::format("{} more, then {}", items.size() - keep, Join(last, [](const std::string& i) { return i; }));
}

ScenarioExpectation ReadExpectation(StepKeys& k) {
  // One at a time, so that an unknown-key error lists them in this order.
  const json* equals = k.Find("equals");
  const json* within = k.Find("within");
  const json* less = k.Find("less");
  const json* greater = k.Find("greater");
  ScenarioExpectation e;
  std::string error;
  if (!ScenarioExpectation::From(equals, within, less, greater, e, error)) FailStep(error);
  return e;
}

// The longest a wait may run: a script that waits longer is a mistake, and
// under the sanitizers an hour of frames already takes a long while.
constexpr double kMaxWaitSeconds = 3600.0;

int ReadFrames(StepKeys& k, std::string& text) {
  if (k.OneOf({"seconds", "frames"}) == "seconds") {
    const double seconds = k.Number("seconds");
    if (seconds < 0.0) FailStep("\"seconds\" is 0 or more");
    // Both limits are tested before FramesFor, so a negative or huge number of seconds is never
    // converted to frames.
    if (seconds > kMaxWaitSeconds) FailStep(fmt::format("\"seconds\" is at most {} (one hour)", kMaxWaitSeconds));
    text = fmt::format("{} s", FormatValue(json(seconds)));
    return EngineSession::FramesFor(seconds);
  }
  const int frames = k.Int("frames");
  if (frames < 0) FailStep("\"frames\" is 0 or more");
  // The hour is converted by the same FramesFor, so a wait has one limit whichever way it is
  // written.
  if (frames > EngineSession::FramesFor(kMaxWaitSeconds))
    FailStep(fmt::format("\"frames\" is at most {} (one hour)", EngineSession::FramesFor(kMaxWaitSeconds)));
  text = fmt::format("{} frame{}", frames, frames == 1 ? "" : "s");
  return frames;
}

std::string NoObject(std::string_view path) { return fmt::format("no object at path '{}'", path); }

// Takes the first match in the object's order; a second component of the same type cannot be
// reached by name.
Component* FindComponent(const GameObject& go, std::string_view type) {
  for (Component* c : go.components())
    if (c->type().name == type) return c;
  return nullptr;
}

std::string ComponentList(const GameObject& go) {
  return Join(go.components(), [](const Component* c) { return c->type().name; });
}

std::string NoComponent(std::string_view path, std::string_view type, const GameObject& go) {
  return fmt::format("no {} on '{}' (it has {})", type, path, ComponentList(go));
}

json Vec(const glm::vec3& v) { return json::array({v.x, v.y, v.z}); }

}  // namespace wildkin
