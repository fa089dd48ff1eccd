/*
 * Checks that flags looked up by name read and write the same static fields the game code uses,
 * and that restoring a snapshot undoes the changes.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/automation/scenario_hooks.h"
#include "game/global_condition_c.h"
#include "player/spawn_player_c.h"

namespace wildkin {
namespace {

// The flags scripts name reach the game's own shared state, both ways.
TEST(GlobalFlagsHooks, ScriptNamesReadAndSetTheSharedGameFlags) {
  // Taken before the first write, because these flags are static and would otherwise carry their
  // values into later tests.
  const ScenarioHooks::Snapshot before = ScenarioHooks::TakeSnapshot();
  std::string error;
  const ScenarioHooks::Flag* freeze = ScenarioHooks::FindFlag("freezeAll");
  ASSERT_NE(freeze, nullptr);
  ASSERT_TRUE(freeze->set(true, error)) << error;
  EXPECT_TRUE(GlobalConditionC::freezeAll);
  // The opposite direction: the game's field is written directly and read through the hook.
  GlobalConditionC::freezePlayer = true;
  EXPECT_EQ(ScenarioHooks::FindFlag("freezePlayer")->get(), true);

  ASSERT_TRUE(ScenarioHooks::FindFlag("eventVar[19]")->set(4, error)) << error;
  EXPECT_EQ(GlobalConditionC::eventVar[19], 4);
  EXPECT_EQ(ScenarioHooks::FindFlag("eventVar[20]"), nullptr) << "there are 20 event counters";
  // Counters take whole numbers, so a bool is refused and the reason is left in error.
  EXPECT_FALSE(ScenarioHooks::FindFlag("eventVar[0]")->set(true, error));
  EXPECT_EQ(error, "eventVar[0] is a whole number, got true");

  ASSERT_TRUE(ScenarioHooks::FindFlag("onLoadGame")->set(true, error)) << error;
  EXPECT_TRUE(SpawnPlayerC::onLoadGame);

  ScenarioHooks::Restore(before);
  EXPECT_FALSE(GlobalConditionC::freezeAll);
  EXPECT_FALSE(GlobalConditionC::freezePlayer);
  EXPECT_EQ(GlobalConditionC::eventVar[19], 0);
  EXPECT_FALSE(SpawnPlayerC::onLoadGame);
}

}  // namespace
}  // namespace wildkin
