#pragma once
// A low-poly model as content describes it (content/models/NAME.json, see
// docs/models.md): parts of simple shapes grouped under named joints, which
// the motion code turns about their pivots.

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "frontend/mesh_shapes.h"

namespace wildkin {

// Joints of one model the world shader poses in one draw (the root included).
inline constexpr size_t kMaxJoints = 24;

struct ModelJoint {
  std::string name;
  glm::vec3 pivot{0.0f};  // model space
  int parent = -1;        // index into joints; -1: the model's root
  // The triangles of the parts on this joint, as a range of the vertex list.
  size_t firstVertex = 0;
  size_t vertexCount = 0;
};

struct ModelData {
  std::string name;
  std::vector<ModelJoint> joints;  // parents before children; joints[0] is "root"
  std::vector<MeshVertex> vertices;  // grouped by joint
  float height = 1.0f;  // top of the model above its origin (labels and health bars sit there)
  // Colour of the "main" material slot, which a skin replaces; none: white.
  glm::vec3 mainColor{1.0f};

  int JointIndex(const std::string& jointName) const;
};

// Builds a model from its JSON description; false with `error` set to a
// sentence naming the part or joint at fault.
bool ParseModel(const std::string& name, const nlohmann::json& description, ModelData& out, std::string& error,
                const ShapeDetail& detail = {});

// The stand-in for a name with no model: a box the label is drawn over.
ModelData FallbackModel(const std::string& name);

// "#RRGGBB" or "#RRGGBBAA"; false for anything else.
bool ParseHexColor(const std::string& text, glm::vec4& color);

}  // namespace wildkin
