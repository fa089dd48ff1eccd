#pragma once
// Calls an operation of a component found by its registered type name, for
// code that talks to a part of the game that a scene may not have (or that
// is built later): when no such component is live, nothing happens.
//
//   ComponentCalls::Invoke("SpawnSystem", "CheckEnemiesLeft");

#include <string_view>

#include "platform/engine/method_table.h"

namespace wildkin {

class Component;

class ComponentCalls {
 public:
  // The first live component of that type on an active object, or null.
  static Component* Find(std::string_view typeName);
  // False when there is no such component or it has no such operation.
  static bool Invoke(std::string_view typeName, std::string_view method, const MethodArg& arg = {});
};

}  // namespace wildkin
