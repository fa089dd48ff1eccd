#pragma once
// The six planes of a view-projection (perspective or orthographic), for
// culling bounding spheres: what lies wholly outside is not drawn, and what
// lies wholly outside the sun's box needs no shadow look-ups.

#include <glm/glm.hpp>

#include <array>

namespace wildkin {

class Frustum {
 public:
  Frustum() = default;
  explicit Frustum(const glm::mat4& viewProjection);

  // False only when the sphere lies wholly outside one plane.
  bool Touches(const glm::vec3& centre, float radius) const;

 private:
  std::array<glm::vec4, 6> planes_{};  // xyz: unit inward normal, w: offset
};

}  // namespace wildkin
