/*
 * Each test gets its own session and hidden window: SetUp points content at the source tree,
 * starts the session, then opens the front end; Show and Frames step it by hand, and TearDown ends
 * the session before deleting its files.
 */
#pragma once
// A hidden front end over a fresh engine session, for tests that draw.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "frontend/front_end.h"
#include "platform/automation/engine_session.h"
#include "platform/content/content_root.h"
#include "platform/net/texture.h"

namespace wildkin::test {

inline std::filesystem::path SourcePath(const std::string& relative) {
  return std::filesystem::path(WILDKIN_SOURCE_DIR) / relative;
}

class FrontEndTest : public ::testing::Test {
 protected:
  // Drivers already set in the environment win, since setenv is told not to overwrite.
  void SetUp() override {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The process id keeps test processes running at once out of each other's files.
    temp_ = std::filesystem::temp_directory_path() / ("wildkin-frontend-" + std::to_string(::getpid()));
    std::filesystem::create_directories(temp_);
    ContentRoot::Set(SourcePath("content"));
    session_ = std::make_unique<EngineSession>(EngineSessionOptions{temp_ / "data", 1});
    WindowOptions w;
    w.hidden = true;
    w.audio = false;
    w.settingsFile = temp_ / "settings.json";
    // On failure GoogleTest skips the test body but still runs TearDown.
    ASSERT_TRUE(front_.Open(w)) << "no off-screen GL context (Mesa llvmpipe and SDL2 are installed by "
                                   "scripts/install-deps.sh)";
  }
  void TearDown() override {
    session_.reset();
    // Taking an error code, remove_all reports a failure here instead of throwing.
    std::error_code ec;
    std::filesystem::remove_all(temp_, ec);
  }

  // Loads a scene file of the repository and draws `frames` fixed frames.
  void Show(const std::string& sceneFile, int frames = 10) {
    // A failed load returns from this helper only, before drawing; the calling test runs on.
    ASSERT_TRUE(EngineSession::LoadScene(SourcePath(sceneFile).string())) << sceneFile;
    Frames(frames);
  }
  void Frames(int frames) {
    for (int i = 0; i < frames; ++i) front_.Frame(EngineSession::kFrameSeconds);
  }

  std::filesystem::path temp_;
  std::unique_ptr<EngineSession> session_;
  FrontEnd front_;
};

}  // namespace wildkin::test
