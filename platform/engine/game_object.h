#pragma once
// A scene object: name, tag, layer, active flag, a Transform and components.
// AddComponent is defined in engine.h; include that (or engine_all.h) to use it.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/method_table.h"
#include "platform/engine/object.h"
#include "platform/engine/shared_text.h"
#include "platform/engine/transform.h"

namespace wildkin {

class Component;
class Engine;

class GameObject final : public Object {
 public:
  // Creates an active object in the scene being built, or else the active
  // scene; with a parent it joins the parent's scene.
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);

  // Searches over active objects of the loaded scenes.
  static GameObject* Find(std::string_view nameOrPath);
  static GameObject* FindWithTag(std::string_view tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
  // Same, into a caller's buffer (no allocation once it has grown).
  static void FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out);

  const std::string& name() const { return name_.str(); }
  void SetName(std::string_view n) { name_ = SharedText(n); }
  const std::string& tag() const { return *tag_; }
  void SetTag(std::string t);
  bool CompareTag(std::string_view t) const { return *tag_ == t; }
  int layer() const { return layer_; }
  void SetLayer(int l) { layer_ = l; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool on);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  // Index of the scene the object belongs to; -1 for persistent objects.
  int sceneHandle() const { return scene_; }

  template <class T>
  T* AddComponent();
  template <class T>
  T* GetComponent() const {
    for (Component* c : components_)
      if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (Component* c : components_)
      if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  const std::vector<Component*>& components() const { return components_; }

  // Calls every component method of that name on this object; nothing happens
  // when none has one.
  void SendMessage(std::string_view method, const MethodArg& arg = {}) const;

  bool isDestroyPending() const { return destroyPending_; }
  // The ContactHook bits of its components' types, so physics passes over an
  // object none of whose components hears a contact message.
  uint16_t contactHooks() const { return contactHooks_; }

  explicit GameObject(std::string_view name);
  ~GameObject() override;

 private:
  friend class Engine;
  friend class Transform;
  friend class Component;

  // Pooled copies of a template all carry the same few names, so a name is
  // one pointer to its interned spelling (each spelling is kept for the
  // program's life, like tags).
  SharedText name_;
  // Tags are few and shared by many objects: each spelling is kept once for
  // the process (InternTag) and an object points at its own.
  static const std::string& InternTag(std::string_view tag);
  static const std::string* Untagged() {
    static const std::string* const spelling = &InternTag("Untagged");
    return spelling;
  }
  const std::string* tag_ = Untagged();
  // Kept to 48 bytes with the base (every pooled copy carries them): the
  // pool finds an object's slot from its address, flags are bits.
  int layer_ = 0;
  uint32_t tagSlot_ = 0;  // position in the tag index's list
  int scene_ = 0;
  uint16_t contactHooks_ = 0;
  bool activeSelf_ : 1 = true;
  bool activeInHierarchy_ : 1 = false;  // set when the object joins the scene
  bool awoken_ : 1 = false;
  bool destroyPending_ : 1 = false;
  bool destroyed_ : 1 = false;
  Transform transform_;
  std::vector<Component*> components_;
};

}  // namespace wildkin

namespace wildkin {

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (Transform* child : transform_.children())
    if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  auto visit = [&](auto& self, const GameObject& go) -> void {
    if (!includeInactive && !go.activeInHierarchy_) return;
    for (Component* c : go.components_)
      if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    for (Transform* child : go.transform_.children()) self(self, child->gameObject());
  };
  visit(visit, *this);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (T* c = t->gameObject().GetComponent<T>()) return c;
  return nullptr;
}

}  // namespace wildkin
