/*
 * Plays the game without a window from start to summary: it checks the options, opens an engine
 * session, refuses to go on without saves unless that is allowed, loads the start scene, and then
 * alternates the autoplay session's turn with one engine frame. A refusal before that loop returns
 * kCannotRun; after it, Finish decides the exit code.
 */
#include "autoplay/autoplay_runner.h"

#include <fmt/format.h>

#include <fstream>
#include <string>

#include "autoplay/autoplay_session.h"
#include "platform/automation/engine_session.h"
#include "platform/engine/application.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/store/stores.h"

namespace wildkin::autoplay {

// Reads the VmRSS line of Linux's /proc; atol skips the blanks and stops at the unit, so "VmRSS:
// 51200 kB" gives 51200.
long ResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

int AutoplayRunner::Run(const AutoplayOptions& options, std::ostream& out) {
  // Written as a negation so that a NaN time is refused too.
  if (options.quests < 0 || !(options.questSeconds > 0.0)) {
    Log::Error("autoplay: --quests must be 0 or more and the time per quest above 0");
    return kCannotRun;
  }
  auto say = [&](const std::string& line) { out << line << '\n' << std::flush; };

  EngineSession session({options.dataDir, options.seed});
  if (Stores::Database().IsPersistent()) {
    say("saves: " + Stores::Database().File().string());
  } else if (!options.allowNoSaves) {
    Log::Error("autoplay: stopped because nothing would be saved; --allow-no-saves runs anyway");
    return kCannotRun;
  }
  std::string start = options.scene;
  if (start.empty()) {
    if (SceneManager::sceneCountInBuildSettings() == 0) {
      Log::Error("autoplay: no start scene: content/build.json lists none (or is missing); name one with --scene");
      return kCannotRun;
    }
    start = SceneManager::buildList().front();
  }
  if (!EngineSession::LoadScene(start)) {
    Log::Errorf("autoplay: the start scene '{}' did not load", start);
    return kCannotRun;
  }

  // Declared after the engine session, so it is destroyed before it.
  AutoplaySession autoplay(options, out);
  while (!Application::isQuitting() && autoplay.BeforeFrame(EngineSession::kFrameSeconds)) session.RunFrames(1);
  return autoplay.Finish();
}

}  // namespace wildkin::autoplay
