#pragma once
// The menus' tests load small JSON scenes into a throw-away content folder
// (the story tests' fixture) that also holds empty scenes under every name
// the menus load, so a test can see where a screen went.

#include <string>

#include "menus/scene_names.h"
#include "platform/engine/engine_all.h"
#include "tests/story/story_test_fixture.h"

namespace wildkin {

class MenuSceneTest : public StorySceneTest {
 protected:
  void SetUp() override {
    StorySceneTest::SetUp();
    for (std::string_view name : {scenes::kMainMenu, scenes::kLoading, scenes::kGamePlay, scenes::kLevelSelection,
                                  scenes::kStuntsSelection, scenes::kJungleLevelSelection,
                                  scenes::kCityLevelSelection})
      Write("scenes/" + std::string(name) + ".json", R"({"objects": []})");
  }

  // Loads the scene and runs the frame of its start steps.
  void Open(const std::string& name, const std::string& json) {
    ASSERT_TRUE(LoadScene(name, json));
    engine.RunFrames(1);
  }
  // Runs the frame in which a load asked for takes effect; the scene then on.
  std::string SceneAfterAFrame() {
    engine.RunFrames(1);
    return SceneManager::GetActiveScene().name;
  }
  static GameObject& Obj(const char* path) {
    GameObject* go = GameObject::Find(path);
    EXPECT_NE(go, nullptr) << path;
    return *go;
  }
};

}  // namespace wildkin
