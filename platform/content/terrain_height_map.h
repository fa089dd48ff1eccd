#pragma once
// The content form of a Terrain: a 16-bit grey PNG under textures/ whose
// samples become the terrain's heights. Pixel (i, j) is the sample i along +x
// and j along +z from the terrain's corner (the object's position), so the
// picture's top row lies at the corner's z. A sample of value v stands
// v / 65535 * heightScale above the corner. On wake-up the picture is loaded
// into the Terrain of the same object (one is added when missing); a missing
// or bad picture logs one line and leaves the terrain as it was.

#include <string>

#include "platform/engine/component.h"

namespace wildkin {

struct GreyImage16;
class Terrain;

class TerrainHeightMap : public Component {
 public:
  // Largest picture accepted, per side (2049 samples: 8 MB of heights).
  static constexpr int kMaxSamples = 2049;

  std::string heightMap;       // textures/NAME.png, 16-bit grey
  float sizeX = 400.0f;        // world units the picture spans along x
  float sizeZ = 400.0f;        // and along z
  float heightScale = 40.0f;   // world height of the sample value 65535

  // Reads the picture into `terrain`; false after one log line.
  bool LoadInto(Terrain& terrain) const;
  // Heights of a decoded picture, in world units, row-major as Terrain takes them.
  std::vector<float> Heights(const GreyImage16& image) const;

  void Awake() override;

  template <class V>
  void Reflect(V& v) {
    v("heightMap", heightMap);
    v("sizeX", sizeX);
    v("sizeZ", sizeZ);
    v("heightScale", heightScale);
  }
};

}  // namespace wildkin
