/*
 * Supplies scenes to the SceneManager from JSON files. Install publishes the build list and
 * registers a source; the manager's interface then leads to Has and Build, which look among scenes
 * registered by LoadFile before the content root. Build reads the document and BuildDocument
 * creates its objects, then resolves references across all roots. The registered files, the
 * overlay folder and the template and asset caches are process-wide, so LoadFile and ForgetFiles
 * change them together.
 */
#include "platform/content/content_scenes.h"

#include <map>

#include "platform/content/asset_registry.h"
#include "platform/content/content_builder.h"
#include "platform/content/content_root.h"
#include "platform/content/content_template.h"
#include "platform/engine/log.h"

namespace wildkin {

using nlohmann::json;

namespace {

// Scenes loaded from a file path, by the name they were given.
std::map<std::string, std::filesystem::path, std::less<>>& FileScenes() {
  // The transparent std::less<> lets a string_view be looked up without building a string.
  static std::map<std::string, std::filesystem::path, std::less<>> scenes;
  return scenes;
}

std::string SceneFile(std::string_view name) { return "scenes/" + std::string(name) + ".json"; }

// A scene name is a single file name, so separators and ".." are refused and the path built by
// SceneFile stays directly under scenes/.
bool ValidSceneName(std::string_view name) {
  return !name.empty() && name.find("..") == std::string_view::npos && name.find('/') == std::string_view::npos &&
         name.find('\\') == std::string_view::npos;
}

}  // namespace

bool ContentScenes::Install() {
  ContentErrors errors;
  json build;
  if (!ReadContentJson("build.json", build, errors)) {
    Log::Error(errors.first().ToString());
    return false;
  }
  if (!build.is_object() || !build.contains("scenes") || !build["scenes"].is_array()) {
    Log::Error("content: build.json: expected {\"scenes\": [names]}");
    return false;
  }
  std::vector<std::string> names;
  for (const json& n : build["scenes"]) {
    if (!n.is_string()) {
      Log::Errorf("content: build.json: scene names are strings, got {}", n.dump());
      return false;
    }
    names.push_back(n.get<std::string>());
  }
  // Reached only after every name has been checked, so a malformed build.json leaves the existing
  // build list alone.
  SceneManager::SetBuildList(std::move(names));
  SceneManager::AddSource(std::make_shared<ContentScenes>());
  return true;
}

bool ContentScenes::LoadFile(const std::filesystem::path& sceneFile) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(sceneFile, ec)) {
    Log::Errorf("content: no scene file {}", sceneFile.string());
    return false;
  }
  const auto absolute = std::filesystem::absolute(sceneFile, ec);
  // The overlay changes which file a template name resolves to, so both caches are cleared before
  // the scene loads; a cached entry would otherwise hide the one beside this file.
  ContentRoot::SetOverlay(absolute.parent_path());
  ContentTemplate::ClearCache();
  AssetRegistry::ClearCache();
  const std::string name = sceneFile.stem().string();
  // "fixtures/Pond.json" is registered as "Pond". Registering the same stem again replaces the
  // earlier path, and the entry wins over a content scene of that name. It must exist before
  // LoadSceneNow, which is given only the name.
  FileScenes()[name] = absolute;
  return SceneManager::LoadSceneNow(name);
}

void ContentScenes::ForgetFiles() {
  FileScenes().clear();
  ContentRoot::SetOverlay({});
  ContentTemplate::ClearCache();
  AssetRegistry::ClearCache();
}

bool ContentScenes::Has(std::string_view name) const {
  // Registered files skip the name check, since their path comes from the map and not from the
  // name.
  if (FileScenes().contains(name)) return true;
  if (!ValidSceneName(name)) return false;
  std::error_code ec;
  return std::filesystem::exists(ContentRoot::Resolve(SceneFile(name)), ec);
}

bool ContentScenes::Build(std::string_view name) {
  ContentErrors errors;
  json document;
  std::string file;
  bool read = false;
  if (auto it = FileScenes().find(name); it != FileScenes().end()) {
    // A fixture outside the content root: read it by its own path.
    file = it->second.string();
    // Set again on each build, because a later LoadFile may have moved the overlay to another
    // scene's folder.
    ContentRoot::SetOverlay(it->second.parent_path());
    read = ReadJsonFile(it->second, file, document, errors);
  } else {
    file = SceneFile(name);
    read = ReadContentJson(file, document, errors);
  }
  if (!read) {
    Log::Error(errors.first().ToString());
    return false;
  }
  return BuildDocument(file, document);
}

// Creates all root objects before resolving anything, so a reference may point from the first root
// into the last. An error ends the work and is logged once; objects made so far are not removed
// here.
bool ContentScenes::BuildDocument(const std::string& file, const json& document) {
  ContentErrors errors;
  ContentBuilder builder(file, errors);
  std::vector<Ref<GameObject>> roots;
  if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array()) {
    errors.Fail("", "", "a scene file is {\"objects\": [object entries]}");
  } else {
    // Every unknown key is visited, but ContentErrors keeps only the first one reported.
    for (auto it = document.begin(); it != document.end(); ++it)
      if (it.key() != "objects") errors.Failf("", "", "unknown key '{}'", it.key());
    for (const json& entry : document["objects"]) {
      if (errors.failed()) break;
      // A null result comes with a recorded error, which ends the loop on its next turn.
      if (GameObject* go = builder.BuildObject(entry, nullptr, "")) roots.emplace_back(go);
    }
  }
  if (!errors.failed()) {
    // Paths count from the scene's roots, with an optional leading slash: "/Canvas/Panel/Ok" looks
    // for a root "Canvas" and then "Panel/Ok" below it.
    builder.ResolveReferences([&roots](const std::string& path) -> GameObject* {
      std::string_view p = path;
      if (!p.empty() && p.front() == '/') p.remove_prefix(1);
      const size_t slash = p.find('/');
      const std::string_view first = p.substr(0, slash);
      for (auto& r : roots) {
        GameObject* root = r.get();
        // Root names may repeat. When one "Canvas" lacks the rest of the path the search moves on
        // to the next; a path without a slash takes the first match.
        if (!root || root->name() != first) continue;
        if (slash == std::string_view::npos) return root;
        if (Transform* t = root->transform().Find(p.substr(slash + 1))) return &t->gameObject();
      }
      // Objects that outlive scene loads are found by the engine.
      return GameObject::Find(path);
    });
  }
  if (errors.failed()) {
    Log::Error(errors.first().ToString());
    return false;
  }
  return true;
}

}  // namespace wildkin
