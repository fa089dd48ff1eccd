#pragma once
// Base of every behaviour attached to a GameObject. The engine calls the hooks
// in the frame order of docs/architecture.md; a component overrides the ones
// it needs (an Update left alone costs nothing per frame).

#include <string>
#include <string_view>
#include <vector>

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

  const ComponentType& type() const { return *type_; }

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

  GameObject* gameObject_ = nullptr;
  const ComponentType* type_ = nullptr;
  uint32_t poolIndex_ = 0;
  std::vector<uint32_t> routineSlots_;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool destroying_ = false;
  bool runnable_ = false;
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
