// The check "objects": over every object whose name, tag or path matches a
// pattern ('*' any run of characters, '?' one), a condition holds for all,
// for at least one, or for a counted number. In the condition "." names the
// object being looked at.

#include <fmt/format.h>
#include <fnmatch.h>

#include <optional>
#include <vector>

#include "platform/automation/scenario_kinds.h"
#include "platform/content/field_access.h"
#include "platform/engine/engine_all.h"

namespace wildkin {

using nlohmann::json;

namespace {

// Selects the objects a check looks at. The closure keeps a copy and calls Find on each run, so
// objects created since parsing are included.
struct Match {
  std::string by;  // "name", "tag", "path"
  std::string pattern;
  bool inactive = false;  // inactive objects too

  std::string Describe() const { return fmt::format("objects with {} {}", by, Quoted(pattern)); }
  bool Holds(const GameObject& go) const {
    if (!inactive && !go.activeInHierarchy()) return false;
    const std::string text = by == "name" ? go.name() : by == "tag" ? go.tag() : FieldAccess::PathOf(go);
    return fnmatch(pattern.c_str(), text.c_str(), 0) == 0;
  }
  std::vector<GameObject*> Find() const {
    std::vector<GameObject*> out;
    if (!Engine::HasCurrent()) return out;
    // Gathers the matches first, so conditions run after the walk over the engine's objects and
    // not inside it.
    Engine::Current().ForEachObject([&](GameObject& go) {
      if (Holds(go)) out.push_back(&go);
    });
    return out;
  }
};

// Empty when the condition holds for the object; else its failure.
std::string RunFor(const ScenarioStep& condition, GameObject& go, ScenarioContext& ctx) {
  // Makes "." stand for this object while the condition runs; the scope ends when the function
  // returns.
  ScenarioSteps::SubjectScope subject(&go);
  return condition.run(ctx);
}

std::string Name(const GameObject& go) { return FieldAccess::PathOf(go); }

// "all" needs one object at least: a check over nothing proves nothing.
std::string AllOrAny(const Match& m, bool all, const ScenarioStep& condition, const std::string& where,
                     const std::vector<GameObject*>& objects, ScenarioContext& ctx) {
  const std::string expected = fmt::format("{} of the {} to hold{}", all ? "every one" : "one", m.Describe(), where);
  if (objects.empty()) return Expected(expected, "no such object");
  std::string firstFailure;
  for (GameObject* go : objects) {
    const std::string failure = RunFor(condition, *go, ctx);
    if (failure.empty()) {
      // "any" stops at the first object that holds, and "all" at the first that fails, so later
      // objects are not tried.
      if (!all) return {};
      continue;
    }
    if (all) return Expected(expected, fmt::format("'{}': {}", Name(*go), failure));
    // Only "any" gets this far. It keeps one failure as a sample, so the text stays short however
    // many objects were tried.
    if (firstFailure.empty()) firstFailure = fmt::format("'{}': {}", Name(*go), failure);
  }
  if (all) return {};
  return Expected(expected, fmt::format("none of {} (the first, {})", objects.size(), firstFailure));
}

void ParseObjects(StepKeys& k, ScenarioStep& s) {
  Match m;
  m.by = k.OneOf({"name", "tag", "path"});
  // The chosen word is also the key that holds the pattern: with "tag", the pattern is read from
  // "tag".
  m.pattern = k.String(m.by.c_str());
  m.inactive = k.OptBool("inactive").value_or(false);
  const std::string mode = k.AtMostOneOf({"all", "any", "where"});
  std::optional<ScenarioStep> condition;
  if (!mode.empty()) {
    const json& entry = k.Need(mode.c_str());
    if (!entry.is_object() || !entry.contains("check"))
      FailStep(fmt::format("\"{}\" is a check such as {{\"check\": \"active\", \"object\": \".\"}}, got {}", mode,
                           entry.dump()));
    // The condition is parsed once here, then run for each object with a different subject.
    condition = ParseNestedStep(entry, k, mode);
  }
  // Without a mode, or with "where", the check counts and needs an expectation. "all" and "any"
  // leave `expect` empty, so the closure must return for them before it reads `expect`.
  const bool count = mode.empty() || mode == "where";
  std::optional<ScenarioExpectation> expect;
  if (count) {
    expect = ReadExpectation(k);
  } else if (k.Find("equals") || k.Find("less") || k.Find("greater")) {
    FailStep(fmt::format(
        "\"{}\" takes no comparison; count with \"where\" and \"equals\", \"less\" or \"greater\"", mode));
  }
  const std::string where = condition ? " (" + condition->description + ")" : "";
  s.description = fmt::format("check {} {}{}", mode.empty() || mode == "where" ? "count" : mode, m.Describe(), where);
  s.run = [m, mode, condition, expect, where](ScenarioContext& ctx) -> std::string {
    const std::vector<GameObject*> objects = m.Find();
    // A mode that is not empty means `condition` was set during parsing, which is what allows the
    // dereference.
    if (mode == "all" || mode == "any") return AllOrAny(m, mode == "all", *condition, where, objects, ctx);
    size_t n = 0;
    // Without a condition each match counts; otherwise only those whose condition returns no
    // failure. Of 5 matches with 3 holding, n is 3.
    for (GameObject* go : objects) n += !condition || RunFor(*condition, *go, ctx).empty() ? 1 : 0;
    const json found = n;
    if (expect->Holds(found)) return {};
    return Expected(fmt::format("{} {}{}", expect->Describe(), m.Describe(), where), FormatValue(found));
  };
}

const ScenarioKind kKinds[] = {
    {"objects", true, ParseObjects},
};

}  // namespace

std::span<const ScenarioKind> ObjectsCheckKinds() { return kKinds; }

}  // namespace wildkin
