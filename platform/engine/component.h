#pragma once
// Base of every behaviour attached to a GameObject. The engine calls the hooks
// in the frame order of docs/architecture.md; a component overrides the ones
// it needs (an Update left alone costs nothing per frame).

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/method_table.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace wildkin {

class GameObject;
class Transform;
class Collider;
class Collider2D;
struct Collision;
struct Collision2D;
struct ControllerColliderHit;
struct ComponentType;

// Every component type the program has made, by ComponentType::id, so a
// component names its type in two bytes. Filled by TypeOf<T>().
inline constexpr size_t kMaxComponentTypes = 4096;
namespace detail {
inline const ComponentType* componentTypes[kMaxComponentTypes] = {};
}  // namespace detail

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view t) const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  // Enabled, on an active object, and woken up.
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  void SendMessage(std::string_view method, const MethodArg& arg = {}) const;

  const ComponentType& type() const { return *detail::componentTypes[typeId_]; }

  // Lifecycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnGUI() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Physics and pointer events, sent to every component of the objects
  // involved (disabled ones too, so a trigger can switch a behaviour on).
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnControllerColliderHit(const ControllerColliderHit&) {}
  virtual void OnTriggerEnter2D(Collider2D&) {}
  virtual void OnTriggerStay2D(Collider2D&) {}
  virtual void OnTriggerExit2D(Collider2D&) {}
  virtual void OnCollisionEnter2D(const Collision2D&) {}
  virtual void OnMouseDown() {}
  virtual void OnMouseDrag() {}
  virtual void OnMouseUp() {}

  // Per-type operations for messages, buttons and scenarios; a component type
  // declares `static void Methods(MethodTable&)` to add its own.
  static void Methods(MethodTable&) {}

 private:
  friend class Engine;
  friend class GameObject;
  friend class RoutineScheduler;
  template <class T>
  friend class ComponentPool;

  // Whether the pool's per-frame passes run this component.
  bool runnable() const { return runnable_; }
  void RefreshRunnable();

  static constexpr uint32_t kNoRoutine = ~0u;

  // Every component of every pooled copy carries these, so they are kept to
  // 32 bytes with the base: the type as an index, the running routines as
  // the scheduler's ring (most components never start one), flags as bits;
  // the pool finds a component's slot from its address.
  GameObject* gameObject_ = nullptr;
  uint32_t firstRoutine_ = kNoRoutine;  // oldest running routine's slot
  uint16_t typeId_ = 0;                 // index in detail::componentTypes
  bool enabled_ : 1 = true;
  bool awoken_ : 1 = false;
  bool started_ : 1 = false;
  bool startQueued_ : 1 = false;
  bool enabledCalled_ : 1 = false;  // OnEnable ran and OnDisable has not yet
  bool destroying_ : 1 = false;
  bool runnable_ : 1 = false;
};

}  // namespace wildkin

#include "platform/engine/game_object.h"

namespace wildkin {

inline Transform& Component::transform() const { return gameObject_->transform(); }

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}

}  // namespace wildkin
