// Loading as a player meets it, from the files under content/ (found beside
// the build tree, or WILDKIN_CONTENT_DIR): the game scene "GamePlay" read,
// built and woken; and a start as the headless runner makes one, from an
// engine session opening its stores to the frame the main menu is the
// active scene. Every round reads the files again (the session drops the
// template and asset caches).

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "bench/bench_support.h"
#include "game/saved_progress.h"
#include "platform/automation/engine_session.h"
#include "platform/content/content_root.h"
#include "platform/content/content_scenes.h"
#include "platform/io/json_text.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"

namespace wildkin {
namespace {

constexpr const char* kGameScene = "GamePlay";
constexpr const char* kMainMenu = "MainMenu";
constexpr int kMaxFramesToMenu = 60 * 30;  // a start taking longer is a failure, not a figure

using bench::BenchData;
using bench::ContentFound;

constexpr const char* kDataPrefix = "wildkin_load_bench_";

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The game scene, read and built with its wake-ups (Awake, OnEnable), then its
// first frame (every Start) measured apart as `first_frame_ms`.
void BM_LoadGamePlay(benchmark::State& state) {
  if (!ContentFound(state)) return;
  BenchData data(kDataPrefix);
  Log::RemoveAllSinks();  // content warnings of a scene under construction are not the workload
  double firstFrameMs = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      EngineSession session({data.dir, 1});
      state.ResumeTiming();
      const bool loaded = EngineSession::LoadScene(kGameScene);
      state.PauseTiming();
      if (!loaded || SceneManager::GetActiveScene().name != kGameScene) {
        Log::ResetToStderr();
        state.SkipWithError("the game scene did not load");
        break;
      }
      const auto frameStart = std::chrono::steady_clock::now();
      session.RunFrames(1);
      firstFrameMs += MillisecondsSince(frameStart);
    }
    state.ResumeTiming();
  }
  Log::ResetToStderr();
  if (state.iterations() > 0) state.counters["first_frame_ms"] = firstFrameMs / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LoadGamePlay)->Name("load_gameplay")->UseRealTime()->Unit(benchmark::kMillisecond);

// The game scene's objects written `copies` times into one scene file (the
// copies' top objects renamed, so paths stay unique; their references still
// name the first copy's objects), loaded the same way: how loading grows with
// the scene, for a content that is about to get much bigger. The loader
// refuses files of more than 200,000 arrays and objects (or 8 MiB), so the
// largest size stays below that: today's scene holds about 10,500.
void BM_LoadGamePlayScaled(benchmark::State& state) {
  if (!ContentFound(state)) return;
  const int copies = static_cast<int>(state.range(0));
  BenchData data(kDataPrefix);
  nlohmann::json scene;
  std::string error;
  if (!JsonText::ReadFile(ContentRoot::Path() / "scenes" / (std::string(kGameScene) + ".json"), scene, error)) {
    state.SkipWithError(("the game scene does not read: " + error).c_str());
    return;
  }
  nlohmann::json objects = nlohmann::json::array();
  for (int k = 0; k < copies; ++k)
    for (nlohmann::json object : scene["objects"]) {
      if (k > 0) object["name"] = object.value("name", std::string("Object")) + " " + std::to_string(k);
      objects.push_back(std::move(object));
    }
  const auto file = data.dir / ("GamePlayTimes" + std::to_string(copies) + ".json");
  const std::string text = nlohmann::json{{"objects", std::move(objects)}}.dump();
  std::ofstream(file) << text;
  Log::RemoveAllSinks();
  for (auto _ : state) {
    state.PauseTiming();
    {
      EngineSession session({data.dir, 1});
      state.ResumeTiming();
      const bool loaded = ContentScenes::LoadFile(file);
      state.PauseTiming();
      if (!loaded) {
        Log::ResetToStderr();
        state.SkipWithError("the scaled game scene did not load");
        break;
      }
    }
    state.ResumeTiming();
  }
  Log::ResetToStderr();
  state.counters["json_kib"] = static_cast<double>(text.size()) / 1024.0;
}
BENCHMARK(BM_LoadGamePlayScaled)
    ->Name("load_gameplay_scaled")
    ->Arg(1)
    ->Arg(5)
    ->Arg(15)
    ->ArgName("copies")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// From nothing to the main menu: the session (stores opened in a fresh data
// folder's database, content installed), the start scene, and the frames
// until its timer moves on to the main menu, which then is the active scene.
// Consent counts as given (as after a player's first answer): on a first
// start the scene waits at the consent panel for as long as the player reads.
void BM_StartToMainMenu(benchmark::State& state) {
  if (!ContentFound(state)) return;
  Log::RemoveAllSinks();
  int frames = 0;
  bool failed = false;
  for (auto _ : state) {
    state.PauseTiming();
    {
      BenchData data(kDataPrefix);  // a first start: no database yet
      state.ResumeTiming();
      {
        EngineSession session({data.dir, 1});
        SavedProgress::SetPolicy(SavedProgress::kPolicyGiven);
        const auto& list = SceneManager::buildList();
        failed = !EngineSession::LoadScene(list.empty() ? std::string("Start") : list.front());
        frames = 0;
        while (!failed && SceneManager::GetActiveScene().name != kMainMenu && frames < kMaxFramesToMenu) {
          session.RunFrames(1);
          ++frames;
        }
        state.PauseTiming();  // the session's end and the folder's removal are not the start
      }
    }
    state.ResumeTiming();
    if (failed || frames >= kMaxFramesToMenu) {
      state.SkipWithError("the start scene did not load, or the main menu never became the active scene");
      break;
    }
  }
  Log::ResetToStderr();
  state.counters["frames"] = frames;
}
BENCHMARK(BM_StartToMainMenu)->Name("start_to_main_menu")->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wildkin
