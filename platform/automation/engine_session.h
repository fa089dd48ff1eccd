#pragma once
// A running engine set up the way the app starts one: input, taps on widgets,
// presses on scene objects and the immediate-mode GUI pass turned on; content
// scenes installed; the stores open in the data folder; the random generator
// seeded. The headless and scenario runners each run inside one, and it puts
// back the process-wide settings it changed when it ends.

#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/engine/engine.h"
#include "platform/engine/event.h"

namespace wildkin {

struct EngineSessionOptions {
  // Where the stores live; empty keeps the data folder as configured (the
  // --data-dir flag, WILDKIN_DATA_DIR, the home folder).
  std::filesystem::path dataDir;
  uint64_t seed = 0;
};

class EngineSession {
 public:
  // Runs are reproducible because every frame is exactly this long.
  static constexpr int kFramesPerSecond = 60;
  static constexpr float kFrameSeconds = 1.0f / kFramesPerSecond;

  explicit EngineSession(const EngineSessionOptions& options);
  // Ends the engine first (components may still save while they are
  // destroyed), then closes the stores.
  ~EngineSession();
  EngineSession(const EngineSession&) = delete;
  EngineSession& operator=(const EngineSession&) = delete;

  Engine& engine() { return *engine_; }
  // Whether content/build.json was read, so scenes can be named by build
  // index. Scenes by name (content/scenes/NAME.json) and scene files by path
  // load without it.
  bool hasBuildList() const { return hasBuildList_; }

  // Stops early once the game asked to quit (Application::Quit).
  void RunFrames(int frames);
  // The number of whole frames nearest to `seconds`.
  static int FramesFor(double seconds);

  // Loads a scene now: a name, or a path ending in ".json" for a scene file
  // anywhere (templates beside it are found first). False after the content
  // layer logged why.
  static bool LoadScene(const std::string& nameOrFile);

 private:
  std::unique_ptr<Engine> engine_;
  bool hasBuildList_ = false;
  bool setDataFolder_ = false;
  Connection quitConnection_;
};

}  // namespace wildkin
