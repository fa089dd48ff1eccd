#pragma once
// The models the world renderer draws, by the name a Renderer's `mesh`
// gives: read from content/models/NAME.json on first use and uploaded once.
// A name with no (readable) model gets the labelled fallback box; that is
// logged once per name.

#include <map>
#include <memory>
#include <string>

#include "frontend/gpu_mesh.h"
#include "frontend/model.h"

namespace wildkin {

struct LoadedModel {
  ModelData data;
  GpuMesh mesh;
  GpuMesh farMesh;  // the same model with coarser round shapes (kFarDetail)
  GpuMesh distantMesh;  // coarser still (kDistantDetail)
  // farMesh and distantMesh for the shadow map: positions only, shared by every face.
  GpuMesh farShadow;
  GpuMesh distantShadow;
  bool fallback = false;  // drawn as the labelled box
  // Per joint, a sphere round the vertices it moves (model space: centre, radius; radius < 0: none).
  std::vector<glm::vec4> jointBounds;
};

// LoadedModel::jointBounds for a model's vertices.
std::vector<glm::vec4> JointBounds(const ModelData& data);

// A sphere round the model posed by `joints` (its joint matrices, world
// included): the union of its joints' spheres, so it hugs the pose.
glm::vec4 PosedBound(const LoadedModel& model, const glm::mat4* joints, size_t count);

class ModelLibrary {
 public:
  // Never null. Needs a current GL context.
  const LoadedModel& Get(const std::string& name);
  // Reads and parses without GL (tests, tools); false with `error` set.
  static bool Read(const std::string& name, ModelData& out, std::string& error, const ShapeDetail& detail = {});

 private:
  std::map<std::string, std::unique_ptr<LoadedModel>, std::less<>> models_;
};

}  // namespace wildkin
