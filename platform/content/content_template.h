#pragma once
// A template defined by content/templates/NAME.json: one object entry, as in a
// scene, copied into the scene by Instantiate. Inside a template an object
// path is relative to its root ("" or "." for the root itself, "Head/Eye"
// below it); a path starting with "/" names an object of the running scene.

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "platform/engine/engine.h"

namespace wildkin {

class ContentTemplate final : public Template {
 public:
  ContentTemplate(std::string name, std::string file, nlohmann::json definition);

  // Loads (once) and caches templates/NAME.json; null with `error` set when
  // the file is missing or is not valid JSON.
  static std::shared_ptr<const ContentTemplate> Load(const std::string& name, std::string& error);
  static void ClearCache();

  const std::string& name() const override { return name_; }
  GameObject* Build() const override;

 private:
  std::string name_;
  std::string file_;
  nlohmann::json definition_;
};

}  // namespace wildkin
