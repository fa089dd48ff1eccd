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
  ScenarioHooks::AddBoolFlag("freezeAll", GlobalConditionC::freezeAll);
  ScenarioHooks::AddBoolFlag("freezePlayer", GlobalConditionC::freezePlayer);
  ScenarioHooks::AddBoolFlag("interacting", GlobalConditionC::interacting);
  ScenarioHooks::AddIntFlag("playerId", GlobalConditionC::playerId);
  ScenarioHooks::AddBoolFlag("onLoadGame", SpawnPlayerC::onLoadGame);
  for (size_t i = 0; i < GlobalConditionC::eventVar.size(); ++i)
    ScenarioHooks::AddIntFlag(fmt::format("eventVar[{}]", i), GlobalConditionC::eventVar[i]);
  return true;
}();

}  // namespace
}  // namespace wildkin
