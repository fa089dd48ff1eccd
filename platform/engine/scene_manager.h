#pragma once
// Scenes replace each other whole. A load asked for during a frame takes
// effect at the start of the next one (frame step 1); an asynchronous load
// reports progress over a few frames first. Objects marked persistent stay.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/async_operation.h"

namespace wildkin {

struct Scene {
  std::string name;
  int buildIndex = -1;
  int handle = 0;
  bool IsValid() const { return handle != 0; }
};

// Where scenes come from: content files, or builders written in code.
class SceneSource {
 public:
  virtual ~SceneSource() = default;
  virtual bool Has(std::string_view name) const = 0;
  // Creates the scene's objects; false (after logging why) leaves nothing.
  virtual bool Build(std::string_view name) = 0;
};

// Scenes built by code, e.g. tests and the engine demo.
class CodeSceneSource final : public SceneSource {
 public:
  void Add(std::string name, std::function<void()> build);
  bool Has(std::string_view name) const override;
  bool Build(std::string_view name) override;

 private:
  std::vector<std::pair<std::string, std::function<void()>>> scenes_;
};

class SceneManager {
 public:
  static Scene GetActiveScene();
  static void LoadScene(std::string_view name);
  static void LoadScene(int buildIndex);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  static int sceneCountInBuildSettings();

  // Set-up: the ordered build list (index 0 is the start scene) and sources.
  static void SetBuildList(std::vector<std::string> names);
  static const std::vector<std::string>& buildList();
  static void AddSource(std::shared_ptr<SceneSource> source);
  // Shorthand for a code scene.
  static void RegisterScene(std::string name, std::function<void()> build);
  // Called after every completed load with the new active scene.
  static void AddLoadedListener(std::function<void(const Scene&)> listener);
  // Loads now, outside the frame (start-up and tests). False if it failed.
  static bool LoadSceneNow(std::string_view name);
};

// The engine-owned state behind SceneManager.
struct SceneManagerState {
  struct Request {
    std::string name;
    std::shared_ptr<AsyncOperation> op;  // null for a synchronous load
    int framesWaited = 0;
  };

  Scene active;
  std::vector<std::string> buildList;
  std::vector<std::shared_ptr<SceneSource>> sources;
  std::shared_ptr<CodeSceneSource> codeScenes;
  std::vector<std::function<void(const Scene&)>> listeners;
  std::vector<Request> pending;

  // Frame step 1.
  void ApplyPending();
  bool Load(const std::string& name);
};

}  // namespace wildkin
