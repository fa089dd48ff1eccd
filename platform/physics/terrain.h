#pragma once
// A height field laid over the ground: resolutionX x resolutionZ samples spread
// over sizeX x sizeZ world units from the object's position (its corner), with
// heights in world units above that position. Its TerrainCollider (added on
// wake-up when the object has none) makes it solid for rays, controllers and
// bodies. Rotation and scale of the object are not applied.

#include <glm/glm.hpp>

#include <functional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/physics/bounds.h"

namespace wildkin {

class Terrain : public Component {
 public:
  // The first enabled terrain on an active object; null when there is none.
  static Terrain* activeTerrain();

  // Row-major heights, resolutionZ rows of resolutionX; at least 2 x 2 samples.
  // Bad data is logged and leaves the terrain as it was.
  bool SetHeights(int resolutionX, int resolutionZ, std::vector<float> heights);
  // Fills the samples from heightAt(x, z), x and z in world units from the corner.
  bool SetHeightsFrom(int resolutionX, int resolutionZ, const std::function<float(float x, float z)>& heightAt);
  void SetSize(float sizeX, float sizeZ);

  int resolutionX() const { return resX_; }
  int resolutionZ() const { return resZ_; }
  float sizeX() const { return sizeX_; }
  float sizeZ() const { return sizeZ_; }
  float GetHeight(int x, int z) const;  // one sample, clamped to the grid

  // Height of the surface under a world position, relative to the terrain's
  // own y (add transform().position().y for a world height); positions off the
  // terrain read its nearest edge.
  float SampleHeight(const glm::vec3& worldPosition) const;
  glm::vec3 SampleNormal(const glm::vec3& worldPosition) const;
  // Slope under a world position in degrees (0 is flat).
  float SampleSteepness(const glm::vec3& worldPosition) const;

  // World height and normal of the surface at (x, z); false off the terrain.
  bool SurfaceAt(float worldX, float worldZ, float& worldHeight, glm::vec3* normal = nullptr) const;
  // Where a ray (unit direction) first comes down onto the surface from above.
  bool RaycastSurface(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, float& distance,
                      glm::vec3& normal) const;
  Bounds worldBounds() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct Cell {
    int i, j;     // lower sample indices
    float u, v;   // 0..1 inside the cell
  };
  // The four samples around a cell, read once for its height and its slope.
  struct Corners {
    float h00, h10, h01, h11;
  };
  Cell CellAt(float localX, float localZ) const;
  Corners CornersOf(const Cell& c) const {
    return {At(c.i, c.j), At(c.i + 1, c.j), At(c.i, c.j + 1), At(c.i + 1, c.j + 1)};
  }
  static float HeightIn(const Cell& c, const Corners& h) {
    return (h.h00 * (1.0f - c.u) + h.h10 * c.u) * (1.0f - c.v) + (h.h01 * (1.0f - c.u) + h.h11 * c.u) * c.v;
  }
  glm::vec2 GradientIn(const Cell& c, const Corners& h) const;  // dH/dx, dH/dz
  float HeightInCell(const Cell& c) const { return HeightIn(c, CornersOf(c)); }
  glm::vec2 GradientInCell(const Cell& c) const { return GradientIn(c, CornersOf(c)); }
  float At(int i, int j) const { return heights_[static_cast<size_t>(j) * static_cast<size_t>(resX_) + static_cast<size_t>(i)]; }
  void Changed();

  int resX_ = 2;
  int resZ_ = 2;
  float sizeX_ = 100.0f;
  float sizeZ_ = 100.0f;
  std::vector<float> heights_ = std::vector<float>(4, 0.0f);
  float minHeight_ = 0.0f;
  float maxHeight_ = 0.0f;
};

}  // namespace wildkin
