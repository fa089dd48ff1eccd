#pragma once
// Components of one concrete type live together in one pool, and the frame's
// passes run pool by pool, so a pass over thousands of components of a type
// walks contiguous memory instead of chasing scattered heap objects.

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <typeindex>

#include "platform/engine/chunked_pool.h"
#include "platform/engine/component.h"

namespace wildkin {

// Bits of ComponentType::contactHooks: the contact messages a type overrides.
// Physics sends a message only to the components whose type has its bit.
enum ContactHook : uint16_t {
  kHookTriggerEnter = 1u << 0,
  kHookTriggerStay = 1u << 1,
  kHookTriggerExit = 1u << 2,
  kHookTriggerEnter2D = 1u << 3,
  kHookTriggerStay2D = 1u << 4,
  kHookTriggerExit2D = 1u << 5,
  // Not a trigger message: set on objects only (GameObject::contactHooks),
  // from ComponentType::hasControllerColliderHit.
  kHookControllerColliderHit = 1u << 6,
};

// What the engine knows of a component class.
struct ComponentType {
  uint16_t id = 0;  // its place in detail::componentTypes
  std::string name;
  std::type_index index{typeid(void)};
  MethodTable methods;
  bool hasFixedUpdate = false;
  bool hasUpdate = false;
  bool hasLateUpdate = false;
  bool hasOnGUI = false;
  uint16_t contactHooks = 0;  // ContactHook bits of the trigger messages
  bool hasControllerColliderHit = false;
  // What an object carrying this type listens to.
  uint16_t objectHooks() const {
    return static_cast<uint16_t>(contactHooks | (hasControllerColliderHit ? kHookControllerColliderHit : 0));
  }
};

// Keeps a type for the program's life under the next free id.
const ComponentType& RegisterComponentType(ComponentType type);

// Readable class name without namespaces ("wildkin::QuestManager" -> "QuestManager").
std::string ComponentTypeName(const std::type_info& info);
std::string ComponentTypeName(std::type_index type);

namespace detail {
// A hook counts as overridden unless T inherits Component's own; a hook
// declared private in T cannot be named here, which also means T declared it.
template <class T>
constexpr bool kHasUpdate = !requires { &T::Update; } || !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
template <class T>
constexpr bool kHasFixedUpdate =
    !requires { &T::FixedUpdate; } || !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
template <class T>
constexpr bool kHasLateUpdate =
    !requires { &T::LateUpdate; } || !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
template <class T>
constexpr bool kHasOnGUI = !requires { &T::OnGUI; } || !std::is_same_v<decltype(&T::OnGUI), void (Component::*)()>;
// The same test for the contact messages, one bit each.
#define WILDKIN_CONTACT_HOOK(T, Fn, Arg, Bit) \
  ((!requires { &T::Fn; } || !std::is_same_v<decltype(&T::Fn), void (Component::*)(Arg&)>) ? (Bit) : 0)
template <class T>
constexpr uint16_t kContactHooks = static_cast<uint16_t>(
    WILDKIN_CONTACT_HOOK(T, OnTriggerEnter, Collider, kHookTriggerEnter) |
    WILDKIN_CONTACT_HOOK(T, OnTriggerStay, Collider, kHookTriggerStay) |
    WILDKIN_CONTACT_HOOK(T, OnTriggerExit, Collider, kHookTriggerExit) |
    WILDKIN_CONTACT_HOOK(T, OnTriggerEnter2D, Collider2D, kHookTriggerEnter2D) |
    WILDKIN_CONTACT_HOOK(T, OnTriggerStay2D, Collider2D, kHookTriggerStay2D) |
    WILDKIN_CONTACT_HOOK(T, OnTriggerExit2D, Collider2D, kHookTriggerExit2D));
template <class T>
constexpr bool kHasControllerColliderHit =
    WILDKIN_CONTACT_HOOK(T, OnControllerColliderHit, const ControllerColliderHit, true);
#undef WILDKIN_CONTACT_HOOK
}  // namespace detail

template <class T>
const ComponentType& TypeOf() {
  static const ComponentType& type = RegisterComponentType([] {
    ComponentType t;
    t.name = ComponentTypeName(typeid(T));
    t.index = std::type_index(typeid(T));
    T::Methods(t.methods);
    t.hasFixedUpdate = detail::kHasFixedUpdate<T>;
    t.hasUpdate = detail::kHasUpdate<T>;
    t.hasLateUpdate = detail::kHasLateUpdate<T>;
    t.hasOnGUI = detail::kHasOnGUI<T>;
    t.contactHooks = detail::kContactHooks<T>;
    t.hasControllerColliderHit = detail::kHasControllerColliderHit<T>;
    return t;
  }());
  return type;
}

class ComponentPoolBase {
 public:
  explicit ComponentPoolBase(const ComponentType& t) : type_(t) {}
  virtual ~ComponentPoolBase() = default;
  ComponentPoolBase(const ComponentPoolBase&) = delete;
  ComponentPoolBase& operator=(const ComponentPoolBase&) = delete;

  const ComponentType& type() const { return type_; }

  virtual void Free(Component* c) = 0;
  virtual void RunFixedUpdate() = 0;
  virtual void RunUpdate() = 0;
  virtual void RunLateUpdate() = 0;
  virtual void RunOnGUI() = 0;
  virtual void ForEach(const std::function<void(Component*)>& fn) = 0;
  virtual size_t size() const = 0;

 private:
  const ComponentType& type_;
};

template <class T>
class ComponentPool final : public ComponentPoolBase {
 public:
  ComponentPool() : ComponentPoolBase(TypeOf<T>()) {}

  T* Create() {
    T* item = pool_.Create().item;
    static_cast<Component*>(item)->typeId_ = type().id;
    return item;
  }
  // Frees are rare next to the frame's passes, so the slot is found from the
  // address rather than kept in every component.
  void Free(Component* c) override { pool_.Free(pool_.IndexOf(static_cast<T*>(c))); }

  // The pool knows the exact type, so where T's hook is public the call is
  // bound statically and can be inlined into the pass.
  void RunFixedUpdate() override {
    Run([](T* c) {
      if constexpr (requires { c->T::FixedUpdate(); }) c->T::FixedUpdate(); else static_cast<Component*>(c)->FixedUpdate();
    });
  }
  void RunUpdate() override {
    Run([](T* c) {
      if constexpr (requires { c->T::Update(); }) c->T::Update(); else static_cast<Component*>(c)->Update();
    });
  }
  void RunLateUpdate() override {
    Run([](T* c) {
      if constexpr (requires { c->T::LateUpdate(); }) c->T::LateUpdate(); else static_cast<Component*>(c)->LateUpdate();
    });
  }
  void RunOnGUI() override {
    Run([](T* c) {
      if constexpr (requires { c->T::OnGUI(); }) c->T::OnGUI(); else static_cast<Component*>(c)->OnGUI();
    });
  }

  void ForEach(const std::function<void(Component*)>& fn) override {
    pool_.ForEach([&](T* c) { fn(c); });
  }
  size_t size() const override { return pool_.size(); }

 private:
  template <class Hook>
  void Run(Hook hook) {
    pool_.ForEach([&](T* c) {
      if (static_cast<Component*>(c)->runnable_) hook(c);
    });
  }

  ChunkedPool<T, 128> pool_;
};

}  // namespace wildkin
