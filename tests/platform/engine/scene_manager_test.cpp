/*
 * Checks scene loading against a build list of three scenes and one source that fails. LoadScene
 * only queues a request, which the next Step carries out by replacing the scene's objects, so the
 * tests look at the active scene and its root object before and after a step. Objects marked with
 * DontDestroyOnLoad are carried across, and a failed load must leave the old scene as it was.
 */
#include <gtest/gtest.h>

#include "platform/engine/engine_all.h"

namespace wildkin {
namespace {

struct Marker : Component {
  static inline int destroyed = 0;
  void OnDestroy() override { ++destroyed; }
};

class SceneManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The counter is static and outlives each test's engine, so it has to start from zero here.
    Marker::destroyed = 0;
    SceneManager::SetBuildList({"Start", "MainMenu", "GamePlay"});
    for (const char* name : {"Start", "MainMenu", "GamePlay"}) {
      SceneManager::RegisterScene(name, [name] {
        GameObject::Create(std::string(name) + "Root")->AddComponent<Marker>();
      });
    }
    SceneManager::RegisterScene("Broken", [] { GameObject::Create("Half")->AddComponent<Marker>(); });
    // A source that fails after creating objects, like a content file with a bad reference.
    struct FailingSource : SceneSource {
      bool Has(std::string_view name) const override { return name == "Bad"; }
      bool Build(std::string_view) override {
        // Created before the failure is reported, so that there is something for the scene manager
        // to clear away.
        GameObject::Create("HalfBuilt");
        return false;
      }
    };
    SceneManager::AddSource(std::make_shared<FailingSource>());
    // Loads without waiting for a frame, so each test begins with "Start" already active.
    ASSERT_TRUE(SceneManager::LoadSceneNow("Start"));
  }
  Engine engine;
};

TEST_F(SceneManagerTest, LoadTakesEffectAtTheStartOfTheNextFrame) {
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Start");
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 0);
  SceneManager::LoadScene("MainMenu");
  EXPECT_NE(GameObject::Find("StartRoot"), nullptr) << "nothing changes before the next frame";
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "MainMenu");
  EXPECT_EQ(GameObject::Find("StartRoot"), nullptr);
  EXPECT_NE(GameObject::Find("MainMenuRoot"), nullptr);
  // One Marker went with StartRoot; the new scene's Marker is alive and not counted.
  EXPECT_EQ(Marker::destroyed, 1);
}

TEST_F(SceneManagerTest, LoadByBuildIndex) {
  // The index is the position in the build list, counted from 0, so 2 is "GamePlay".
  SceneManager::LoadScene(2);
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "GamePlay");
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 2);
  EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 3);
}

TEST_F(SceneManagerTest, AsyncLoadReportsProgressThenCompletes) {
  auto op = SceneManager::LoadSceneAsync("GamePlay");
  std::vector<float> progress;
  // The limit of 20 frames keeps a load that never completes from hanging the test.
  while (!op->isDone() && progress.size() < 20) {
    engine.Step(1.0f / 60.0f);
    progress.push_back(op->progress());
  }
  ASSERT_TRUE(op->isDone());
  // The load must be spread over several frames, or a progress display would have nothing to show.
  ASSERT_GE(progress.size(), 3u);
  for (size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i], progress[i - 1]);
  EXPECT_LT(progress.front(), 1.0f);
  EXPECT_FLOAT_EQ(progress.back(), 1.0f);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "GamePlay");
}

TEST_F(SceneManagerTest, PersistentObjectsSurviveLoads) {
  auto* keeper = GameObject::Create("AdsSequence");
  GameObject::Create("Child", &keeper->transform());
  // Called on the parent alone; the child has to survive both loads along with it.
  DontDestroyOnLoad(keeper);
  SceneManager::LoadScene("MainMenu");
  engine.Step(1.0f / 60.0f);
  SceneManager::LoadScene("GamePlay");
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(GameObject::Find("AdsSequence"), keeper);
  EXPECT_NE(GameObject::Find("AdsSequence/Child"), nullptr);
}

TEST_F(SceneManagerTest, FailedLoadLeavesTheCurrentSceneRunningAndNothingHalfBuilt) {
  ScopedLogCapture capture;
  SceneManager::LoadScene("Bad");
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Start");
  EXPECT_NE(GameObject::Find("StartRoot"), nullptr);
  // What the source had created before it failed must be gone, not mixed into the running scene.
  EXPECT_EQ(GameObject::Find("HalfBuilt"), nullptr);
  EXPECT_TRUE(capture.Contains("'Bad' failed to load"));

  SceneManager::LoadScene("Nowhere");
  engine.Step(1.0f / 60.0f);
  EXPECT_TRUE(capture.Contains("no scene named 'Nowhere'"));
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Start");
}

TEST_F(SceneManagerTest, LoadedListenersHearEveryCompletedLoad) {
  std::vector<std::string> heard;
  SceneManager::AddLoadedListener([&](const Scene& s) { heard.push_back(s.name); });
  SceneManager::LoadScene("MainMenu");
  // The second request comes before any frame has run and must not replace the first: both are
  // loaded, in order.
  SceneManager::LoadScene("GamePlay");
  engine.RunFrames(3);
  EXPECT_EQ(heard, (std::vector<std::string>{"MainMenu", "GamePlay"}));
}

}  // namespace
}  // namespace wildkin
