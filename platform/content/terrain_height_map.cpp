/*
 * Turns a grey PNG into the heights of a Terrain. Awake finds or adds the Terrain on the same
 * object and hands it to LoadInto, which checks the name and sizes, reads and decodes the file,
 * and scales the samples through Heights. The checks here all come before SetSize, so a picture
 * they refuse leaves the terrain unchanged.
 */
#include "platform/content/terrain_height_map.h"

#include <cmath>
#include <span>

#include "platform/content/component_registry.h"
#include "platform/content/content_root.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/io/file_io.h"
#include "platform/net/png.h"
#include "platform/physics/terrain.h"

namespace wildkin {
namespace {

// A plain file name: no folders, so the field can only name a picture of textures/.
bool PlainName(const std::string& name) {
  return !name.empty() && name.find_first_of("/\\") == std::string::npos && name != "." && name != "..";
}

// A compressed picture of kMaxSamples squared 16-bit samples is well below this.
constexpr size_t kMaxFileBytes = size_t{32} << 20;

}  // namespace

std::vector<float> TerrainHeightMap::Heights(const GreyImage16& image) const {
  std::vector<float> heights(image.samples.size());
  // With heightScale 40, a sample of 32768 becomes about 20 world units.
  const float scale = heightScale / 65535.0f;
  for (size_t i = 0; i < heights.size(); ++i) heights[i] = static_cast<float>(image.samples[i]) * scale;
  return heights;
}

bool TerrainHeightMap::LoadInto(Terrain& terrain) const {
  auto fail = [&](const std::string& reason) {
    Log::Errorf("terrain: '{}': height map '{}': {}", name(), heightMap, reason);
    return false;
  };
  if (!PlainName(heightMap)) return fail("not a picture name of textures/");
  // Written as !(x > 0) so that NaN fails too, which x <= 0 would let through. heightScale only
  // has to be finite: zero and negative values pass.
  if (!(sizeX > 0.0f) || !(sizeZ > 0.0f) || !std::isfinite(sizeX) || !std::isfinite(sizeZ) ||
      !std::isfinite(heightScale)) {
    return fail(fmt::format("size {} x {} with height scale {} is not usable", sizeX, sizeZ, heightScale));
  }
  const auto path = ContentRoot::Resolve("textures/" + heightMap + ".png");
  const auto bytes = FileIO::Read(path, kMaxFileBytes);
  if (!bytes) return fail("no picture " + path.string());
  PngLimits limits;
  limits.maxWidth = kMaxSamples;
  limits.maxHeight = kMaxSamples;
  const auto* data = reinterpret_cast<const uint8_t*>(bytes->data());
  PngGreyResult decoded = Png::TryDecodeGrey16(std::span<const uint8_t>(data, bytes->size()), limits, heightMap);
  if (!decoded.image) return fail(decoded.error);
  if (decoded.image->width < 2 || decoded.image->height < 2) {
    return fail(fmt::format("{}x{} samples, at least 2x2 needed", decoded.image->width, decoded.image->height));
  }
  terrain.SetSize(sizeX, sizeZ);
  return terrain.SetHeights(decoded.image->width, decoded.image->height, Heights(*decoded.image));
}

void TerrainHeightMap::Awake() {
  Terrain* terrain = GetComponent<Terrain>();
  if (!terrain) terrain = gameObject().AddComponent<Terrain>();
  // The result can be dropped because a failed check has already logged its reason; a Terrain
  // added just above stays on the object.
  LoadInto(*terrain);
}

WILDKIN_REGISTER_COMPONENT(TerrainHeightMap);

}  // namespace wildkin
