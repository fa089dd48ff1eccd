/*
 * Turns a grid of heights into flat-shaded triangles, two per cell, appended to the caller's list.
 * Slope, height and colour are worked out in the grid's own space, and the placement is applied
 * only when a vertex is stored.
 */
#pragma once
// Template part of mesh_shapes.h.

#include <algorithm>
#include <cmath>

namespace wildkin {

template <class ColorAt>
void AppendHeightField(int cols, int rows, const std::vector<float>& heights, float sizeX, float sizeZ,
                       const glm::mat4& placement, ColorAt colorAt, std::vector<MeshVertex>& out) {
  // Also keeps the divisions by cols - 1 and rows - 1 below from dividing by zero.
  if (cols < 2 || rows < 2 || heights.size() < static_cast<size_t>(cols) * static_cast<size_t>(rows)) return;
  const float dx = sizeX / static_cast<float>(cols - 1);
  const float dz = sizeZ / static_cast<float>(rows - 1);
  auto at = [&](int i, int j) {
    const float h = heights[static_cast<size_t>(j) * static_cast<size_t>(cols) + static_cast<size_t>(i)];
    return glm::vec3(static_cast<float>(i) * dx, h, static_cast<float>(j) * dz);
  };
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(placement)));
  auto triangle = [&](glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
    // Rounding can push n.y just past 1, where acos returns NaN. Level ground gives 0 degrees, a
    // vertical face 90.
    const float slope = glm::degrees(std::acos(std::clamp(n.y, -1.0f, 1.0f)));
    const glm::vec4 color = colorAt((a.y + b.y + c.y) / 3.0f, slope, (a + b + c) / 3.0f);
    const glm::vec3 wn = glm::normalize(normalMatrix * n);
    for (const glm::vec3& p : {a, b, c}) out.push_back({glm::vec3(placement * glm::vec4(p, 1.0f)), wn, color});
  };
  // Six vertices per cell: a 3 x 3 grid has 4 cells and adds 24.
  out.reserve(out.size() + static_cast<size_t>(cols - 1) * static_cast<size_t>(rows - 1) * 6);
  for (int j = 0; j + 1 < rows; ++j) {
    for (int i = 0; i + 1 < cols; ++i) {
      const glm::vec3 p00 = at(i, j), p10 = at(i + 1, j), p01 = at(i, j + 1), p11 = at(i + 1, j + 1);
      // Counter-clockwise seen from above (+y).
      triangle(p00, p01, p11);
      triangle(p00, p11, p10);
    }
  }
}

}  // namespace wildkin
