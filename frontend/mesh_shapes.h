#pragma once
// Triangle lists of the low-poly shapes models are made of, in the vertex
// layout every world shader reads. Each shape is built at its final size, so
// capsules keep round ends whatever their length.

#include <glm/glm.hpp>

#include <string_view>
#include <vector>

namespace wildkin {

struct MeshVertex {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  // rgb: colour; a: how much the renderer's material colour tints it (1 for
  // the "main" slot, 0 for a fixed colour).
  glm::vec4 color{1.0f};
  float joint = 0.0f;  // index of the model joint that moves it (one draw poses them all)
};

enum class ShapeKind { Box, Sphere, Capsule, Cylinder, Cone, HeightField };

// False for a name that is none of "box", "sphere", "capsule", "cylinder",
// "cone", "heightfield".
bool ShapeKindFromName(std::string_view name, ShapeKind& kind);

// How finely round shapes are cut: low-poly on purpose, coarser still for
// creatures far away.
struct ShapeDetail {
  int segments = 8;  // around
  int rings = 4;     // per hemisphere of spheres and capsule ends
};
inline constexpr ShapeDetail kFarDetail{5, 2};
inline constexpr ShapeDetail kDistantDetail{4, 1};  // beyond ~45 m a creature is 10-15 pixels tall

// Appends the shape of `size` (full extents) centred on the origin, moved by
// `placement` (rotation and offset only), in one colour.
void AppendShape(ShapeKind kind, const glm::vec3& size, const glm::mat4& placement, const glm::vec4& color,
                 std::vector<MeshVertex>& out, const ShapeDetail& detail = {});

// A grid of rows x cols heights (row-major, rows along +z) spread over
// sizeX x sizeZ from the origin corner; `colorAt` picks each triangle's
// colour from its height and slope (degrees). Flat-shaded, one normal per
// triangle, for the faceted look.
template <class ColorAt>
void AppendHeightField(int cols, int rows, const std::vector<float>& heights, float sizeX, float sizeZ,
                       const glm::mat4& placement, ColorAt colorAt, std::vector<MeshVertex>& out);

}  // namespace wildkin

#include "frontend/mesh_shapes_inl.h"
