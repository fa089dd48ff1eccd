/*
 * Reads a model from JSON into one vertex list grouped by joint. ParseModel clears the result,
 * then reads the joints and the material slots, because parts refer to both by name. Each part is
 * built into the list of its joint, and the lists are finally joined, with every vertex marked
 * with its joint's index. A failed step fills in the error text and returns false, which can leave
 * the result half filled. FallbackModel makes a plain box without any JSON.
 */
#include "frontend/model.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <map>

#include <fmt/format.h>

namespace wildkin {
namespace {

using nlohmann::json;

bool ReadVec3(const json& j, const char* key, glm::vec3& v) {
  // A missing key counts as success and keeps the caller's default; only a value of the wrong form
  // fails.
  if (!j.contains(key)) return true;
  const json& a = j[key];
  if (!a.is_array() || a.size() != 3 || !a[0].is_number() || !a[1].is_number() || !a[2].is_number()) return false;
  v = {a[0].get<float>(), a[1].get<float>(), a[2].get<float>()};
  return true;
}

// One part as read, before it becomes triangles; heights are stored row by row, already multiplied
// by size.y.
struct PendingPart {
  ShapeKind kind = ShapeKind::Box;
  glm::vec3 size{1.0f};
  glm::mat4 placement{1.0f};
  glm::vec4 color{1.0f};
  std::vector<float> heights;
  int cols = 0, rows = 0;
};

bool ReadJoints(const json& description, ModelData& out, std::string& error) {
  // The root takes index 0 in every model, so a listed joint that is also called "root" is refused
  // as a duplicate.
  out.joints.push_back({"root", glm::vec3(0.0f), -1});
  if (!description.contains("joints")) return true;
  const json& joints = description["joints"];
  if (!joints.is_array()) {
    error = "\"joints\" is not a list";
    return false;
  }
  for (const json& j : joints) {
    ModelJoint joint;
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string()) {
      error = "a joint has no name";
      return false;
    }
    joint.name = j["name"].get<std::string>();
    if (!ReadVec3(j, "pivot", joint.pivot)) {
      error = fmt::format("joint \"{}\": pivot is not three numbers", joint.name);
      return false;
    }
    const std::string parent = j.value("parent", std::string("root"));
    // The joint itself is not in the list yet, so a parent has a lower index than its children,
    // and neither a loop nor a joint that is its own parent can get in.
    joint.parent = out.JointIndex(parent);
    if (joint.parent < 0) {
      error = fmt::format("joint \"{}\": parent \"{}\" is not listed before it", joint.name, parent);
      return false;
    }
    if (out.JointIndex(joint.name) >= 0) {
      error = fmt::format("joint \"{}\" is listed twice", joint.name);
      return false;
    }
    out.joints.push_back(joint);
  }
  // The limit includes the implicit root, which is why the message takes one off both numbers.
  if (out.joints.size() > kMaxJoints) {
    error = fmt::format("has {} joints; at most {} are drawn", out.joints.size() - 1, kMaxJoints - 1);
    return false;
  }
  return true;
}

bool ReadPart(const json& p, size_t index, const std::map<std::string, glm::vec4>& slots, const ModelData& model,
              PendingPart& part, int& joint, std::string& error) {
  const std::string where = fmt::format("part {}", index);
  if (!p.is_object() || !p.contains("shape") || !p["shape"].is_string() ||
      !ShapeKindFromName(p["shape"].get<std::string>(), part.kind)) {
    error = where + ": shape is not one of box, sphere, capsule, cylinder, cone, heightfield";
    return false;
  }
  glm::vec3 offset(0.0f), rotation(0.0f);
  if (!ReadVec3(p, "size", part.size) || !ReadVec3(p, "offset", offset) || !ReadVec3(p, "rotation", rotation)) {
    error = where + ": size, offset and rotation are lists of three numbers";
    return false;
  }
  // Degrees about x, then y, then z (applied in that order to the shape).
  const glm::quat q = glm::quat(glm::radians(glm::vec3(0, 0, rotation.z))) *
                      glm::quat(glm::radians(glm::vec3(0, rotation.y, 0))) *
                      glm::quat(glm::radians(glm::vec3(rotation.x, 0, 0)));
  // The right-hand factor acts first: the shape turns about its own centre and is then moved by
  // the offset.
  part.placement = glm::translate(glm::mat4(1.0f), offset) * glm::mat4_cast(q);
  // A material wins over a "color" given in the same part.
  if (p.contains("material")) {
    const std::string slot = p["material"].is_string() ? p["material"].get<std::string>() : "";
    const auto found = slots.find(slot);
    if (slot != "main" && found == slots.end()) {
      error = fmt::format("{}: material slot \"{}\" is not in \"materials\" (or \"main\")", where, slot);
      return false;
    }
    // "main" may be used without being listed; the part is then white.
    part.color = found != slots.end() ? found->second : glm::vec4(1.0f);
    if (slot == "main") part.color.w = 1.0f;  // tinted by the renderer's material colour
  } else if (!p.contains("color") || !p["color"].is_string() || !ParseHexColor(p["color"].get<std::string>(), part.color)) {
    error = where + ": needs a colour (\"#RRGGBB\") or a material slot";
    return false;
  } else {
    // Replaces the alpha of an eight-digit colour, since w holds the share of tint here and not
    // opacity.
    part.color.w = 0.0f;
  }
  const std::string jointName = p.value("joint", std::string("root"));
  joint = model.JointIndex(jointName);
  if (joint < 0) {
    error = fmt::format("{}: joint \"{}\" is not listed in \"joints\"", where, jointName);
    return false;
  }
  if (part.kind == ShapeKind::HeightField) {
    const json rows = p.value("heights", json::array());
    part.rows = static_cast<int>(rows.size());
    // The first row sets the width, and the loop below holds the other rows to it.
    part.cols = part.rows > 0 && rows[0].is_array() ? static_cast<int>(rows[0].size()) : 0;
    if (part.rows < 2 || part.cols < 2) {
      error = where + ": a height field needs \"heights\", at least 2 rows of at least 2 numbers";
      return false;
    }
    for (const json& row : rows) {
      if (!row.is_array() || static_cast<int>(row.size()) != part.cols) {
        error = where + ": height rows differ in length";
        return false;
      }
      // An entry that is not a number counts as height 0. With size.y = 4, a height of 0.5 becomes
      // 2.
      for (const json& h : row) part.heights.push_back(h.is_number() ? h.get<float>() * part.size.y : 0.0f);
    }
  }
  return true;
}

}  // namespace

int ModelData::JointIndex(const std::string& jointName) const {
  for (size_t i = 0; i < joints.size(); ++i)
    if (joints[i].name == jointName) return static_cast<int>(i);
  return -1;
}

bool ParseHexColor(const std::string& text, glm::vec4& color) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  // Alpha starts at 255, so a six-digit colour comes out opaque.
  unsigned value[4] = {0, 0, 0, 255};
  // Seven characters give three pairs and nine give four.
  for (size_t c = 0; c * 2 + 1 < text.size(); ++c) {
    const std::string pair = text.substr(1 + c * 2, 2);
    // Checked first because stoul would accept a sign or a leading space, and throws when it finds
    // no digits.
    if (pair.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
    value[c] = static_cast<unsigned>(std::stoul(pair, nullptr, 16));
  }
  // "#FF8000" becomes about (1, 0.5, 0, 1).
  color = glm::vec4(value[0], value[1], value[2], value[3]) / 255.0f;
  return true;
}

bool ParseModel(const std::string& name, const json& description, ModelData& out, std::string& error,
                const ShapeDetail& detail) {
  out = ModelData{};
  out.name = name;
  if (!description.is_object() || !description.contains("parts") || !description["parts"].is_array()) {
    error = "has no \"parts\" list";
    return false;
  }
  if (!ReadJoints(description, out, error)) return false;
  std::map<std::string, glm::vec4> slots;
  // Kept in a local because items() only refers to the object, which has to live through the loop.
  const json materials = description.value("materials", json::object());
  for (const auto& [slot, value] : materials.items()) {
    glm::vec4 c;
    if (!value.is_string() || !ParseHexColor(value.get<std::string>(), c)) {
      error = fmt::format("material slot \"{}\" is not a colour", slot);
      return false;
    }
    // Slots are fixed colours by default; ReadPart sets w back to 1 for "main".
    c.w = 0.0f;
    slots[slot] = c;
    if (slot == "main") out.mainColor = glm::vec3(c);
  }
  // One list per joint, because parts may name joints in any order while each joint needs a single
  // unbroken range of vertices.
  std::vector<std::vector<MeshVertex>> perJoint(out.joints.size());
  size_t index = 0;
  for (const json& p : description["parts"]) {
    PendingPart part;
    int joint = 0;
    if (!ReadPart(p, index++, slots, out, part, joint, error)) return false;
    auto& target = perJoint[static_cast<size_t>(joint)];
    if (part.kind == ShapeKind::HeightField) {
      // The grid starts at its corner, so it is moved back by half its size before the part's
      // rotation and offset: size (4, 1, 2) shifts by (-2, 0, -1). y is not shifted, so heights
      // count from the part's offset.
      const glm::mat4 corner = part.placement * glm::translate(glm::mat4(1.0f), glm::vec3(-part.size.x, 0, -part.size.z) * 0.5f);
      const glm::vec4 color = part.color;
      AppendHeightField(part.cols, part.rows, part.heights, part.size.x, part.size.z, corner,
                        [color](float, float, const glm::vec3&) { return color; }, target);
    } else {
      AppendShape(part.kind, part.size, part.placement, part.color, target, detail);
    }
  }
  float top = 0.0f;
  for (size_t j = 0; j < perJoint.size(); ++j) {
    // Taken before the insert below, so it is the start of this joint's range. With a box of 36
    // vertices on the root, the next joint starts at 36.
    out.joints[j].firstVertex = out.vertices.size();
    out.joints[j].vertexCount = perJoint[j].size();
    for (MeshVertex& v : perJoint[j]) {
      top = std::max(top, v.position.y);
      // Has to be set before the copy into out.vertices.
      v.joint = static_cast<float>(j);
    }
    out.vertices.insert(out.vertices.end(), perJoint[j].begin(), perJoint[j].end());
  }
  // Measured up from y = 0, so what lies lower does not count; a flat or sunken model still gets
  // 0.1.
  out.height = std::max(top, 0.1f);
  // An empty "parts" list passes the check at the start and is caught here.
  if (out.vertices.empty()) {
    error = "has no parts";
    return false;
  }
  return true;
}

ModelData FallbackModel(const std::string& name) {
  ModelData m;
  m.name = name;
  m.joints.push_back({"root", glm::vec3(0.0f), -1});
  // A box of 0.8 centred at 0.4 stands on y = 0 and reaches the height set below.
  AppendShape(ShapeKind::Box, glm::vec3(0.8f), glm::translate(glm::mat4(1.0f), glm::vec3(0, 0.4f, 0)),
              glm::vec4(0.85f, 0.35f, 0.75f, 1.0f), m.vertices);
  m.joints[0].vertexCount = m.vertices.size();
  m.height = 0.8f;
  return m;
}

}  // namespace wildkin
