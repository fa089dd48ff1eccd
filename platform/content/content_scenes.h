#pragma once
// Scenes from content/scenes/NAME.json, listed in content/build.json:
//   { "scenes": ["Start", "MainMenu", "Loading", "GamePlay"] }
// A scene file is { "objects": [ object entries ] }; an object entry is
//   { "name", "tag", "layer", "active", "transform": {"position", "rotation", "scale"},
//     "components": [ {"type", "enabled", "fields": {...}, "onClick": [...]} ],
//     "children": [ ... ], "template": "Name" }
// (docs/content.md has the whole format).

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/scene_manager.h"

namespace wildkin {

class ContentScenes final : public SceneSource {
 public:
  // Reads build.json and adds this source to the SceneManager. False (after
  // one log line) when build.json is missing or malformed.
  static bool Install();

  // Loads a scene from a file anywhere (a scenario's own fixture). Its
  // templates are looked up in a "templates" folder beside it first.
  static bool LoadFile(const std::filesystem::path& sceneFile);
  // Forgets scenes loaded by file and the overlay folder (end of a scenario).
  static void ForgetFiles();

  bool Has(std::string_view name) const override;
  bool Build(std::string_view name) override;

  // Builds the objects of a scene document into the scene being built.
  static bool BuildDocument(const std::string& file, const nlohmann::json& document);
};

}  // namespace wildkin
