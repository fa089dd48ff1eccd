#include "frontend/model_library.h"

#include <fstream>

#include "frontend/mesh_index.h"
#include "platform/content/content_root.h"
#include "platform/engine/log.h"

namespace wildkin {

bool ModelLibrary::Read(const std::string& name, ModelData& out, std::string& error, const ShapeDetail& detail) {
  // Names come from content; keep them to plain file names inside models/.
  if (name.empty() || name.find_first_of("/\\") != std::string::npos || name.starts_with(".")) {
    error = "is not a plain model name";
    return false;
  }
  const auto path = ContentRoot::Path() / "models" / (name + ".json");
  std::ifstream in(path);
  if (!in) {
    error = "has no file " + path.string();
    return false;
  }
  const nlohmann::json description = nlohmann::json::parse(in, nullptr, false);
  if (description.is_discarded()) {
    error = path.string() + " is not valid JSON";
    return false;
  }
  return ParseModel(name, description, out, error, detail);
}

const LoadedModel& ModelLibrary::Get(const std::string& name) {
  if (auto found = models_.find(name); found != models_.end()) return *found->second;
  auto model = std::make_unique<LoadedModel>();
  std::string error;
  if (!Read(name, model->data, error)) {
    Log::Warningf("frontend: model \"{}\" {}; drawing a labelled box instead", name, error);
    model->data = FallbackModel(name);
    model->fallback = true;
  }
  // Indexed: the shader runs once per distinct vertex, not three times per triangle.
  model->mesh.Upload(IndexTriangles(model->data.vertices));
  struct Level {
    GpuMesh* mesh;
    GpuMesh* shadow;
    ShapeDetail detail;
  };
  for (const Level& level : {Level{&model->farMesh, &model->farShadow, kFarDetail},
                             Level{&model->distantMesh, &model->distantShadow, kDistantDetail}}) {
    ModelData coarse;
    std::string ignored;
    const bool read = !model->fallback && Read(name, coarse, ignored, level.detail);
    const std::vector<MeshVertex>& vertices = read ? coarse.vertices : model->data.vertices;
    level.mesh->Upload(IndexTriangles(vertices));
    level.shadow->Upload(IndexPositions(vertices));
  }
  return *models_.emplace(name, std::move(model)).first->second;
}

}  // namespace wildkin
