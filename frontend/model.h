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

struct Texture;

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
  glm::vec3 mainColor{1.0f};  // the "main" slot's colour, which a skin texture replaces

  int JointIndex(const std::string& jointName) const;
};

// Builds a model from its JSON description; false with `error` set to a
// sentence naming the part or joint at fault.
bool ParseModel(const std::string& name, const nlohmann::json& description, ModelData& out, std::string& error,
                const ShapeDetail& detail = {});

// The tint that turns a model's main colour into a skin's: a skin texture
// carries the animal's body colour (its mean), so the main parts take that
// colour instead of their own. Channels the model leaves black stay black.
glm::vec3 SkinTint(const Texture& skin, const glm::vec3& mainColor);

// The stand-in for a name with no model: a box the label is drawn over.
ModelData FallbackModel(const std::string& name);

// "#RRGGBB" or "#RRGGBBAA"; false for anything else.
bool ParseHexColor(const std::string& text, glm::vec4& color);

}  // namespace wildkin
