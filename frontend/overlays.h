#pragma once
// The front end's own windows, drawn with ImGui windows: the inspector (F1,
// the scene tree and each component's fields, read-only), the frame-time
// overlay (F3), the help card (H) with the controls, and the settings screen
// (reachable from pause, or O).

#include <deque>
#include <string>

#include "frontend/settings.h"

namespace wildkin {

class GameObject;

struct FrameTimes {
  float engineMs = 0.0f;  // game logic and physics (the engine step)
  float renderMs = 0.0f;  // world
  float uiMs = 0.0f;      // interface painting and overlays
  float frameMs = 0.0f;   // whole frame, waits included
};

class Overlays {
 public:
  bool inspector = false;
  bool frameTimes = false;
  bool help = false;
  bool settings = false;

  // Draws what is open; true when the settings changed (to be saved).
  bool Draw(Settings& s, const FrameTimes& times, bool gamePaused, float uiScale);
  // Closes the topmost open window; false when none was open.
  bool CloseTop();

 private:
  void DrawInspector(float uiScale);
  void DrawInspectorNode(GameObject& go);
  void DrawFrameTimes(const FrameTimes& times, float uiScale);
  void DrawHelp(float uiScale);
  bool DrawSettings(Settings& s, float uiScale);
  void DrawPauseEntry(float uiScale);

  const GameObject* selected_ = nullptr;
  std::deque<float> history_;
};

// The key bindings, as the help card and the README list them.
const char* const* ControlLines();

}  // namespace wildkin
