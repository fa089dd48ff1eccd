#pragma once
// Builds scene objects from content JSON (a scene's object list or one
// template's root), in two passes: create every object with its components
// and fields, then resolve object references and button wiring, so a field
// may name an object defined later in the file. The caller holds the engine's
// wake-ups (BeginBuild) around it and drops everything if it fails.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/content/content_error.h"
#include "platform/content/json_field_reader.h"
#include "platform/engine/engine.h"

namespace wildkin {

class ContentBuilder {
 public:
  ContentBuilder(std::string file, ContentErrors& errors);

  // One object entry and its children; null after an error.
  GameObject* BuildObject(const nlohmann::json& entry, Transform* parent, const std::string& parentPath);

  // Finds an object by the path written in the file; null when none.
  using Lookup = std::function<GameObject*(const std::string& path)>;
  // Second pass. False after an error.
  bool ResolveReferences(const Lookup& lookup);

 private:
  struct PendingClick {
    Ref<Component> button;
    nlohmann::json wiring;
    std::string objectPath;
    std::string field;
  };

  void ApplyTransform(const nlohmann::json& t, GameObject& go, const std::string& path);
  void AddComponentEntry(const nlohmann::json& entry, GameObject& go, const std::string& path, size_t index);
  void WireClick(const PendingClick& click, const Lookup& lookup);

  std::string file_;
  ContentErrors& errors_;
  std::vector<PendingReference> references_;
  std::vector<PendingClick> clicks_;
};

// Reads a JSON file under the content root; false (with the error set) when
// it is missing or malformed.
bool ReadContentJson(const std::string& relativePath, nlohmann::json& out, ContentErrors& errors);
// Same for a file anywhere, named `displayName` in messages.
bool ReadJsonFile(const std::filesystem::path& path, const std::string& displayName, nlohmann::json& out,
                  ContentErrors& errors);

}  // namespace wildkin
