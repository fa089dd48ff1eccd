/*
 * Finds a live component by its registered type name and runs one of its methods by name,
 * answering null or false when a link is missing.
 */
#include "platform/content/component_calls.h"

#include "platform/content/component_registry.h"

namespace wildkin {

Component* ComponentCalls::Find(std::string_view typeName) {
  const auto* entry = ComponentRegistry::Find(typeName);
  if (!entry || !Engine::HasCurrent()) return nullptr;
  return Engine::Current().FindComponentOfType(entry->type);
}

bool ComponentCalls::Invoke(std::string_view typeName, std::string_view method, const MethodArg& arg) {
  Component* c = Find(typeName);
  if (!c) return false;
  // The method table comes from the component found, not from its registry entry.
  const auto* entry = c->type().methods.Find(method);
  if (!entry) return false;
  entry->invoke(*c, arg);
  return true;
}

}  // namespace wildkin
