/*
 * Cuts simple solids into triangles and appends them to a caller's vertex list. AppendShape fills
 * a Builder with the placement, colour and level of detail, and the function for the shape works
 * out corners around the origin. Those corners pass through the Builder, which places each one and
 * turns its normal before storing it. Triangles are wound counter-clockwise seen from outside, and
 * flat faces take their normal from that winding.
 */
#include "frontend/mesh_shapes.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace wildkin {
namespace {

// Holds references to the placement and the output list, so it must not outlive the call that made
// it.
struct Builder {
  const glm::mat4& placement;
  glm::mat3 normalMatrix;
  glm::vec4 color;
  std::vector<MeshVertex>& out;
  int segments;
  int rings;

  void Vertex(const glm::vec3& p, const glm::vec3& n) {
    // The joint is not given here and stays 0; ParseModel writes the real index once the parts are
    // grouped.
    out.push_back({glm::vec3(placement * glm::vec4(p, 1.0f)), glm::normalize(normalMatrix * n), color});
  }
  void Triangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& na,
                const glm::vec3& nb, const glm::vec3& nc) {
    Vertex(a, na);
    Vertex(b, nb);
    Vertex(c, nc);
  }
  void Flat(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    // The order of the corners decides which way the normal points, and three corners in one line
    // would leave it without a direction.
    const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
    Triangle(a, b, c, n, n, n);
  }
  void Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d) {
    Flat(a, b, c);
    Flat(a, c, d);
  }
};

// The minus sign on z makes a growing angle run counter-clockwise seen from above; the winding of
// the sides and caps relies on it.
glm::vec3 Around(float angle, float rx, float rz, float y) { return {std::cos(angle) * rx, y, -std::sin(angle) * rz}; }

void Box(Builder& b, const glm::vec3& s) {
  const glm::vec3 h = s * 0.5f;
  // Corners 0 to 3 go round the -z face, and 4 to 7 are the same corners at +z.
  const glm::vec3 p[8] = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z},
                          {-h.x, -h.y, h.z},  {h.x, -h.y, h.z},  {h.x, h.y, h.z},  {-h.x, h.y, h.z}};
  b.Quad(p[4], p[5], p[6], p[7]);  // +z
  b.Quad(p[1], p[0], p[3], p[2]);  // -z
  b.Quad(p[5], p[1], p[2], p[6]);  // +x
  b.Quad(p[0], p[4], p[7], p[3]);  // -x
  b.Quad(p[7], p[6], p[2], p[3]);  // +y
  b.Quad(p[0], p[1], p[5], p[4]);  // -y
}

// Smooth-shaded latitude band between two polar angles of an ellipsoid
// centred at `centre` (radii r), used by spheres and capsule ends.
void Band(Builder& b, const glm::vec3& r, const glm::vec3& centre, float theta0, float theta1) {
  auto point = [&](float theta, float phi) {
    const glm::vec3 unit(std::sin(theta) * std::cos(phi), std::cos(theta), -std::sin(theta) * std::sin(phi));
    // Dividing by the radii gives the true normal of a stretched sphere: with radii (2, 1, 1) the
    // normal leans towards y, as the surface is flatter there. No radius may be 0.
    return std::pair{centre + unit * r, glm::normalize(unit / r)};
  };
  for (int s = 0; s < b.segments; ++s) {
    const float phi0 = glm::two_pi<float>() * static_cast<float>(s) / b.segments;
    const float phi1 = glm::two_pi<float>() * static_cast<float>(s + 1) / b.segments;
    auto [a, na] = point(theta0, phi0);
    auto [bb, nb] = point(theta1, phi0);
    auto [c, nc] = point(theta1, phi1);
    auto [d, nd] = point(theta0, phi1);
    // At the top pole a and d are the same point, and at the bottom pole bb and c are, so the
    // triangle that would have no area is left out.
    if (theta0 > 0.0f) b.Triangle(a, bb, d, na, nb, nd);
    if (theta1 < glm::pi<float>()) b.Triangle(d, bb, c, nd, nb, nc);
  }
}

void Sphere(Builder& b, const glm::vec3& s) {
  // b.rings counts one hemisphere, so 4 gives 8 bands; with 8 segments that makes 8 * (2 * 8 - 2)
  // = 112 triangles.
  const int rings = b.rings * 2;
  for (int i = 0; i < rings; ++i)
    Band(b, s * 0.5f, glm::vec3(0.0f), glm::pi<float>() * static_cast<float>(i) / rings,
         glm::pi<float>() * static_cast<float>(i + 1) / rings);
}

// Smooth sides between two radii (a cone when the top radius is 0) plus flat caps.
void Frustum(Builder& b, float bottomRadiusX, float bottomRadiusZ, float topScale, float height) {
  const float y0 = -height * 0.5f, y1 = height * 0.5f;
  // How far the side normals tilt upwards: 0 for a cylinder, 0.5 for a cone of radius 1 and height
  // 2. The lower limit on height avoids a division by zero.
  const float slope = (1.0f - topScale) * std::max(bottomRadiusX, bottomRadiusZ) / std::max(height, 1e-4f);
  for (int s = 0; s < b.segments; ++s) {
    const float a0 = glm::two_pi<float>() * static_cast<float>(s) / b.segments;
    const float a1 = glm::two_pi<float>() * static_cast<float>(s + 1) / b.segments;
    const glm::vec3 p0 = Around(a0, bottomRadiusX, bottomRadiusZ, y0), p1 = Around(a1, bottomRadiusX, bottomRadiusZ, y0);
    const glm::vec3 q0 = Around(a0, bottomRadiusX * topScale, bottomRadiusZ * topScale, y1);
    const glm::vec3 q1 = Around(a1, bottomRadiusX * topScale, bottomRadiusZ * topScale, y1);
    const glm::vec3 n0 = glm::normalize(glm::vec3(std::cos(a0), slope, -std::sin(a0)));
    const glm::vec3 n1 = glm::normalize(glm::vec3(std::cos(a1), slope, -std::sin(a1)));
    b.Triangle(p0, p1, q1, n0, n1, n1);
    // With a top scale of 0, q0 and q1 meet at the tip, so this triangle and the top cap would be
    // empty.
    if (topScale > 0.0f) b.Triangle(p0, q1, q0, n0, n1, n0);
    // p1 comes before p0 so that the bottom cap faces down.
    b.Flat(glm::vec3(0, y0, 0), p1, p0);
    if (topScale > 0.0f) b.Flat(glm::vec3(0, y1, 0), q0, q1);
  }
}

void Capsule(Builder& b, const glm::vec3& s) {
  const float r = 0.5f * std::min(s.x, s.z);
  const glm::vec3 radii(s.x * 0.5f, r, s.z * 0.5f);
  // Size (1, 2, 0.6) gives r = 0.3 and a straight part of 1.4, with the ends reaching from 0.7 to
  // 1.0 either way. When y is below 2 * r the straight part is 0 and the capsule is 2 * r tall.
  const float straight = std::max(0.0f, s.y - 2.0f * r);
  const glm::vec3 top(0, straight * 0.5f, 0), bottom(0, -straight * 0.5f, 0);
  for (int i = 0; i < b.rings; ++i) {
    const float t0 = glm::half_pi<float>() * static_cast<float>(i) / b.rings;
    const float t1 = glm::half_pi<float>() * static_cast<float>(i + 1) / b.rings;
    Band(b, radii, top, t0, t1);
    // Mirrored angles, swapped so that the smaller still comes first, which keeps the winding
    // outward.
    Band(b, radii, bottom, glm::pi<float>() - t1, glm::pi<float>() - t0);
  }
  if (straight <= 0.0f) return;
  for (int sgm = 0; sgm < b.segments; ++sgm) {
    const float a0 = glm::two_pi<float>() * static_cast<float>(sgm) / b.segments;
    const float a1 = glm::two_pi<float>() * static_cast<float>(sgm + 1) / b.segments;
    const glm::vec3 p0 = Around(a0, radii.x, radii.z, bottom.y), p1 = Around(a1, radii.x, radii.z, bottom.y);
    const glm::vec3 q0 = Around(a0, radii.x, radii.z, top.y), q1 = Around(a1, radii.x, radii.z, top.y);
    const glm::vec3 n0(std::cos(a0), 0, -std::sin(a0)), n1(std::cos(a1), 0, -std::sin(a1));
    b.Triangle(p0, p1, q1, n0, n1, n1);
    b.Triangle(p0, q1, q0, n0, n1, n0);
  }
}

}  // namespace

// Leaves kind untouched when the name is unknown.
bool ShapeKindFromName(std::string_view name, ShapeKind& kind) {
  static constexpr std::pair<std::string_view, ShapeKind> kNames[] = {
      {"box", ShapeKind::Box},           {"sphere", ShapeKind::Sphere}, {"capsule", ShapeKind::Capsule},
      {"cylinder", ShapeKind::Cylinder}, {"cone", ShapeKind::Cone},     {"heightfield", ShapeKind::HeightField}};
  for (const auto& [n, k] : kNames) {
    if (n == name) {
      kind = k;
      return true;
    }
  }
  return false;
}

void AppendShape(ShapeKind kind, const glm::vec3& size, const glm::mat4& placement, const glm::vec4& color,
                 std::vector<MeshVertex>& out, const ShapeDetail& detail) {
  // The inverse transpose keeps normals perpendicular to their surface, so the placement must be
  // invertible. Fewer than 3 segments could not enclose a volume.
  Builder b{placement, glm::transpose(glm::inverse(glm::mat3(placement))), color, out, std::max(detail.segments, 3),
            std::max(detail.rings, 1)};
  switch (kind) {
    case ShapeKind::Box: Box(b, size); break;
    case ShapeKind::Sphere: Sphere(b, size); break;
    case ShapeKind::Capsule: Capsule(b, size); break;
    case ShapeKind::Cylinder: Frustum(b, size.x * 0.5f, size.z * 0.5f, 1.0f, size.y); break;
    case ShapeKind::Cone: Frustum(b, size.x * 0.5f, size.z * 0.5f, 0.0f, size.y); break;
    case ShapeKind::HeightField: break;  // built from its heights by AppendHeightField
  }
}

}  // namespace wildkin
