#pragma once
// Reads and writes one editor field of a live component by name, through the
// component's Reflect description: what scenario scripts check and set, and
// what an inspector shows. Values travel as JSON, in the content file format
// (references as object paths, assets as names, enums as names).

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

#include "platform/engine/component.h"

namespace wildkin {

class FieldAccess {
 public:
  // Every field of the component as one JSON object.
  static nlohmann::json Snapshot(Component& c);
  // A field by path: "health", "elementEffective[1].effective", "hiddenStatus.autoGuard".
  static std::optional<nlohmann::json> Get(Component& c, const std::string& path);
  // The same path walked through any JSON snapshot of fields.
  static std::optional<nlohmann::json> Walk(const nlohmann::json& root, const std::string& path);
  // Writes a top-level field from a JSON value; false with `error` set when
  // the field is unknown or the value does not fit. References are looked up
  // with GameObject::Find.
  static bool Set(Component& c, const std::string& field, const nlohmann::json& value, std::string& error);
  // The object path of a scene object ("Canvas/Panel/Ok").
  static std::string PathOf(const GameObject& go);
};

}  // namespace wildkin
