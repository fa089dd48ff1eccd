/*
 * Queues scene loads and replaces the active scene as a whole. The SceneManager statics work on
 * the SceneManagerState of the current engine, so an engine must be current before they are
 * called. Requests wait in `pending` in call order, and ApplyPending handles only the front one,
 * with at most one load per call. Load picks a source, builds the new objects, unloads the old
 * ones and then tells the listeners. LoadSceneNow goes straight to Load, past the queue.
 */
#include "platform/engine/scene_manager.h"

#include <algorithm>

#include "platform/engine/internal/engine_hooks.h"
#include "platform/engine/log.h"

namespace wildkin {
namespace {

SceneManagerState& State() { return Engine::Current().sceneState(); }

// An asynchronous load reports this much progress per frame before it
// switches scenes, so loading screens see it move.
constexpr float kAsyncProgressPerFrame = 0.3f;
constexpr float kAsyncReadyProgress = 0.9f;

// An index outside the list gives an empty name, which both index overloads take as no such scene;
// an empty entry in the list is refused the same way.
std::string NameForIndex(int buildIndex) {
  const auto& list = State().buildList;
  if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) return {};
  return list[static_cast<size_t>(buildIndex)];
}

}  // namespace

// Adding a name again replaces its builder in place, so names stay unique.
void CodeSceneSource::Add(std::string name, std::function<void()> build) {
  for (auto& [n, b] : scenes_) {
    if (n == name) {
      b = std::move(build);
      return;
    }
  }
  scenes_.emplace_back(std::move(name), std::move(build));
}

bool CodeSceneSource::Has(std::string_view name) const {
  return std::any_of(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.first == name; });
}

// Builders return nothing, so false means only that the name is unknown.
bool CodeSceneSource::Build(std::string_view name) {
  for (auto& [n, b] : scenes_) {
    if (n == name) {
      b();
      return true;
    }
  }
  return false;
}

Scene SceneManager::GetActiveScene() { return State().active; }

void SceneManager::LoadScene(std::string_view name) { State().pending.push_back({std::string(name), nullptr, 0}); }

void SceneManager::LoadScene(int buildIndex) {
  const std::string name = NameForIndex(buildIndex);
  if (name.empty()) {
    Log::Errorf("scene: no scene at build index {}", buildIndex);
    return;
  }
  LoadScene(name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  auto op = std::make_shared<AsyncOperation>();
  State().pending.push_back({std::string(name), op, 0});
  return op;
}

// A bad index queues nothing and returns null, so callers must check the result.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  const std::string name = NameForIndex(buildIndex);
  if (name.empty()) {
    Log::Errorf("scene: no scene at build index {}", buildIndex);
    return nullptr;
  }
  return LoadSceneAsync(name);
}

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(State().buildList.size()); }

void SceneManager::SetBuildList(std::vector<std::string> names) { State().buildList = std::move(names); }

const std::vector<std::string>& SceneManager::buildList() { return State().buildList; }

void SceneManager::AddSource(std::shared_ptr<SceneSource> source) { State().sources.push_back(std::move(source)); }

void SceneManager::RegisterScene(std::string name, std::function<void()> build) {
  auto& state = State();
  if (!state.codeScenes) {
    state.codeScenes = std::make_shared<CodeSceneSource>();
    // The position in `sources` matters: Load takes the first source that has the name.
    state.sources.push_back(state.codeScenes);
  }
  state.codeScenes->Add(std::move(name), std::move(build));
}

void SceneManager::AddLoadedListener(std::function<void(const Scene&)> listener) {
  State().listeners.push_back(std::move(listener));
}

bool SceneManager::LoadSceneNow(std::string_view name) { return State().Load(std::string(name)); }

void SceneManagerState::ApplyPending() {
  if (pending.empty()) return;
  Request& next = pending.front();
  // From a progress of 0, three calls give 0.3, 0.6 and 0.9, and the fourth loads. The 1e-6 keeps
  // a sum rounded just below 0.9 from costing another frame. Requests behind this one wait too.
  if (next.op && next.op->progress() + 1e-6f < kAsyncReadyProgress) {
    next.op->SetProgress(std::min(kAsyncReadyProgress, next.op->progress() + kAsyncProgressPerFrame));
    return;
  }
  // Taken out of the queue before Load, because builders and listeners run inside it and may queue
  // more loads; a push_back can reallocate `pending` and leave `next` dangling.
  Request request = std::move(next);
  pending.erase(pending.begin());
  // A failed load still ends the operation, so nothing waits forever; the old
  // scene keeps running and the error is in the log.
  Load(request.name);
  if (request.op) request.op->Complete();
}

bool SceneManagerState::Load(const std::string& name) {
  Engine& engine = Engine::Current();
  SceneSource* source = nullptr;
  for (auto& s : sources) {
    if (s->Has(name)) {
      source = s.get();
      break;
    }
  }
  if (!source) {
    Log::Errorf("scene: no scene named '{}' in the build", name);
    return false;
  }
  const int handle = EngineHooks::NewSceneHandle();
  const int oldHandle = EngineHooks::activeSceneHandle();
  EngineHooks::SetBuildScene(handle);
  engine.BeginBuild();
  if (!source->Build(name)) {
    engine.AbortBuild();
    Log::Errorf("scene: '{}' failed to load; the current scene stays", name);
    return false;
  }
  // Old objects go before the new ones wake, so nothing of the old scene
  // sees the new one.
  EngineHooks::UnloadSceneObjects(oldHandle);
  EngineHooks::SetActiveSceneHandle(handle);
  const auto it = std::find(buildList.begin(), buildList.end(), name);
  // A scene outside the build list gets index -1; for a name listed twice, the first position
  // counts.
  active = {name, it == buildList.end() ? -1 : static_cast<int>(it - buildList.begin()), handle};
  engine.EndBuild();
  for (auto& listener : listeners) listener(active);
  return true;
}

}  // namespace wildkin
