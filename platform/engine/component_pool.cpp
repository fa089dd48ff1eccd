/*
 * Gives each registered component type a small id and a lasting address, and turns compiler type
 * names into readable ones.
 */
#include "platform/engine/component_pool.h"

#include <cxxabi.h>

#include <cassert>
#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>

namespace wildkin {

const ComponentType& RegisterComponentType(ComponentType type) {
  static std::mutex mutex;
  static std::deque<ComponentType> kept;  // a deque never moves what it holds
  std::lock_guard lock(mutex);
  assert(kept.size() < kMaxComponentTypes && "more component types than the registry holds");
  // The size before insertion is the index of the new entry, so the first type gets 0 and the next
  // 1.
  type.id = static_cast<uint16_t>(kept.size());
  ComponentType& stored = kept.emplace_back(std::move(type));
  detail::componentTypes[stored.id] = &stored;
  return stored;
}

std::string ComponentTypeName(const std::type_info& info) { return ComponentTypeName(std::type_index(info)); }

std::string ComponentTypeName(std::type_index type) {
  int status = 0;
  // The demangler allocates its result with malloc, hence std::free; if it fails, the raw type
  // name is used.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  const size_t colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace wildkin
