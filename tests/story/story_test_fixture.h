#pragma once
// Shared set-up of the story tests: the game test base (an engine, an
// in-memory store so no test touches real saves, the shared statics put
// back); and, for tests that load JSON scenes, a throw-away content folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/content/content_root.h"
#include "platform/content/content_scenes.h"
#include "platform/content/content_template.h"
#include "platform/engine/engine_all.h"
#include "platform/net/png.h"
#include "platform/net/texture.h"
#include "tests/support/game_test.h"

namespace wildkin {

class StoryTest : public test::GameTest {};

class StorySceneTest : public StoryTest {
 protected:
  void SetUp() override {
    StoryTest::SetUp();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = std::filesystem::temp_directory_path() /
            (std::string("wildkin_story_") + info->test_suite_name() + "_" + info->name());
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "scenes");
    std::filesystem::create_directories(root_ / "textures");
    ContentRoot::Set(root_);
    ContentTemplate::ClearCache();
    Write("build.json", R"({"scenes": ["Empty"]})");
    Write("scenes/Empty.json", R"({"objects": []})");
    installed_ = ContentScenes::Install();
  }
  void TearDown() override {
    ContentRoot::Reset();
    ContentTemplate::ClearCache();
    std::filesystem::remove_all(root_);
    StoryTest::TearDown();
  }

  void Write(const std::string& relative, const std::string& text) { std::ofstream(root_ / relative) << text; }

  // A small opaque picture at textures/NAME.png.
  void WriteTexture(const std::string& name, int width = 2, int height = 2) {
    Texture t;
    t.width = width;
    t.height = height;
    t.pixels.assign(static_cast<size_t>(width * height * Texture::kBytesPerPixel), 0xff);
    ASSERT_TRUE(Png::Save(t, (root_ / "textures" / (name + ".png")).string()));
  }

  // Writes scenes/NAME.json and loads it.
  bool LoadScene(const std::string& name, const std::string& json) {
    EXPECT_TRUE(installed_);
    Write("scenes/" + name + ".json", json);
    return SceneManager::LoadSceneNow(name);
  }

 private:
  std::filesystem::path root_;
  bool installed_ = false;
};

}  // namespace wildkin
