#include "platform/automation/engine_session.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/engine/application.h"
#include "platform/engine/engine_all.h"
#include "platform/store/stores.h"

namespace wildkin {
namespace {

namespace fs = std::filesystem;

// A quit from the game commits what the stores hold, and the session runs no
// frame after the one that asked.
TEST(EngineSessionTest, AQuitCommitsTheStoresAndEndsTheFrames) {
  const fs::path dir = fs::temp_directory_path() / "wildkin_session_quit";
  fs::remove_all(dir);
  {
    EngineSession session({dir, 1});
    ASSERT_TRUE(Stores::Database().BeginBatch());
    Stores::Progress().SetInt("Started", 1);
    session.RunFrames(3);
    const int64_t framesBefore = Time::frameCount;
    Application::Quit();
    EXPECT_FALSE(Stores::Database().InBatch()) << "the open batch was committed";
    session.RunFrames(10);
    EXPECT_EQ(Time::frameCount, framesBefore);
  }
  {
    EngineSession again({dir, 1});
    EXPECT_FALSE(Application::isQuitting()) << "a new run starts not quitting";
    EXPECT_EQ(Stores::Progress().GetInt("Started", 0), 1);
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace wildkin
