/*
 * Forwards creation, searches and activity changes to the engine, while tag spellings and messages
 * by name are handled here. An object holds a pointer to a process-wide spelling of its tag, and a
 * change of tag is passed on through EngineHooks. Creation and searches need a running engine,
 * which Engine::Current asserts.
 */
#include "platform/engine/game_object.h"

#include <mutex>
#include <set>

#include "platform/engine/component.h"
#include "platform/engine/internal/engine_hooks.h"

namespace wildkin {

GameObject::GameObject(std::string_view name) : name_(name), transform_(this) { AcquireHandle(); }

GameObject::~GameObject() { ReleaseHandle(); }

// Every pooled copy carries one, with its transform.
static_assert(sizeof(GameObject) <= 184, "the game object grew past 184 bytes");

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return Engine::Current().CreateObject(std::move(name), parent);
}

GameObject* GameObject::Find(std::string_view nameOrPath) { return Engine::Current().Find(nameOrPath); }

GameObject* GameObject::FindWithTag(std::string_view tag) { return Engine::Current().FindWithTag(tag); }

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  Engine::Current().FindGameObjectsWithTag(tag, out);
  return out;
}

void GameObject::FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) {
  Engine::Current().FindGameObjectsWithTag(tag, out);
}

const std::string& GameObject::InternTag(std::string_view tag) {
  // Nodes never move and are never removed, so the pointers stay good.
  static std::set<std::string, std::less<>> spellings;
  static std::mutex guard;
  // Held across both the search and the insert, so two threads asking for a new spelling still
  // share one node.
  const std::lock_guard lock(guard);
  auto it = spellings.find(tag);
  if (it == spellings.end()) it = spellings.emplace(tag).first;
  return *it;
}

void GameObject::SetTag(std::string t) {
  if (t == *tag_) return;
  // Refers to the interned string, not to tag_, so it still reads the old tag after the pointer is
  // switched.
  const std::string& old = *tag_;
  tag_ = &InternTag(t);
  EngineHooks::OnTagChanged(*this, old);
}

void GameObject::SetActive(bool on) { EngineHooks::SetObjectActive(*this, on); }

void GameObject::SendMessage(std::string_view method, const MethodArg& arg) const {
  // Checked once: a receiver that deactivates the object does not stop the remaining calls.
  if (!activeInHierarchy_) return;
  // A receiver may add or remove components; call over a stable copy.
  std::vector<Ref<Component>> receivers(components_.begin(), components_.end());
  for (auto& ref : receivers) {
    Component* c = ref.get();
    // Null when an earlier receiver caused this component to be destroyed.
    if (!c) continue;
    if (const auto* entry = c->type().methods.Find(method)) entry->invoke(*c, arg);
  }
}

}  // namespace wildkin
