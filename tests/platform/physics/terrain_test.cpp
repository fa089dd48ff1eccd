/*
 * Checks terrain height sampling, slope, the refusal of bad height data, the choice of the active
 * terrain and the collider a terrain brings along. Most tests start from MakeGrid, whose object
 * stands at y = 7, so heights relative to the terrain and heights in the world differ by 7 and
 * cannot be mistaken for each other.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/platform/physics/physics_test_support.h"

namespace wildkin {
namespace {

class TerrainTest : public ::testing::Test {
 protected:
  // 3 x 3 samples over 10 x 10 units, corner at (100, 7, 200):
  //   z=0: 0 1 2 / z=5: 3 4 5 / z=10: 6 7 8 ... scaled by 2 at the last row.
  Terrain* MakeGrid() {
    GameObject* go = test::Place("Ground", {100, 7, 200});
    Terrain* t = go->AddComponent<Terrain>();
    t->SetSize(10.0f, 10.0f);
    // Samples run along x first and lie 10 / 2 = 5 units apart, so world (105, 205) is index 1 * 3
    // + 1 and holds 4.
    EXPECT_TRUE(t->SetHeights(3, 3, {0, 1, 2, 3, 4, 5, 12, 14, 16}));
    return t;
  }
  Engine engine;
};

TEST_F(TerrainTest, SampleHeightInterpolatesBetweenSamplesRelativeToTheTerrain) {
  Terrain* t = MakeGrid();
  struct Case {
    glm::vec3 at;
    float height;
  };
  const Case cases[] = {
      {{100, 0, 200}, 0.0f},       // a sample
      {{105, 99, 205}, 4.0f},      // a sample; the query's y plays no part
      {{102.5f, 0, 200}, 0.5f},    // along a row
      {{107.5f, 0, 202.5f}, 3.0f}, // centre of a cell: mean of 1, 2, 4, 5
      {{107.5f, 0, 207.5f}, 9.75f},// mean of 4, 5, 14, 16
      {{90, 0, 190}, 0.0f},        // off the terrain: nearest edge
      {{120, 0, 205}, 5.0f},
  };
  // Points outside are clamped on each axis: (120, 205) becomes (110, 205), the sample 5.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.at.x << ", " << c.at.z);
    EXPECT_NEAR(t->SampleHeight(c.at), c.height, 1e-5f);
  }
  float world = 0.0f;
  ASSERT_TRUE(t->SurfaceAt(107.5f, 202.5f, world));
  EXPECT_NEAR(world, 10.0f, 1e-5f) << "world height adds the terrain's y";
  // Where SampleHeight falls back to the nearest edge, SurfaceAt reports failure: x = 90 lies
  // before the corner at 100.
  EXPECT_FALSE(t->SurfaceAt(90.0f, 202.5f, world));
  EXPECT_EQ(t->GetHeight(2, 2), 16.0f);
}

TEST_F(TerrainTest, NormalAndSteepnessFollowTheSlope) {
  Terrain* ramp = test::MakeTerrain({0, 0, 0}, 20.0f, 5, [](float, float z) { return z; });
  // Height equal to z rises one unit per unit, a slope of 45 degrees whose normal leans back
  // towards -z.
  const glm::vec3 n = ramp->SampleNormal({10, 0, 10});
  EXPECT_NEAR(glm::distance(n, glm::normalize(glm::vec3(0, 1, -1))), 0.0f, 1e-5f);
  EXPECT_NEAR(ramp->SampleSteepness({3, 0, 4}), 45.0f, 1e-3f);
}

TEST_F(TerrainTest, BadHeightDataIsLoggedAndLeavesTheTerrainAsItWas) {
  Terrain* t = MakeGrid();
  ScopedLogCapture log;
  // The three refusals are too few values for the grid, a grid one sample wide, and a value that
  // is not a number. Each logs one line.
  EXPECT_FALSE(t->SetHeights(3, 3, {1, 2, 3}));
  EXPECT_FALSE(t->SetHeights(1, 4, {1, 2, 3, 4}));
  EXPECT_FALSE(t->SetHeights(2, 2, {0, 1, std::nanf(""), 3}));
  EXPECT_EQ(log.Count("physics: terrain 'Ground'"), 3u);
  EXPECT_NEAR(t->SampleHeight({107.5f, 0, 202.5f}), 3.0f, 1e-5f);
  EXPECT_EQ(t->resolutionX(), 3);
}

TEST_F(TerrainTest, ActiveTerrainIsTheFirstEnabledOne) {
  EXPECT_EQ(Terrain::activeTerrain(), nullptr);
  Terrain* first = MakeGrid();
  Terrain* second = test::MakeTerrain({0, 0, 0}, 10.0f, 2, [](float, float) { return 0.0f; });
  EXPECT_EQ(Terrain::activeTerrain(), first);
  first->SetEnabled(false);
  EXPECT_EQ(Terrain::activeTerrain(), second);
  second->gameObject().SetActive(false);
  EXPECT_EQ(Terrain::activeTerrain(), nullptr);
}

TEST_F(TerrainTest, BringsItsOwnColliderOnce) {
  Terrain* t = MakeGrid();
  EXPECT_EQ(t->gameObject().GetComponents<TerrainCollider>().size(), 1u);
  EXPECT_EQ(t->GetComponent<TerrainCollider>()->terrain(), t);
}

TEST_F(TerrainTest, HeightChangesReachRaysAtOnce) {
  Terrain* t = MakeGrid();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(glm::vec3(105, 100, 205), glm::vec3(0, -1, 0), hit));
  EXPECT_NEAR(hit.point.y, 11.0f, 1e-4f);
  // No step runs between the new heights and the second ray. The hit moves from 4 + 7 = 11 to 50 +
  // 7 = 57.
  ASSERT_TRUE(t->SetHeights(2, 2, {50, 50, 50, 50}));
  ASSERT_TRUE(Physics::Raycast(glm::vec3(105, 100, 205), glm::vec3(0, -1, 0), hit));
  EXPECT_NEAR(hit.point.y, 57.0f, 1e-4f);
}

}  // namespace
}  // namespace wildkin
