#include "frontend/frustum.h"

namespace wildkin {

Frustum::Frustum(const glm::mat4& m) {
  // Rows of the matrix added to and taken from the w row (Gribb and Hartmann).
  for (int i = 0; i < 3; ++i) {
    planes_[static_cast<size_t>(i * 2)] =
        glm::vec4(m[0][3] + m[0][i], m[1][3] + m[1][i], m[2][3] + m[2][i], m[3][3] + m[3][i]);
    planes_[static_cast<size_t>(i * 2 + 1)] =
        glm::vec4(m[0][3] - m[0][i], m[1][3] - m[1][i], m[2][3] - m[2][i], m[3][3] - m[3][i]);
  }
  for (auto& p : planes_) p /= glm::length(glm::vec3(p));
}

bool Frustum::Touches(const glm::vec3& c, float r) const {
  for (const auto& p : planes_)
    if (glm::dot(glm::vec3(p), c) + p.w < -r) return false;
  return true;
}

}  // namespace wildkin
