/*
 * Turns a set of play options into one run of the game and an exit status. Run validates the
 * options and hands them to the benchmark, the screenshot or the windowed mode, each of which
 * opens its own FrontEnd. Except in a scenario run, an EngineSession is then created and a scene
 * loaded before the first frame. The session is declared after the front end, so it is destroyed
 * first, while the window still exists. The two off-screen modes step a fixed number of equal
 * frames, while the windowed mode leaves the pacing to the front end's loop.
 */
#include "frontend/play_runner.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <vector>

#include "frontend/bench_scene.h"
#include "frontend/front_end.h"
#include "platform/automation/engine_session.h"
#include "platform/automation/scenario_runner.h"
#include "platform/engine/game_time.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/sdk/touch_input.h"

#include <iostream>

namespace wildkin {
namespace {

constexpr float kFixedFrame = EngineSession::kFrameSeconds;

// Needs a live EngineSession. An empty name means the first entry of the build list, so the list's
// order decides where the game starts. Each failure is logged here, so callers only return a
// status.
bool LoadStartScene(const std::string& scene) {
  std::string start = scene;
  if (start.empty()) {
    if (SceneManager::sceneCountInBuildSettings() == 0) {
      Log::Error("play: no start scene: content/build.json lists none (or is missing); name one with --scene");
      return false;
    }
    start = SceneManager::buildList().front();
  }
  if (!EngineSession::LoadScene(start)) {
    Log::Errorf("play: the scene '{}' did not load", start);
    return false;
  }
  return true;
}

// Fixed 1/60 s frames, as headless runs step, so a screenshot is reproducible.
void RunFixed(FrontEnd& front, double seconds, const std::function<void(float)>& beforeStep = {}) {
  // At least one frame runs even when seconds is 0, so there is always a drawn frame to save.
  const int frames = std::max(1, EngineSession::FramesFor(seconds));
  for (int i = 0; i < frames; ++i) {
    // Calling an empty std::function throws, hence the test before each step.
    if (beforeStep) beforeStep(kFixedFrame);
    front.Frame(kFixedFrame);
  }
}

// A hidden window overrides the fullscreen option and stays silent, so off-screen runs neither
// take over the display nor play sound.
WindowOptions WindowFor(const PlayOptions& o, bool hidden) {
  WindowOptions w;
  w.width = o.width;
  w.height = o.height;
  w.fullscreen = o.fullscreen && !hidden;
  w.hidden = hidden;
  w.audio = !hidden;
  return w;
}

int Screenshot(const PlayOptions& o) {
  FrontEnd front;
  if (!front.Open(WindowFor(o, true))) return PlayRunner::kFailed;
  // An unknown overlay name is reported as bad options before any scene is loaded or script run.
  if (!o.show.empty() && !front.ShowOverlay(o.show)) {
    Log::Errorf("play: --show {}: not one of help, settings, inspector, frame-times", o.show);
    return PlayRunner::kBadOptions;
  }
  bool saved = false;
  if (!o.scenario.empty()) {
    ScenarioOptions so;
    // This hook draws and saves the picture from inside RunFile, at the point the scenario has
    // reached. It captures front and saved by reference, and both outlive the call. If the hook is
    // not run, saved stays false and the run ends as failed.
    so.afterSteps = [&] {
      RunFixed(front, o.after);
      saved = front.SaveScreenshot(o.screenshot);
    };
    const ScenarioResult r = ScenarioRunner(std::cout, so).RunFile(o.scenario);
    // Only a malformed script decides the status here. For other outcomes the status depends on
    // whether the picture was written.
    if (r.outcome == ScenarioResult::Outcome::Malformed) return PlayRunner::kBadOptions;
  } else {
    EngineSession session({o.dataDir, o.seed});
    if (!LoadStartScene(o.scene)) return PlayRunner::kFailed;
    RunFixed(front, o.after, o.beforeStep);
    saved = front.SaveScreenshot(o.screenshot);
    // Called before the block ends, because the session is destroyed at the closing brace.
    if (o.atEnd) o.atEnd();
  }
  if (!saved) return PlayRunner::kFailed;
  Log::Infof("play: wrote {} ({}x{}, {})", o.screenshot.string(), front.space().windowWidth, front.space().windowHeight,
             front.glVersion());
  return PlayRunner::kOk;
}

struct Spread {
  float median = 0.0f;
  float p95 = 0.0f;
};

// Processor time of the whole process (the renderer's threads included).
double ProcessCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  // Seconds and nanoseconds are joined into milliseconds: 2 s and 500,000,000 ns give 2000 + 500 =
  // 2500.
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// Takes a copy, so sorting leaves the caller's samples in frame order. The median is the upper of
// the two middle values for an even count: 600 samples give index 300, and the 95th percentile is
// index 600 * 95 / 100 = 570. No samples give zeros.
Spread SpreadOf(std::vector<float> v) {
  std::sort(v.begin(), v.end());
  if (v.empty()) return {};
  return {v[v.size() / 2], v[std::min(v.size() - 1, (v.size() * 95) / 100)]};
}

int Bench(const PlayOptions& o) {
  FrontEnd front;
  if (!front.Open(WindowFor(o, true))) return PlayRunner::kFailed;
  // Switched on before the warm-up, so the warm-up frames run in the same mode as the measured
  // ones.
  front.SetTimedPasses(true);
  EngineSession session({o.dataDir, o.seed});
  const int kEnemies = o.benchEnemies;
  // The scene has to be registered under its name before LoadSceneNow can find it.
  RegisterBenchScene(kEnemies);
  if (!SceneManager::LoadSceneNow(kBenchSceneName)) return PlayRunner::kFailed;
  for (int i = 0; i < 30; ++i) front.Frame(kFixedFrame);  // warm-up: models load, caches fill
  std::vector<float> render, ui, engine, total, cpu;
  for (int i = 0; i < o.benchFrames; ++i) {
    // The clock counts up over the life of the process, so one frame's cost is the difference
    // between the readings on either side of it.
    const double cpuBefore = ProcessCpuMs();
    front.Frame(kFixedFrame);
    cpu.push_back(static_cast<float>(ProcessCpuMs() - cpuBefore));
    const FrameTimes& t = front.times();
    render.push_back(t.renderMs);
    ui.push_back(t.uiMs);
    engine.push_back(t.engineMs);
    // Summed per frame, because percentiles do not add up: the slowest render and the slowest
    // interface pass may fall in different frames.
    total.push_back(t.renderMs + t.uiMs);
  }
  const Spread r = SpreadOf(render), u = SpreadOf(ui), e = SpreadOf(engine), all = SpreadOf(total), c = SpreadOf(cpu);
  std::printf("bench: %d frames at %dx%d, %d enemies + player + 2 companions on terrain, %s\n", o.benchFrames,
              front.space().windowWidth, front.space().windowHeight, kEnemies, front.glVersion().c_str());
  const WorldRenderStats& stats = front.world().stats();
  std::printf("bench: render  median %.2f ms  p95 %.2f ms  (%d draw calls, %ld vertices, %ld triangles, %d models "
              "drawn, %d of them as impostors, %d in the shadow map)\n",
              r.median, r.p95, stats.drawCalls, stats.vertices, stats.triangles, stats.creatures, stats.impostors,
              stats.shadowCasters);
  std::printf("bench: ui      median %.2f ms  p95 %.2f ms\n", u.median, u.p95);
  std::printf("bench: render+ui median %.2f ms  p95 %.2f ms\n", all.median, all.p95);
  std::printf("bench: cpu     median %.2f ms  p95 %.2f ms (processor time of all threads per frame: the work, less "
              "the waits of a busy machine)\n",
              c.median, c.p95);
  std::printf("bench: engine  median %.2f ms  p95 %.2f ms (game logic, not part of the goal)\n", e.median, e.p95);
  // The last measured frame as a picture, to compare how it looks.
  if (!o.screenshot.empty() && !front.SaveScreenshot(o.screenshot)) return PlayRunner::kFailed;
  return PlayRunner::kOk;
}

int Windowed(const PlayOptions& o) {
  if (!PlayRunner::WindowAvailable()) {
    // SDL would open an invisible off-screen window and run forever.
    Log::Error("play: no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset, or SDL_VIDEODRIVER is "
               "offscreen); 'wildkin play --screenshot FILE' renders a picture without one, 'wildkin headless' runs "
               "the game without a window");
    return PlayRunner::kFailed;
  }
  FrontEnd front;
  if (!front.Open(WindowFor(o, false))) return PlayRunner::kFailed;
  EngineSession session({o.dataDir, o.seed});
  // Added before the start scene is loaded, so that load can be logged as well as later scene
  // changes.
  SceneManager::AddLoadedListener([](const Scene& scene) { Log::Infof("scene: {}", scene.name); });
  if (!LoadStartScene(o.scene)) return PlayRunner::kFailed;
  Log::Infof("play: {} ({}); press H for the controls", front.glVersion(), o.scene.empty() ? "start scene" : o.scene);
  front.SetBeforeStep(o.beforeStep);
  const int status = front.Loop();
  // Runs after the loop has ended but before the return destroys the session, so the callback can
  // still read the game's state.
  if (o.atEnd) o.atEnd();
  return status;
}

}  // namespace

bool PlayRunner::ParseSize(const std::string& text, int& width, int& height) {
  int w = 0, h = 0;
  char x = 0, extra = 0;
  // The fourth conversion catches trailing text: "1280x720" fills three fields and passes,
  // "1280x720p" fills four and "1280x" only two, so both are refused. The outputs are written only
  // after every check, so a refused text leaves the caller's values alone.
  if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X')) return false;
  if (w < 320 || h < 240 || w > 16384 || h > 16384) return false;
  width = w;
  height = h;
  return true;
}

bool PlayRunner::WindowAvailable() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  // Tested first, since the offscreen driver shows nothing even when a display is set. Below, a
  // variable that is set but empty counts as unset.
  if (driver && std::string(driver) == "offscreen") return false;
  return (x11 && *x11) || (wayland && *wayland);
}

int PlayRunner::Run(const PlayOptions& o) {
  if (o.after < 0.0 || o.benchFrames <= 0) return kBadOptions;
  if (!o.scenario.empty() && o.screenshot.empty()) {
    Log::Error("play: --scenario needs --screenshot FILE");
    return kBadOptions;
  }
  // The benchmark comes before the screenshot test, because it accepts a screenshot path too and
  // saves its last frame there.
  if (o.bench) return Bench(o);
  if (!o.screenshot.empty()) return Screenshot(o);
  return Windowed(o);
}

}  // namespace wildkin
