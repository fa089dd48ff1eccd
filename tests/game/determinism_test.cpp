// A headless run replays exactly: the same scene, input and seed in a fresh
// engine give byte-identical state (every object's pose and every reflected
// field) after the same number of frames. The enemy world draws on the
// random generator every frame (spawn points, AI pauses, damage, scores), so
// any state left over between engines, or any order that depends on
// addresses, shows up here.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/automation/engine_session.h"
#include "platform/engine/engine_all.h"
#include "platform/input/input_feed.h"
#include "platform/store/stores.h"
#include "platform/ui/button.h"
#include "tests/support/scene_state.h"

namespace wildkin {
namespace {

const std::filesystem::path kEnemyWorld = std::filesystem::path(__FILE__).parent_path().parent_path() / "scenarios" /
                                          "fixtures" / "enemy_world" / "EnemyWorld.json";

// The enemy world with the wolf on the move, `frames` frames after its quest
// started, as text. Each run gets a data folder of its own, so nothing one
// run saves reaches the next.
std::string PlayEnemyWorld(uint64_t seed, int frames, const std::string& folder) {
  const std::filesystem::path data = std::filesystem::temp_directory_path() / ("wildkin_determinism_" + folder);
  std::filesystem::remove_all(data);
  std::string state;
  {
    EngineSession session({data, seed});
    Stores::Progress().SetInt("Tutorial", 1);
    Stores::Progress().SetInt("MaxExp0", 500);
    EXPECT_TRUE(EngineSession::LoadScene(kEnemyWorld.string()));
    session.RunFrames(1);
    GameObject* ok = GameObject::Find("Canvas/InstructionPanel/Ok");
    EXPECT_NE(ok, nullptr);
    if (Button* button = ok ? ok->GetComponent<Button>() : nullptr) button->Click();
    InputFeed input;
    input.SetAxis("Vertical", 1.0f);
    session.RunFrames(frames / 2);
    input.SetAxis("Vertical", 0.0f);
    input.SetAxis("Horizontal", -1.0f);
    session.RunFrames(frames - frames / 2);
    state = test::SceneState(session.engine());
  }
  std::filesystem::remove_all(data);
  return state;
}

TEST(DeterminismTest, TheSameSeedReplaysTheSameStateToTheByte) {
  constexpr int kFrames = 600;  // ten seconds of game time
  const std::string first = PlayEnemyWorld(7, kFrames, "first");
  const std::string second = PlayEnemyWorld(7, kFrames, "second");
  ASSERT_FALSE(first.empty());
  EXPECT_NE(first.find("_Pooled"), std::string::npos) << "the spawn system should have placed deer";
  EXPECT_EQ(test::StateHash(first), test::StateHash(second));
  EXPECT_EQ(first, second);
}

TEST(DeterminismTest, AnotherSeedGivesAnotherState) {
  // The check above must be able to fail: the state depends on the seed.
  constexpr int kFrames = 300;
  EXPECT_NE(test::StateHash(PlayEnemyWorld(7, kFrames, "seed7")), test::StateHash(PlayEnemyWorld(8, kFrames, "seed8")));
}

}  // namespace
}  // namespace wildkin
