/*
 * Turns a model name into GPU meshes and bounding spheres, and keeps the result for later calls.
 * Get looks in models_ first; on a miss it loads the description through Read, swaps in the
 * fallback box if that fails, computes the joint spheres and uploads three levels of detail.
 * JointBounds runs once per model in model space, and PosedBound later carries its spheres through
 * the joint matrices of a pose.
 */
#include "frontend/model_library.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "frontend/mesh_index.h"
#include "platform/content/content_root.h"
#include "platform/engine/log.h"

namespace wildkin {

std::vector<glm::vec4> JointBounds(const ModelData& data) {
  std::vector<glm::vec3> lo(data.joints.size(), glm::vec3(1e30f)), hi(data.joints.size(), glm::vec3(-1e30f));
  for (const MeshVertex& v : data.vertices) {
    // The joint index travels in the vertex as a float, so it is rounded; a negative one wraps to
    // a huge size_t and the range test drops it too.
    const auto j = static_cast<size_t>(std::lround(v.joint));
    if (j >= lo.size()) continue;
    lo[j] = glm::min(lo[j], v.position);
    hi[j] = glm::max(hi[j], v.position);
  }
  // The sphere round each joint's box holds its vertices.
  std::vector<glm::vec4> bounds(lo.size(), glm::vec4(0.0f, 0.0f, 0.0f, -1.0f));
  for (size_t j = 0; j < lo.size(); ++j)
    if (lo[j].x <= hi[j].x) bounds[j] = glm::vec4((lo[j] + hi[j]) * 0.5f, glm::length(hi[j] - lo[j]) * 0.5f);
  return bounds;
}

glm::vec4 PosedBound(const LoadedModel& model, const glm::mat4* joints, size_t count) {
  std::vector<glm::vec4> spheres;
  spheres.reserve(count);
  glm::vec3 lo(1e30f), hi(-1e30f);
  for (size_t j = 0; j < std::min(count, model.jointBounds.size()); ++j) {
    const glm::vec4& b = model.jointBounds[j];
    if (b.w < 0.0f) continue;
    const glm::mat4& m = joints[j];
    // An unevenly stretched joint grows its sphere by the longest axis: scales of 1, 2 and 1
    // double the radius.
    const float scale = std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
    const glm::vec4 s(glm::vec3(m * glm::vec4(glm::vec3(b), 1.0f)), b.w * scale);
    spheres.push_back(s);
    lo = glm::min(lo, glm::vec3(s) - s.w);
    hi = glm::max(hi, glm::vec3(s) + s.w);
  }
  if (spheres.empty()) return count > 0 ? glm::vec4(glm::vec3(joints[0][3]), 0.0f) : glm::vec4(0.0f);
  const glm::vec3 centre = (lo + hi) * 0.5f;
  float radius = 0.0f;
  // The radius reaches from the box's centre to the far side of the farthest sphere: spheres of
  // radius 1 at x = 0 and x = 4 give centre 2 and radius 3.
  for (const glm::vec4& s : spheres) radius = std::max(radius, glm::distance(centre, glm::vec3(s)) + s.w);
  return glm::vec4(centre, radius);
}

bool ModelLibrary::Read(const std::string& name, ModelData& out, std::string& error, const ShapeDetail& detail) {
  // Names come from content; keep them to plain file names inside models/.
  if (name.empty() || name.find_first_of("/\\") != std::string::npos || name.starts_with(".")) {
    // The messages set here are sentence ends, since Get prints them straight after the model's
    // name.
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
  model->jointBounds = JointBounds(model->data);
  // Indexed: the shader runs once per distinct vertex, not three times per triangle.
  model->mesh.Upload(IndexTriangles(model->data.vertices));
  struct Level {
    GpuMesh* mesh;
    GpuMesh* shadow;
    ShapeDetail detail;
  };
  // The fallback box is not read again, and a failed coarse read reuses the full vertices, so both
  // levels get a mesh either way.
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
