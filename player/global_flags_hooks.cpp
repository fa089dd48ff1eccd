// Offers the world-wide game flags to scenario scripts by name ("flag"
// checks, "setFlag" steps): the freezes, the interaction flag, the player id,
// the loading of a saved game and each entry of the event counters
// ("eventVar[3]").

#include <fmt/format.h>

#include "platform/automation/scenario_hooks.h"
#include "game/global_condition_c.h"
#include "player/spawn_player_c.h"

namespace wildkin {
namespace {

const bool kRegistered = [] {
  // The flags are engine-owned: each is looked up in the running engine.
  ScenarioHooks::AddBoolFlag("freezeAll", []() -> bool& { return GlobalConditionC::freezeAll.value(); });
  ScenarioHooks::AddBoolFlag("freezePlayer", []() -> bool& { return GlobalConditionC::freezePlayer.value(); });
  ScenarioHooks::AddBoolFlag("interacting", []() -> bool& { return GlobalConditionC::interacting.value(); });
  ScenarioHooks::AddIntFlag("playerId", []() -> int& { return GlobalConditionC::playerId.value(); });
  ScenarioHooks::AddBoolFlag("onLoadGame", []() -> bool& { return SpawnPlayerC::onLoadGame.value(); });
  for (size_t i = 0; i < GlobalConditionC::eventVar.value().size(); ++i)
    ScenarioHooks::AddIntFlag(fmt::format("eventVar[{}]", i),
                              [i]() -> int& { return GlobalConditionC::eventVar.value()[i]; });
  return true;
}();

}  // namespace
}  // namespace wildkin
