#pragma once
// The desktop front end: an SDL2 window with an OpenGL 3.3 core context
// (GLES 3 on phones), Dear ImGui for the interface, and the frame loop that
// feeds input to the running engine, steps it, draws the world and the
// interface and plays the sounds. It reads the scene and feeds input; it
// changes nothing else in the game.

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frontend/audio_player.h"
#include "frontend/input_bridge.h"
#include "frontend/ad_card.h"
#include "frontend/overlays.h"
#include "frontend/render_view.h"
#include "frontend/settings.h"
#include "frontend/ui_painter.h"
#include "frontend/ui_space.h"
#include "frontend/world_renderer.h"
#include "platform/net/texture.h"

namespace wildkin {

struct WindowOptions {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool hidden = false;  // screenshots, tests and benchmarks: nothing shows
  bool audio = true;
  std::filesystem::path settingsFile;  // empty: Settings::DefaultFile()
};

class FrontEnd {
 public:
  FrontEnd() = default;
  ~FrontEnd();
  FrontEnd(const FrontEnd&) = delete;
  FrontEnd& operator=(const FrontEnd&) = delete;

  // False after a log line when no window or GL context can be made.
  bool Open(const WindowOptions& options);

  // One frame: the engine stepped by `dt` (when stepEngine) after the
  // queued input, then the world and the interface drawn (not yet shown).
  void Frame(float dt, bool stepEngine = true);
  void Present();
  // Runs the window until it is closed; real frame time, clamped after a stall.
  int Loop();
  // Called in Loop before each engine step, with its seconds.
  void SetBeforeStep(std::function<void(float)> hook) { beforeStep_ = std::move(hook); }

  // The drawn frame, top row first.
  Texture ReadFrame() const;
  bool SaveScreenshot(const std::filesystem::path& file) const;
  void Resize(int width, int height);
  // Opens one of the front end's own windows by name ("help", "settings",
  // "inspector", "frame-times"), as its key would; false for another name.
  bool ShowOverlay(const std::string& name);

  const UiSpace& space() const { return space_; }
  InputBridge& input() { return *input_; }
  UiPainter& painter() { return *painter_; }
  AdCard& adCard() { return adCard_; }
  WorldRenderer& world() { return *world_; }
  Settings& settings() { return settings_; }
  const FrameTimes& times() const { return times_; }
  // Waits for the GPU at the end of each pass, so the times are the passes' own.
  void SetTimedPasses(bool on) { timedPasses_ = on; }
  std::string glVersion() const;

 private:
  bool HandleEvent(const SDL_Event& e);  // false: quit
  void Back();
  void UpdateSpace();
  void SetupStyle(float uiScale);
  void RenderWorld(const RenderView& view);

  WindowOptions options_;
  SDL_Window* window_ = nullptr;
  SDL_GLContext gl_ = nullptr;
  bool imgui_ = false;
  UiSpace space_;
  Settings settings_;
  std::filesystem::path settingsFile_;
  std::unique_ptr<WorldRenderer> world_;
  RenderViewTracker viewTracker_;
  std::unique_ptr<UiPainter> painter_;
  std::unique_ptr<InputBridge> input_;
  AudioPlayer audio_;
  Overlays overlays_;
  AdCard adCard_;
  FrameTimes times_;
  bool timedPasses_ = false;
  std::function<void(float)> beforeStep_;
  bool focused_ = true;
  bool running_ = true;
  float clock_ = 0.0f;
  float styleScale_ = 0.0f;
  // Resolution scale below 1: the world is drawn smaller and stretched.
  unsigned sceneFbo_ = 0, sceneColor_ = 0, sceneDepth_ = 0;
  int sceneW_ = 0, sceneH_ = 0;
};

}  // namespace wildkin
