// The world around the scene: the value kinds "time", "flag" and "cursor",
// the check "drawn" (what the immediate-mode GUI showed in the last frame),
// and the actions "setFlag" and "rewardVideo", which reach game state
// through ScenarioHooks.

#include <fmt/format.h>

#include <optional>

#include "platform/automation/scenario_hooks.h"
#include "platform/automation/scenario_kinds.h"
#include "platform/engine/game_time.h"
#include "platform/input/input.h"
#include "platform/net/texture.h"
#include "platform/ui/draw_list.h"

namespace wildkin {

using nlohmann::json;

namespace {

ScenarioValue ParseTime(StepKeys& k) {
  const std::string clock = k.Choice("clock", {"game", "real", "unscaled", "frame", "timeScale"});
  return {clock + " time", [clock](ScenarioContext&, json& found) -> std::string {
            if (clock == "game") found = Time::timeAsDouble;
            if (clock == "real") found = Time::realtimeSinceStartup;
            if (clock == "unscaled") found = Time::unscaledTime;
            if (clock == "frame") found = Time::frameCount;
            if (clock == "timeScale") found = Time::timeScale;
            return {};
          }};
}

std::string FlagList() {
  return Join(ScenarioHooks::FlagNames(), [](const std::string& n) { return n; });
}

// Flags are registered by the game at start-up, so an unknown name is known
// to be wrong only when the step runs, in the engine the game set up.
ScenarioValue ParseFlag(StepKeys& k) {
  const std::string name = k.String("name");
  return {"flag " + name, [name](ScenarioContext&, json& found) -> std::string {
            const ScenarioHooks::Flag* flag = ScenarioHooks::FindFlag(name);
            if (!flag) return fmt::format("no game flag '{}' (flags: {})", name, FlagList());
            found = flag->get();
            return {};
          }};
}

const char* LockName(CursorLockMode mode) {
  switch (mode) {
    case CursorLockMode::None: return "None";
    case CursorLockMode::Locked: return "Locked";
    case CursorLockMode::Confined: return "Confined";
  }
  return "?";
}

ScenarioValue ParseCursor(StepKeys& k) {
  const std::string of = k.Choice("of", {"lockState", "visible"});
  return {"cursor " + of, [of](ScenarioContext&, json& found) -> std::string {
            found = of == "lockState" ? json(LockName(Cursor::lockState)) : json(Cursor::visible.value());
            return {};
          }};
}

struct DrawnKind {
  const char* key;
  DrawCommandType type;
};
constexpr DrawnKind kDrawnKinds[] = {{"label", DrawCommandType::Label},
                                     {"box", DrawCommandType::Box},
                                     {"button", DrawCommandType::Button},
                                     {"texture", DrawCommandType::Texture}};

// A label, box or button by its text, a texture by its name.
std::string Shows(const DrawCommand& c) {
  if (c.type != DrawCommandType::Texture) return c.text;
  return c.texture ? c.texture->name : "";
}

constexpr size_t kShownDraws = 12;

void ParseDrawn(StepKeys& k, ScenarioStep& s) {
  const std::string key = k.OneOf({"label", "box", "button", "texture"});
  const std::string text = k.String(key.c_str());
  const std::optional<int> count = k.OptInt("count");
  if (count && *count < 0) FailStep("\"count\" is 0 or more");
  DrawCommandType type = DrawCommandType::Label;
  for (const DrawnKind& d : kDrawnKinds)
    if (key == d.key) type = d.type;
  const std::string what = fmt::format("{} {}", key, Quoted(text));
  s.description = "check drawn " + what;
  s.run = [type, text, count, key, what](ScenarioContext&) -> std::string {
    int n = 0;
    std::vector<std::string> shown;
    for (const DrawCommand& c : DrawList::Current().commands()) {
      if (c.type != type) continue;
      shown.push_back(Quoted(Shows(c)));
      if (Shows(c) == text) ++n;
    }
    if (count ? n == *count : n > 0) return {};
    const std::string expected = count ? fmt::format("{} drawn {} time{}", what, *count, *count == 1 ? "" : "s")
                                       : what + " drawn";
    return Expected(expected, fmt::format("{} ({}s drawn: {})", n, key, JoinLast(shown, kShownDraws)));
  };
}

void ParseSetFlag(StepKeys& k, ScenarioStep& s) {
  const std::string name = k.String("name");
  const json value = k.Need("value");
  s.description = fmt::format("setFlag {} = {}", name, FormatValue(value));
  s.run = [name, value](ScenarioContext&) -> std::string {
    const ScenarioHooks::Flag* flag = ScenarioHooks::FindFlag(name);
    if (!flag) return fmt::format("no game flag '{}' (flags: {})", name, FlagList());
    std::string error;
    return flag->set(value, error) ? "" : error;
  };
}

// The event the ad layer raises when a rewarded video was watched to its
// end; the game registers how it is raised.
constexpr const char* kRewardVideoEvent = "rewardVideo";

void ParseRewardVideo(StepKeys&, ScenarioStep& s) {
  s.description = "rewardVideo";
  s.run = [](ScenarioContext&) -> std::string {
    const std::function<void()>* raise = ScenarioHooks::FindEvent(kRewardVideoEvent);
    if (!raise) return "no rewarded-video event is registered (the ad layer registers it)";
    (*raise)();
    return {};
  };
}

const ScenarioValueKind kValues[] = {
    {"time", ParseTime},
    {"flag", ParseFlag},
    {"cursor", ParseCursor},
};

const ScenarioKind kKinds[] = {
    {"setFlag", false, ParseSetFlag},
    {"rewardVideo", false, ParseRewardVideo},
    {"drawn", true, ParseDrawn},
};

}  // namespace

std::span<const ScenarioValueKind> WorldValueKinds() { return kValues; }
std::span<const ScenarioKind> WorldStepKinds() { return kKinds; }

}  // namespace wildkin
