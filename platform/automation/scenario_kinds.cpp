/*
 * Names in a script are matched here against tables that the separate groups of kinds supply. A
 * step kind parses straight into a ScenarioStep, while a value kind yields a ScenarioValue, which
 * ParseValueCheck pairs with a fixed expectation and ParseCompare with a second value. Mistakes in
 * the script are raised through FailStep during parsing, and what goes wrong at run time is
 * returned as the step's text, empty for success. ParseValueSpec and ParseNestedStep handle
 * entries inside other entries and put the place in front of the inner error.
 */
#include "platform/automation/scenario_kinds.h"

#include <array>
#include <vector>

namespace wildkin {

using nlohmann::json;

namespace {

// In the order error messages list them: the first kinds first.
std::array<std::span<const ScenarioKind>, 6> StepTables() {
  // A new table needs an entry here and a larger size in the return type; lookup and the listed
  // names then both pick it up.
  return {CoreStepKinds(), FlowStepKinds(), ComponentCheckKinds(), AudioCheckKinds(), WorldStepKinds(),
          ObjectsCheckKinds()};
}

// These kinds serve twice: as checks of their own and as the "read" values inside "compare".
std::array<std::span<const ScenarioValueKind>, 4> ValueTables() {
  return {SceneValueKinds(), AnimationValueKinds(), AudioValueKinds(), WorldValueKinds()};
}

// The other side of "compare": a value read while the check runs.
void ParseCompare(StepKeys& k, ScenarioStep& s) {
  const ScenarioValue value = ParseValueSpec("value", k.Need("value"), k);
  const std::string relation = k.OneOf({"equals", "less", "greater"});
  // The relation's name is also the key under which the other value is written, so {"less":
  // {"read": ...}} gives both at once.
  const ScenarioValue other = ParseValueSpec(relation.c_str(), k.Need(relation.c_str()), k);
  std::optional<double> within;
  if (const json* w = k.Find("within")) {
    if (relation != "equals") FailStep("\"within\" goes with \"equals\"");
    within = StepKeys::AsNumber("within", *w);
    if (*within < 0.0) FailStep("\"within\" is a number, 0 or more");
  }
  const std::string sign = relation == "equals" ? "=" : relation == "less" ? "<" : ">";
  s.description = fmt::format("check {} {} {}", value.description, sign, other.description);
  s.run = [value, other, relation, within](ScenarioContext& ctx) -> std::string {
    json a;
    json b;
    // The other side is read first because its value becomes the expectation, which the message
    // needs even when reading `value` then fails.
    if (std::string why = other.read(ctx, b); !why.empty())
      return Expected(fmt::format("{} {}", relation, other.description), why);
    // The expectation is the literal the other side read, as in any check.
    const json withinJson = within ? json(*within) : json();
    ScenarioExpectation expect;
    std::string error;
    // This can fail although the script parsed, since the type of `b` is known only now: "less"
    // against a string, or "within" against a boolean.
    const bool ok = ScenarioExpectation::From(relation == "equals" ? &b : nullptr, within ? &withinJson : nullptr,
                                              relation == "less" ? &b : nullptr, relation == "greater" ? &b : nullptr,
                                              expect, error);
    // Shows the number and where it came from: "greater" against a distance that reads 3 gives ">
    // 3 (distance Fox to Door)".
    const std::string expected = fmt::format("{} ({})", expect.Describe(), other.description);
    // After a failure `expect` may be empty or half filled, so this message uses the relation and
    // the value read instead of `expected`.
    if (!ok) return Expected(fmt::format("{} {}", relation, other.description), error + ", read " + FormatValue(b));
    if (std::string why = value.read(ctx, a); !why.empty()) return Expected(expected, why);
    return expect.Holds(a) ? "" : Expected(expected, FormatValue(a));
  };
}

const ScenarioKind kCompare[] = {{"compare", true, ParseCompare}};

}  // namespace

// A check and an action may share a name, so both the name and `check` must match; the first match
// in table order wins. Value kinds are not searched, so a check such as "field" gives null here
// and has to be looked up with FindValueKind.
const ScenarioKind* FindStepKind(bool check, std::string_view name) {
  for (auto table : StepTables())
    for (const ScenarioKind& k : table)
      if (k.check == check && name == k.name) return &k;
  // "compare" stands outside the tables so that StepKindList can name it last, after the value
  // kinds, which means it has to be tried separately here.
  if (check && name == kCompare[0].name) return &kCompare[0];
  return nullptr;
}

std::string StepKindList(bool check) {
  std::vector<std::string> names;
  for (auto table : StepTables())
    for (const ScenarioKind& k : table)
      if (k.check == check) names.emplace_back(k.name);
  // Value kinds are written after "check" too, so a list of possible checks must include them,
  // while a list of actions must not.
  if (check) {
    for (auto table : ValueTables())
      for (const ScenarioValueKind& v : table) names.emplace_back(v.name);
    names.emplace_back(kCompare[0].name);
  }
  return Join(names, [](const std::string& n) { return n; });
}

const ScenarioValueKind* FindValueKind(std::string_view name) {
  for (auto table : ValueTables())
    for (const ScenarioValueKind& v : table)
      if (name == v.name) return &v;
  return nullptr;
}

std::string ValueKindList() {
  std::vector<std::string> names;
  for (auto table : ValueTables())
    for (const ScenarioValueKind& v : table) names.emplace_back(v.name);
  return Join(names, [](const std::string& n) { return n; });
}

// Both parts read from the same keys: the kind takes its own first, then the expectation takes the
// comparison. A step with mistakes in both therefore reports the kind's.
void ParseValueCheck(const ScenarioValueKind& kind, StepKeys& k, ScenarioStep& s) {
  const ScenarioValue value = kind.parse(k);
  const ScenarioExpectation expect = ReadExpectation(k);
  s.description = "check " + value.description;
  // Value and expectation are captured by copy, so the step can run after the parsed keys are
  // gone, and more than once, as "repeat" and "waitUntil" do.
  s.run = [value, expect](ScenarioContext& ctx) -> std::string {
    json found;
    // A value that cannot be read fails the check whatever was expected, with the reason standing
    // in for the found value.
    if (std::string why = value.read(ctx, found); !why.empty()) return Expected(expect.Describe(), why);
    return expect.Holds(found) ? "" : Expected(expect.Describe(), FormatValue(found));
  };
}

ScenarioValue ParseValueSpec(const char* key, const json& spec, const StepKeys& parent) {
  if (!spec.is_object() || !spec.contains("read") || !spec["read"].is_string())
    FailStep(fmt::format("\"{}\" is a value such as {{\"read\": \"field\", \"object\": ..., \"component\": ..., "
                         "\"field\": ...}}, got {}",
                         key, spec.dump()));
  const std::string name = spec["read"].get<std::string>();
  const ScenarioValueKind* kind = FindValueKind(name);
  if (!kind) FailStep(fmt::format("\"{}\": no value kind {} (one of {})", key, Quoted(name), ValueKindList()));
  // The inner object gets keys of its own, so its "object" or "within" cannot mix with the outer
  // step's. It keeps the parent's directory and step number.
  StepKeys keys(spec, parent.scriptDir(), parent.number());
  // Called for its effect on `keys`, not for its result: the name was already taken from `spec`
  // above.
  keys.Find("read");
  try {
    ScenarioValue value = kind->parse(keys);
    keys.Finish();
    return value;
  } catch (const StepError& e) {
    // The inner parser does not know which key it was called for, so the key is added here;
    // without it, a mistake in "compare" would not tell which of the two sides is meant.
    FailStep(fmt::format("\"{}\": {}", key, e.message));
  }
}

ScenarioStep ParseNestedStep(const json& entry, const StepKeys& parent, const std::string& where) {
  ScenarioStep step;
  std::string error;
  // Parse reports failure through its return value, which is turned into a failure of the
  // enclosing step, with `where` in front, such as "steps[2]: ...". The parent's number is passed
  // on because a nested step has none of its own.
  if (!ScenarioSteps::Parse(entry, parent.number(), parent.scriptDir(), step, error))
    FailStep(fmt::format("{}: {}", where, error));
  return step;
}

}  // namespace wildkin
