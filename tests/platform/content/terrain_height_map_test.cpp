// A terrain read from a 16-bit grey height map under textures/: the samples
// land where the picture puts them, and a picture that cannot be used is one
// log line that names the terrain and the picture.

#include "platform/content/terrain_height_map.h"

#include <gtest/gtest.h>
#include <spng.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/content/content_root.h"
#include "platform/engine/engine_all.h"
#include "platform/engine/log.h"
#include "platform/physics/physics.h"
#include "platform/physics/terrain.h"

namespace wildkin {
namespace {

namespace fs = std::filesystem;

// A PNG of `width` x `height` grey samples at `bitDepth` (8 or 16), rows top first.
std::string GreyPng(int width, int height, int bitDepth, const std::vector<uint16_t>& samples) {
  spng_ctx* ctx = spng_ctx_new(SPNG_CTX_ENCODER);
  spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1);
  spng_ihdr ihdr{};
  ihdr.width = static_cast<uint32_t>(width);
  ihdr.height = static_cast<uint32_t>(height);
  ihdr.bit_depth = static_cast<uint8_t>(bitDepth);
  ihdr.color_type = SPNG_COLOR_TYPE_GRAYSCALE;
  EXPECT_EQ(spng_set_ihdr(ctx, &ihdr), 0);
  // SPNG_FMT_PNG takes 16-bit samples in host order and writes them big-endian.
  std::vector<uint8_t> raw;
  for (uint16_t s : samples) {
    if (bitDepth == 16) {
      uint8_t bytes[2];
      std::memcpy(bytes, &s, 2);
      raw.insert(raw.end(), bytes, bytes + 2);
    } else {
      raw.push_back(static_cast<uint8_t>(s));
    }
  }
  EXPECT_EQ(spng_encode_image(ctx, raw.data(), raw.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE), 0);
  size_t length = 0;
  int err = 0;
  void* buffer = spng_get_png_buffer(ctx, &length, &err);
  std::string out(static_cast<char*>(buffer), length);
  std::free(buffer);
  spng_ctx_free(ctx);
  return out;
}

class TerrainHeightMapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() /
           ("wildkin_heightmap_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root);
    fs::create_directories(root / "textures");
    ContentRoot::Set(root);
  }
  void TearDown() override {
    ContentRoot::Reset();
    fs::remove_all(root);
  }
  void WritePicture(const std::string& name, const std::string& bytes) {
    std::ofstream(root / "textures" / (name + ".png"), std::ios::binary) << bytes;
  }
  // An inactive object at (10, 2, 20) with a Terrain and the height map, woken
  // by activating it so the fields are set first, as a scene load does.
  Terrain* Wake(const std::string& picture, float heightScale = 65.535f) {
    GameObject* go = engine.CreateObject("Ground", nullptr);
    go->SetActive(false);
    go->transform().SetPosition({10, 2, 20});
    auto* map = go->AddComponent<TerrainHeightMap>();
    map->heightMap = picture;
    map->sizeX = 30.0f;
    map->sizeZ = 10.0f;
    map->heightScale = heightScale;
    go->SetActive(true);
    return go->GetComponent<Terrain>();
  }
  Engine engine;
  fs::path root;
};

TEST_F(TerrainHeightMapTest, SamplesBecomeHeightsWithTheTopRowAtTheCorner) {
  // 4 x 2 samples over 30 x 10 units: x every 10 units, z at 0 and 10.
  WritePicture("hills", GreyPng(4, 2, 16, {0, 1000, 2000, 65535, 500, 1500, 2500, 3000}));
  Terrain* t = Wake("hills");  // 65535 -> 65.535 units: one unit per 1000
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->resolutionX(), 4);
  EXPECT_EQ(t->resolutionZ(), 2);
  EXPECT_FLOAT_EQ(t->sizeX(), 30.0f);
  EXPECT_FLOAT_EQ(t->sizeZ(), 10.0f);
  struct Case {
    float x, z, height;  // world x, z; height above the corner
  };
  const Case cases[] = {
      {10, 20, 0.0f},      // the corner: first sample of the top row
      {40, 20, 65.535f},   // last sample of the top row: full scale
      {10, 30, 0.5f},      // first sample of the second row (z + 10)
      {25, 25, 1.75f},     // middle of the centre cell: mean of 1, 2, 1.5, 2.5
      {20.001f, 20, 1.0f}, // 16 bits survive: 1000 -> 1.0, not 8-bit steps
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.z);
    EXPECT_NEAR(t->SampleHeight({c.x, 0, c.z}), c.height, 1e-3f);
  }
  float world = 0.0f;
  ASSERT_TRUE(t->SurfaceAt(10, 30, world));
  EXPECT_NEAR(world, 2.5f, 1e-4f) << "world height adds the object's y";
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({25, 100, 25}, {0, -1, 0}, hit)) << "the terrain is solid";
  EXPECT_NEAR(hit.point.y, 2.0f + 1.75f, 1e-3f);
}

TEST_F(TerrainHeightMapTest, EightBitGreyIsWidenedToTheFullScale) {
  WritePicture("flat", GreyPng(2, 2, 8, {0, 255, 51, 102}));
  Terrain* t = Wake("flat", 10.0f);
  EXPECT_NEAR(t->GetHeight(1, 0), 10.0f, 1e-4f);
  EXPECT_NEAR(t->GetHeight(0, 1), 2.0f, 1e-4f);
}

TEST_F(TerrainHeightMapTest, AnUnusablePictureIsOneLineAndLeavesTheTerrainFlat) {
  WritePicture("garbage", "this is not a picture");
  WritePicture("line", GreyPng(1, 5, 16, {1, 2, 3, 4, 5}));
  WritePicture("huge", GreyPng(TerrainHeightMap::kMaxSamples + 1, 2, 8,
                               std::vector<uint16_t>(2 * (TerrainHeightMap::kMaxSamples + 1), 7)));
  struct Case {
    const char* picture;
    const char* reason;
  };
  const Case cases[] = {
      {"missing", "no picture"},
      {"garbage", "not a PNG file"},
      {"line", "1x5 samples, at least 2x2 needed"},
      {"huge", "image too large"},
      {"../scenes/GamePlay", "not a picture name"},
      {"", "not a picture name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture);
    ScopedLogCapture log;
    Terrain* t = Wake(c.picture);
    ASSERT_NE(t, nullptr);
    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("terrain: 'Ground': height map '" + std::string(c.picture) + "'"), std::string::npos)
        << lines[0];
    EXPECT_NE(lines[0].find(c.reason), std::string::npos) << lines[0];
    EXPECT_EQ(t->resolutionX(), 2) << "the terrain keeps its flat default";
    EXPECT_EQ(t->SampleHeight({15, 0, 25}), 0.0f);
  }
}

}  // namespace
}  // namespace wildkin
