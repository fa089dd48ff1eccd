#pragma once
// The running engine's internal hooks: the state changes GameObject,
// Component, Transform and SceneManager hand to it, and the scene handles.
// Not game API. Only platform/ includes this header; scripts/check-layers.sh
// (the "layers" test) fails when any other folder does.

#include <string>

#include "platform/engine/engine.h"

namespace wildkin {

class EngineHooks {
 public:
  static void OnTagChanged(GameObject& go, const std::string& oldTag) { E().OnTagChanged(go, oldTag); }
  static void SetObjectActive(GameObject& go, bool on) { E().SetObjectActive(go, on); }
  static void SetComponentEnabled(Component& c, bool on) { E().SetComponentEnabled(c, on); }
  // After a re-parent; nothing to do when no engine runs.
  static void SetParentActivity(GameObject& go) {
    if (Engine::HasCurrent()) E().SetParentActivity(go);
  }

  // Scene handles: the active scene, a fresh handle for a scene being built,
  // and the scene new objects are created in.
  static int activeSceneHandle() { return E().activeScene_; }
  static void SetActiveSceneHandle(int handle) { E().activeScene_ = handle; }
  static int NewSceneHandle() { return ++E().lastSceneHandle_; }
  static void SetBuildScene(int handle) { E().buildScene_ = handle; }
  // Destroys at once every object of a scene (not the persistent ones).
  static void UnloadSceneObjects(int sceneHandle) { E().UnloadSceneObjects(sceneHandle); }

 private:
  static Engine& E() { return Engine::Current(); }
};

}  // namespace wildkin
