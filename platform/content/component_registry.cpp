#include "platform/content/component_registry.h"

#include <algorithm>

#include "platform/engine/log.h"

namespace wildkin {
namespace {

std::vector<ComponentRegistry::Entry>& Entries() {
  static std::vector<ComponentRegistry::Entry> entries;
  return entries;
}

}  // namespace

bool ComponentRegistry::Add(Entry entry) {
  auto& entries = Entries();
  // Content names a type by its name alone, so two types under one name would
  // make files mean different things depending on registration order.
  auto clash = std::find_if(entries.begin(), entries.end(),
                            [&](const Entry& e) { return e.name == entry.name && e.type != entry.type; });
  if (clash != entries.end()) {
    Log::Errorf("content: two component types are registered as '{}'; the first one stays", entry.name);
    return false;
  }
  auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.type == entry.type; });
  if (it != entries.end()) {
    *it = std::move(entry);
  } else {
    entries.push_back(std::move(entry));
  }
  return true;
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view name) {
  for (const auto& e : Entries())
    if (e.name == name) return &e;
  return nullptr;
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::type_index type) {
  for (const auto& e : Entries())
    if (e.type == type) return &e;
  return nullptr;
}

const std::vector<ComponentRegistry::Entry>& ComponentRegistry::All() { return Entries(); }

}  // namespace wildkin
