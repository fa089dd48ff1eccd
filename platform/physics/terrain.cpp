/*
 * Stores a grid of heights and answers queries on the bilinear surface through it. Point queries
 * turn a position into a cell and fractions, then read the four corner samples for height or
 * slope; ray casts walk the grid cell by cell. The resolution, the samples and the cached lowest
 * and highest heights change together, as indexing and bounds depend on their agreement. Edits
 * mark the physics world dirty, and enabling or disabling adds the terrain to that world or
 * removes it.
 */
#include "platform/physics/terrain.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/terrain_collider.h"

namespace wildkin {

Terrain* Terrain::activeTerrain() {
  if (!Engine::HasCurrent()) return nullptr;
  PhysicsWorld* world = Engine::Current().FindSystem<PhysicsWorld>();
  return world ? world->activeTerrain() : nullptr;
}

bool Terrain::SetHeights(int resolutionX, int resolutionZ, std::vector<float> heights) {
  if (resolutionX < 2 || resolutionZ < 2) {
    Log::Errorf("physics: terrain '{}': resolution {}x{} is below 2x2", name(), resolutionX, resolutionZ);
    return false;
  }
  const size_t expected = static_cast<size_t>(resolutionX) * static_cast<size_t>(resolutionZ);
  if (heights.size() != expected) {
    Log::Errorf("physics: terrain '{}': {} heights for a {}x{} grid", name(), heights.size(), resolutionX, resolutionZ);
    return false;
  }
  // Infinities are refused as well as NaN: either would spoil the cached height range and the
  // interpolation around it. The logged number is the row-major index.
  const auto bad = std::find_if(heights.begin(), heights.end(), [](float h) { return !std::isfinite(h); });
  if (bad != heights.end()) {
    Log::Errorf("physics: terrain '{}': height {} is not a number", name(), bad - heights.begin());
    return false;
  }
  resX_ = resolutionX;
  resZ_ = resolutionZ;
  heights_ = std::move(heights);
  const auto [lo, hi] = std::minmax_element(heights_.begin(), heights_.end());
  minHeight_ = *lo;
  maxHeight_ = *hi;
  Changed();
  return true;
}

bool Terrain::SetHeightsFrom(int resolutionX, int resolutionZ, const std::function<float(float, float)>& heightAt) {
  // Checked before the grid is allocated, since a resolution of 1 would divide by zero below and a
  // negative one would become a huge size.
  if (resolutionX < 2 || resolutionZ < 2 || !heightAt) {
    Log::Errorf("physics: terrain '{}': resolution {}x{} is below 2x2 or no height function", name(), resolutionX,
                resolutionZ);
    return false;
  }
  std::vector<float> h(static_cast<size_t>(resolutionX) * static_cast<size_t>(resolutionZ));
  // Dividing by the resolution minus one puts the last sample on the far edge: 5 samples over 100
  // units fall at 0, 25, 50, 75 and 100. A later SetSize stretches these samples without calling
  // heightAt again.
  for (int j = 0; j < resolutionZ; ++j)
    for (int i = 0; i < resolutionX; ++i)
      h[static_cast<size_t>(j) * static_cast<size_t>(resolutionX) + static_cast<size_t>(i)] =
          heightAt(sizeX_ * static_cast<float>(i) / static_cast<float>(resolutionX - 1),
                   sizeZ_ * static_cast<float>(j) / static_cast<float>(resolutionZ - 1));
  return SetHeights(resolutionX, resolutionZ, std::move(h));
}

void Terrain::SetSize(float sizeX, float sizeZ) {
  // The negated comparisons also catch NaN. CellAt divides by both sizes, so zero must not get
  // through.
  if (!(sizeX > 0.0f) || !(sizeZ > 0.0f) || !std::isfinite(sizeX) || !std::isfinite(sizeZ)) {
    Log::Errorf("physics: terrain '{}': size {} x {} is not positive", name(), sizeX, sizeZ);
    return;
  }
  sizeX_ = sizeX;
  sizeZ_ = sizeZ;
  Changed();
}

float Terrain::GetHeight(int x, int z) const { return At(std::clamp(x, 0, resX_ - 1), std::clamp(z, 0, resZ_ - 1)); }

Terrain::Cell Terrain::CellAt(float localX, float localZ) const {
  const float gx = std::clamp(localX, 0.0f, sizeX_) / sizeX_ * static_cast<float>(resX_ - 1);
  const float gz = std::clamp(localZ, 0.0f, sizeZ_) / sizeZ_ * static_cast<float>(resZ_ - 1);
  // At the far edge the sample has no next neighbour, so the index stops one short and the
  // fraction becomes 1. With 5 samples over 100 units, x = 30 gives i = 1, u = 0.2, and x = 100
  // gives i = 3, u = 1.
  const int i = std::min(static_cast<int>(gx), resX_ - 2);
  const int j = std::min(static_cast<int>(gz), resZ_ - 2);
  return {i, j, gx - static_cast<float>(i), gz - static_cast<float>(j)};
}

glm::vec2 Terrain::GradientIn(const Cell& c, const Corners& h) const {
  // k is the twist of the patch, zero when the four corners lie in one plane. Dividing by the cell
  // size turns a rise per cell into a rise per world unit: 10 up across a 25-unit cell is 0.4.
  const float k = h.h00 - h.h10 - h.h01 + h.h11;
  const float cellX = sizeX_ / static_cast<float>(resX_ - 1);
  const float cellZ = sizeZ_ / static_cast<float>(resZ_ - 1);
  return {((h.h10 - h.h00) + k * c.v) / cellX, ((h.h01 - h.h00) + k * c.u) / cellZ};
}

float Terrain::SampleHeight(const glm::vec3& worldPosition) const {
  const glm::vec3 origin = transform().position();
  return HeightInCell(CellAt(worldPosition.x - origin.x, worldPosition.z - origin.z));
}

glm::vec3 Terrain::SampleNormal(const glm::vec3& worldPosition) const {
  const glm::vec3 origin = transform().position();
  const glm::vec2 g = GradientInCell(CellAt(worldPosition.x - origin.x, worldPosition.z - origin.z));
  return glm::normalize(glm::vec3(-g.x, 1.0f, -g.y));
}

float Terrain::SampleSteepness(const glm::vec3& worldPosition) const {
  // Rounding can push y just past 1, where acos would return NaN.
  return glm::degrees(std::acos(std::clamp(SampleNormal(worldPosition).y, -1.0f, 1.0f)));
}

bool Terrain::SurfaceAt(float worldX, float worldZ, float& worldHeight, glm::vec3* normal) const {
  const glm::vec3 origin = transform().position();
  const float lx = worldX - origin.x, lz = worldZ - origin.z;
  // Edges count as inside, and a NaN position fails the test. Unlike SampleHeight, nothing is
  // clamped to the nearest edge.
  if (!(lx >= 0.0f && lx <= sizeX_ && lz >= 0.0f && lz <= sizeZ_)) return false;
  // Every controller move asks this: the samples are read once for both.
  const Cell c = CellAt(lx, lz);
  const Corners h = CornersOf(c);
  worldHeight = origin.y + HeightIn(c, h);
  if (normal) {
    const glm::vec2 g = GradientIn(c, h);
    *normal = glm::normalize(glm::vec3(-g.x, 1.0f, -g.y));
  }
  return true;
}

Bounds Terrain::worldBounds() const {
  const glm::vec3 origin = transform().position();
  // Bilinear interpolation stays between its corner samples, so the cached extremes enclose the
  // whole surface.
  return Bounds::FromMinMax(origin + glm::vec3(0.0f, minHeight_, 0.0f),
                            origin + glm::vec3(sizeX_, maxHeight_, sizeZ_));
}

bool Terrain::RaycastSurface(const glm::vec3& o, const glm::vec3& d, float maxDistance, float& distance,
                             glm::vec3& normal) const {
  const glm::vec3 origin = transform().position();
  // Clip to the terrain's box (a hair taller, so grazing rays are kept).
  const glm::vec3 lo = origin + glm::vec3(0.0f, minHeight_ - 1e-3f, 0.0f);
  const glm::vec3 hi = origin + glm::vec3(sizeX_, maxHeight_ + 1e-3f, sizeZ_);
  // Starting at 0 ignores what lies behind the ray's origin; the cap keeps an infinite range
  // finite.
  double tEnter = 0.0, tExit = std::min<double>(maxDistance, 1e30);
  for (int a = 0; a < 3; ++a) {
    // A ray parallel to this pair of faces either misses the box outright or is not limited by
    // them.
    if (std::abs(d[a]) < 1e-12f) {
      if (o[a] < lo[a] || o[a] > hi[a]) return false;
      continue;
    }
    double t0 = (lo[a] - o[a]) / static_cast<double>(d[a]);
    double t1 = (hi[a] - o[a]) / static_cast<double>(d[a]);
    if (t0 > t1) std::swap(t0, t1);
    tEnter = std::max(tEnter, t0);
    tExit = std::min(tExit, t1);
    if (tEnter > tExit) return false;
  }

  const double cellX = static_cast<double>(sizeX_) / (resX_ - 1);
  const double cellZ = static_cast<double>(sizeZ_) / (resZ_ - 1);
  const double ox = static_cast<double>(o.x) - origin.x, oz = static_cast<double>(o.z) - origin.z;
  const double oy = static_cast<double>(o.y) - origin.y;
  const double dx = d.x, dy = d.y, dz = d.z;

  // Along a straight line the bilinear patch of one cell is a quadratic in t.
  auto solveCell = [&](int i, int j, double ta, double tb, double& hit) {
    const double h00 = At(i, j), h10 = At(i + 1, j), h01 = At(i, j + 1), h11 = At(i + 1, j + 1);
    const double k = h00 - h10 - h01 + h11, ex = h10 - h00, ez = h01 - h00;
    const double u0 = ox / cellX - i, du = dx / cellX;
    const double v0 = oz / cellZ - j, dv = dz / cellZ;
    // Ray height minus surface height is A*t*t + B*t + C, found by putting u = u0 + du*t and v =
    // v0 + dv*t into the bilinear formula. A root is where the ray meets the patch.
    const double C = oy - h00 - ex * u0 - ez * v0 - k * u0 * v0;
    const double B = dy - ex * du - ez * dv - k * (u0 * dv + v0 * du);
    const double A = -k * du * dv;
    double roots[2];
    int n = 0;
    // An untwisted cell, or a ray that moves along one grid axis only, leaves a linear equation.
    // If B vanishes too, the clearance is constant and there is no crossing.
    if (std::abs(A) < 1e-12) {
      if (std::abs(B) > 1e-12) roots[n++] = -C / B;
    } else {
      const double disc = B * B - 4.0 * A * C;
      if (disc >= 0.0) {
        const double s = std::sqrt(disc);
        roots[n++] = (-B - s) / (2.0 * A);
        roots[n++] = (-B + s) / (2.0 * A);
        if (roots[0] > roots[1]) std::swap(roots[0], roots[1]);
      }
    }
    // The tolerance keeps a hit on a cell border from slipping between two neighbours through
    // rounding, and grows with distance. Roots are tried nearest first; 2*A*t + B is the rate at
    // which the clearance changes, negative while the ray sinks.
    const double eps = 1e-7 * std::max(1.0, tb);
    for (int r = 0; r < n; ++r) {
      const double t = roots[r];
      // Only a descent into the surface counts: the terrain is solid from above.
      if (t >= ta - eps && t <= tb + eps && 2.0 * A * t + B <= 1e-9) {
        hit = std::max(t, 0.0);
        return true;
      }
    }
    return false;
  };

  auto cellIndex = [](double local, double cell, int count) {
    // The clamp absorbs an entry point on the far edge or rounded slightly outside the grid.
    return std::clamp(static_cast<int>(std::floor(local / cell)), 0, count - 2);
  };
  const double x0 = ox + dx * tEnter, z0 = oz + dz * tEnter;
  int i = cellIndex(x0, cellX, resX_);
  int j = cellIndex(z0, cellZ, resZ_);
  const int stepI = dx > 0 ? 1 : -1, stepJ = dz > 0 ? 1 : -1;
  constexpr double kNever = std::numeric_limits<double>::infinity();
  // Ray distance to the next grid line on each axis: the upper line when moving forward, the lower
  // when moving back. With 25-unit cells, ox = 30 and dx = 0.5, i is 1, the next line is at 50 and
  // t is 40; later lines follow every 50.
  double tNextX = std::abs(dx) < 1e-12 ? kNever : (((dx > 0 ? i + 1 : i) * cellX) - ox) / dx;
  double tNextZ = std::abs(dz) < 1e-12 ? kNever : (((dz > 0 ? j + 1 : j) * cellZ) - oz) / dz;
  const double tDeltaX = std::abs(dx) < 1e-12 ? kNever : cellX / std::abs(dx);
  const double tDeltaZ = std::abs(dz) < 1e-12 ? kNever : cellZ / std::abs(dz);
  double t = tEnter;
  double hit = 0.0;
  // A straight crossing visits fewer than resX_ + resZ_ cells, so the bound only stops a walk that
  // rounding has stalled.
  for (int guard = 0; guard < 4 * (resX_ + resZ_) + 8; ++guard) {
    const double tEnd = std::min({tNextX, tNextZ, tExit});
    if (solveCell(i, j, t, tEnd, hit)) {
      distance = static_cast<float>(hit);
      const glm::vec3 p = o + d * distance;
      const glm::vec2 g = GradientInCell(CellAt(p.x - origin.x, p.z - origin.z));
      normal = glm::normalize(glm::vec3(-g.x, 1.0f, -g.y));
      return true;
    }
    // Tested after solving, so the last, partly crossed cell is still searched.
    if (tEnd >= tExit) break;
    t = tEnd;
    // On a tie z steps first; the next pass covers a zero-length stretch and then steps x.
    if (tNextX < tNextZ) {
      i += stepI;
      tNextX += tDeltaX;
      if (i < 0 || i > resX_ - 2) break;
    } else {
      j += stepJ;
      tNextZ += tDeltaZ;
      if (j < 0 || j > resZ_ - 2) break;
    }
  }
  return false;
}

void Terrain::Awake() {
  if (!GetComponent<TerrainCollider>()) gameObject().AddComponent<TerrainCollider>();
}

void Terrain::OnEnable() { PhysicsWorld::Get().AddTerrain(*this); }

void Terrain::OnDisable() {
  if (PhysicsWorld* world = PhysicsWorld::Find()) world->RemoveTerrain(*this);
}

void Terrain::OnDestroy() { Changed(); }

void Terrain::Changed() {
  if (PhysicsWorld* world = PhysicsWorld::Find()) world->MarkDirty();
}

}  // namespace wildkin
