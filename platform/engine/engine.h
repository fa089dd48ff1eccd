#pragma once
// The running engine: owns the scene's objects and component pools, runs one
// frame at a time in the order of docs/architecture.md, and serves searches.
// One engine exists at a time; game code reaches it through the free
// functions below and the static faces of GameObject, Time and SceneManager.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <array>
#include <cassert>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/chunked_pool.h"
#include "platform/engine/component_pool.h"
#include "platform/engine/game_object.h"
#include "platform/engine/routine_scheduler.h"

namespace wildkin {

class GameObject;
class Transform;
struct SceneManagerState;

// A part of the platform that takes part in the frame (physics, input, the
// interface). Systems run in the order they were added.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void BeginFrame() {}        // after time advances, before the scene load
  virtual void FixedStep() {}         // after each FixedUpdate pass (the physics step)
  virtual void BeforeUpdate() {}
  virtual void BeforeGUI() {}         // after LateUpdate, before OnGUI
  virtual void EndFrame() {}          // after destroys took effect
  virtual void OnObjectDestroyed(GameObject&) {}
};

namespace detail {
size_t NextSystemId();
// A dense number per system type, so finding a system is an index, not a
// hash of its type name (physics asks for its world on every query).
template <class S>
size_t SystemId() {
  static const size_t id = NextSystemId();
  return id;
}
}  // namespace detail

// One tag's entry in the engine's tag index: every object carrying the tag
// (active or not, destroy-pending or not) and a count of the changes to that
// list. Every change (an object joining, leaving or moving within the list)
// raises the count, so a cache built from the list is current while the count
// is the one it was built at: one compare instead of comparing the lists.
struct TaggedList {
  const std::string* spelling = nullptr;  // the tag's interned spelling (GameObject::tag() of its objects)
  std::vector<GameObject*> objects;
  std::uint64_t changes = 0;

  // The first object of the list active in the hierarchy (FindWithTag), or null.
  GameObject* FirstActive() const {
    for (GameObject* go : objects)
      if (go->activeInHierarchy()) return go;
    return nullptr;
  }
};

// Something Instantiate can copy into the scene: a content definition or a
// builder written in code.
class Template {
 public:
  virtual ~Template() = default;
  virtual const std::string& name() const = 0;
  // Creates the objects (the engine holds their wake-ups until it returns) and
  // returns the root, or nullptr after logging why it could not.
  virtual GameObject* Build() const = 0;
};

class CodeTemplate final : public Template {
 public:
  CodeTemplate(std::string name, std::function<void(GameObject& root)> build)
      : name_(std::move(name)), build_(std::move(build)) {}
  const std::string& name() const override { return name_; }
  GameObject* Build() const override;

 private:
  std::string name_;
  std::function<void(GameObject&)> build_;
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current() {
    assert(current_ && "no engine is running");
    return *current_;
  }
  static bool HasCurrent() { return current_ != nullptr; }

  // One frame of `realDeltaTime` real seconds.
  void Step(float realDeltaTime);
  void RunFrames(int frames, float realDeltaTime = 1.0f / 60.0f);
  void RunSeconds(float seconds, float realDeltaTime = 1.0f / 60.0f);

  // Objects.
  GameObject* CreateObject(std::string name, Transform* parent);
  template <class T>
  T* AddComponent(GameObject& go);
  void Destroy(GameObject* go, float delay = 0.0f);
  void Destroy(Component* c, float delay = 0.0f);
  // At once, with OnDisable/OnDestroy; engine and tool use only.
  void DestroyImmediate(GameObject* go);
  GameObject* Instantiate(const Template& t, const glm::vec3& position, const glm::quat& rotation,
                          Transform* parent = nullptr);
  // Keeps the pose the template gives its root (local to `parent` when set).
  GameObject* Instantiate(const Template& t, Transform* parent = nullptr);
  // At a world position, with the rotation the template gives its root.
  GameObject* Instantiate(const Template& t, const glm::vec3& position, Transform* parent = nullptr);
  void DontDestroyOnLoad(GameObject* go);

  // Wake-ups of objects created between these wait until the outermost End.
  void BeginBuild();
  void EndBuild();
  // Drops what was created since BeginBuild without waking it (a failed load).
  void AbortBuild();
  bool building() const { return buildDepth_ > 0; }

  // Searches.
  GameObject* Find(std::string_view nameOrPath) const;
  GameObject* FindWithTag(std::string_view tag) const;
  void FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
  // Every object carrying the tag, active or not, destroy-pending or not.
  const std::vector<GameObject*>& TaggedObjects(std::string_view tag) const;
  // The index's entry for `tag`, made empty when no object carried the tag
  // yet. It keeps its address for the engine's life, so a caller may resolve
  // a tag once and read the entry every frame without looking the name up.
  const TaggedList& TagList(std::string_view tag) const;
  template <class T>
  T* FindObjectOfType() const;
  template <class T>
  std::vector<T*> FindObjectsOfType() const;
  // The first component of exactly this type on an active object, or null.
  Component* FindComponentOfType(std::type_index type) const;
  void ForEachObject(const std::function<void(GameObject&)>& fn) const;
  size_t objectCount() const { return objects_.size(); }

  RoutineScheduler& routines() { return routines_; }
  SceneManagerState& sceneState() { return *sceneState_; }

  // A number no other engine of this process had, for caches of per-engine state.
  std::uint64_t serial() const { return serial_; }
  // The engine's copy of a value kept for game code (platform/engine/engine_owned.h),
  // made from `initial` on first use under `key`, gone with the engine.
  template <class V>
  V& Owned(const void* key, const V& initial);

  // A system of type S, created and added on first use.
  template <class S>
  S& System();
  template <class S>
  S* FindSystem() const;

 private:
  // The hooks GameObject, Component, Transform and SceneManager call; they
  // reach them through EngineHooks (platform/engine/internal/engine_hooks.h).
  friend class EngineHooks;
  void OnTagChanged(GameObject& go, const std::string& oldTag);
  void SetObjectActive(GameObject& go, bool on);
  void SetComponentEnabled(Component& c, bool on);
  void SetParentActivity(GameObject& go);  // after a re-parent
  // Destroys at once every object of a scene (not the persistent ones).
  void UnloadSceneObjects(int sceneHandle);

  struct TagHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  // Entries are never removed and map nodes never move: TagList hands them out.
  using TagIndex = std::unordered_map<std::string, TaggedList, TagHash, std::equal_to<>>;

  struct DelayedDestroy {
    double at;
    Ref<Object> target;
    bool isComponent;
  };

  template <class T>
  ComponentPool<T>& PoolFor();
  void AttachComponent(GameObject& go, Component& c);
  void ActivateComponent(Component& c);
  void DeactivateComponent(Component& c);
  void QueueStart(Component& c);
  void WakeObject(GameObject& go);
  void RunStarts();
  void RunSystems(void (EngineSystem::*hook)());
  void RunFixedSteps();
  void ProcessDestroys();
  void DestroyObjectNow(GameObject& go);
  void DestroyComponentNow(Component& c);
  void FreeObjectTree(GameObject& go);
  void IndexTag(GameObject& go);
  void UnindexTag(GameObject& go);
  TaggedList& TagEntry(std::string_view tag) const;  // made on first use
  const TaggedList* FindTagList(std::string_view tag) const;  // null when no object carried it yet
  void CollectSubtree(GameObject& go, std::vector<GameObject*>& out) const;
  GameObject* BuildTemplate(const Template& t, const std::function<void(GameObject&)>& place);

  static Engine* current_;
  static inline std::uint64_t lastSerial_ = 0;

  std::uint64_t serial_ = ++lastSerial_;
  // Declared before the objects so it outlives them: OnDestroy may clear an `ins`.
  std::unordered_map<const void*, std::shared_ptr<void>> owned_;

  mutable ChunkedPool<GameObject, 256> objects_;  // searches walk it from const members
  std::vector<std::unique_ptr<ComponentPoolBase>> pools_;  // in order of first use
  std::unordered_map<std::type_index, ComponentPoolBase*> poolByType_;
  mutable TagIndex tags_;  // TagList adds entries from const searches
  // The last tags looked up by name: game code asks for the same few every
  // frame, and a tag's entry never moves, so this skips hashing the name.
  mutable std::array<const TaggedList*, 4> tagMemo_{};
  mutable size_t tagMemoNext_ = 0;
  RoutineScheduler routines_;
  std::unique_ptr<SceneManagerState> sceneState_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::vector<EngineSystem*> systemById_;  // by detail::SystemId, null where absent

  std::vector<Ref<Component>> startQueue_;
  std::vector<Ref<GameObject>> wakeQueue_;
  std::vector<Ref<GameObject>> builtObjects_;
  std::vector<Ref<Object>> destroyQueue_;
  std::vector<DelayedDestroy> delayedDestroys_;
  int buildDepth_ = 0;
  int activeScene_ = 0;
  int buildScene_ = 0;
  int lastSceneHandle_ = 0;
  double fixedAccumulator_ = 0.0;
};

// Game-facing shorthands for the running engine.
inline void Destroy(GameObject* go, float delay = 0.0f) { Engine::Current().Destroy(go, delay); }
inline void Destroy(Component* c, float delay = 0.0f) { Engine::Current().Destroy(c, delay); }
inline GameObject* Instantiate(const Template& t, const glm::vec3& position, const glm::quat& rotation,
                               Transform* parent = nullptr) {
  return Engine::Current().Instantiate(t, position, rotation, parent);
}
inline GameObject* Instantiate(const Template& t, Transform* parent = nullptr) {
  return Engine::Current().Instantiate(t, parent);
}
inline GameObject* Instantiate(const Template& t, const glm::vec3& position, Transform* parent = nullptr) {
  return Engine::Current().Instantiate(t, position, parent);
}
inline void DontDestroyOnLoad(GameObject* go) { Engine::Current().DontDestroyOnLoad(go); }
template <class T>
T* FindObjectOfType() {
  return Engine::Current().FindObjectOfType<T>();
}
template <class T>
std::vector<T*> FindObjectsOfType() {
  return Engine::Current().FindObjectsOfType<T>();
}

// ---- templates ----

template <class T>
T* GameObject::AddComponent() {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component");
  return Engine::Current().AddComponent<T>(*this);
}

template <class T>
ComponentPool<T>& Engine::PoolFor() {
  auto it = poolByType_.find(std::type_index(typeid(T)));
  if (it != poolByType_.end()) return static_cast<ComponentPool<T>&>(*it->second);
  auto pool = std::make_unique<ComponentPool<T>>();
  auto* raw = pool.get();
  pools_.push_back(std::move(pool));
  poolByType_.emplace(std::type_index(typeid(T)), raw);
  return *raw;
}

template <class T>
T* Engine::AddComponent(GameObject& go) {
  T* c = PoolFor<T>().Create();
  AttachComponent(go, *c);
  return c;
}

template <class T>
T* Engine::FindObjectOfType() const {
  T* found = nullptr;
  for (const auto& pool : pools_) {
    pool->ForEach([&](Component* c) {
      if (found) return;
      if (auto* t = dynamic_cast<T*>(c); t && c->gameObject().activeInHierarchy()) found = t;
    });
    if (found) break;
  }
  return found;
}

template <class T>
std::vector<T*> Engine::FindObjectsOfType() const {
  std::vector<T*> out;
  for (const auto& pool : pools_) {
    pool->ForEach([&](Component* c) {
      if (auto* t = dynamic_cast<T*>(c); t && c->gameObject().activeInHierarchy()) out.push_back(t);
    });
  }
  return out;
}

template <class V>
V& Engine::Owned(const void* key, const V& initial) {
  std::shared_ptr<void>& slot = owned_[key];
  if (!slot) slot = std::make_shared<V>(initial);
  return *static_cast<V*>(slot.get());
}

template <class S>
S& Engine::System() {
  if (S* s = FindSystem<S>()) return *s;
  auto system = std::make_unique<S>();
  S* raw = system.get();
  systems_.push_back(std::move(system));
  const size_t id = detail::SystemId<S>();
  if (systemById_.size() <= id) systemById_.resize(id + 1, nullptr);
  systemById_[id] = raw;
  return *raw;
}

template <class S>
S* Engine::FindSystem() const {
  const size_t id = detail::SystemId<S>();
  return id < systemById_.size() ? static_cast<S*>(systemById_[id]) : nullptr;
}

}  // namespace wildkin
