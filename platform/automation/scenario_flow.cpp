// Steps made of steps: "repeat" runs a list of steps a number of times, and
// "waitUntil" runs frames until a check holds or a time-out passes, so
// scripts need not count frames where the game gives a condition.

#include <fmt/format.h>

#include <vector>

#include "platform/automation/engine_session.h"
#include "platform/automation/scenario_kinds.h"

namespace wildkin {

using nlohmann::json;

namespace {

void ParseRepeat(StepKeys& k, ScenarioStep& s) {
  const int times = k.Int("times");
  if (times < 0) FailStep("\"times\" is 0 or more");
  const json& list = k.Need("steps");
  if (!list.is_array() || list.empty()) FailStep(fmt::format("\"steps\" is a list of steps, got {}", list.dump()));
  std::vector<ScenarioStep> steps;
  for (size_t i = 0; i < list.size(); ++i) steps.push_back(ParseNestedStep(list[i], k, fmt::format("steps[{}]", i)));
  s.description = fmt::format("repeat {} time{}", times, times == 1 ? "" : "s");
  // The first failure ends the repeat: later rounds build on earlier ones.
  s.run = [times, steps](ScenarioContext& ctx) -> std::string {
    for (int round = 1; round <= times; ++round) {
      for (size_t i = 0; i < steps.size(); ++i) {
        const std::string failure = steps[i].run(ctx);
        if (failure.empty()) continue;
        return fmt::format("round {} of {}, steps[{}] ({}): {}", round, times, i, steps[i].description, failure);
      }
    }
    return {};
  };
}

void ParseWaitUntil(StepKeys& k, ScenarioStep& s) {
  const json& entry = k.Need("until");
  if (!entry.is_object() || !entry.contains("check"))
    FailStep(fmt::format("\"until\" is a check such as {{\"check\": \"active\", \"object\": \"Door\"}}, got {}",
                         entry.dump()));
  const ScenarioStep until = ParseNestedStep(entry, k, "until");
  std::string text;
  const int frames = ReadFrames(k, text);
  s.description = fmt::format("waitUntil {} (at most {})", until.description, text);
  // The condition is looked at before each frame and after the last, so a
  // condition that already holds runs no frame.
  s.run = [until, frames, text](ScenarioContext& ctx) -> std::string {
    std::string failure;
    for (int frame = 0;; ++frame) {
      failure = until.run(ctx);
      if (failure.empty()) return {};
      if (frame == frames) break;
      ctx.session.RunFrames(1);
    }
    return Expected(fmt::format("{} within {}", until.description, text),
                    fmt::format("after {} frame{}: {}", frames, frames == 1 ? "" : "s", failure));
  };
}

const ScenarioKind kKinds[] = {
    {"repeat", false, ParseRepeat},
    {"waitUntil", false, ParseWaitUntil},
};

}  // namespace

std::span<const ScenarioKind> FlowStepKinds() { return kKinds; }

}  // namespace wildkin
