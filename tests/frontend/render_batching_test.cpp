// The pieces that make the world pass cheap on a software renderer: indexed
// models that draw the same triangles, frustum tests, the ground regrouped
// into chunks, and the benchmark's promise that every enemy is on screen.

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <map>

#include "frontend/bench_scene.h"
#include "frontend/frustum.h"
#include "frontend/gpu_mesh.h"
#include "frontend/mesh_index.h"
#include "frontend/shader_program.h"
#include "frontend/terrain_mesh.h"
#include "frontend_fixture.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/transform.h"
#include "platform/kit/status_c.h"
#include "platform/ui/mesh_renderer.h"

namespace wildkin::test {
namespace {

// Bit for bit: -0 and +0 differ, as the vertex buffer would.
bool SameBytes(const MeshVertex& a, const MeshVertex& b) {
  const auto same = [](float x, float y) { return std::bit_cast<std::uint32_t>(x) == std::bit_cast<std::uint32_t>(y); };
  for (int i = 0; i < 3; ++i)
    if (!same(a.position[i], b.position[i]) || !same(a.normal[i], b.normal[i])) return false;
  for (int i = 0; i < 4; ++i)
    if (!same(a.color[i], b.color[i])) return false;
  return same(a.joint, b.joint);
}

// Indexed drawing must give back exactly the triangles of the list, in its
// order, while round shapes share their vertices and flat faces keep theirs.
TEST(MeshIndex, IndicesGiveBackTheTriangleList) {
  struct Case {
    ShapeKind kind;
    bool smooth;  // smooth-shaded: neighbouring triangles share vertices
  };
  const Case cases[] = {{ShapeKind::Sphere, true}, {ShapeKind::Capsule, true}, {ShapeKind::Box, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    std::vector<MeshVertex> list;
    AppendShape(c.kind, glm::vec3(0.6f, 1.4f, 0.5f), glm::translate(glm::mat4(1.0f), glm::vec3(0.1f, 0.7f, 0)),
                glm::vec4(0.5f, 0.4f, 0.3f, 1.0f), list);
    // Two colours: the same place in another colour is another vertex.
    AppendShape(c.kind, glm::vec3(0.6f, 1.4f, 0.5f), glm::translate(glm::mat4(1.0f), glm::vec3(0.1f, 0.7f, 0)),
                glm::vec4(0.9f, 0.9f, 0.9f, 0.0f), list);
    const IndexedMesh mesh = IndexTriangles(list);
    ASSERT_EQ(mesh.indices.size(), list.size());
    for (size_t i = 0; i < list.size(); ++i) {
      ASSERT_LT(mesh.indices[i], mesh.vertices.size());
      ASSERT_TRUE(SameBytes(mesh.vertices[mesh.indices[i]], list[i])) << "index " << i;
    }
    if (c.smooth) {
      EXPECT_LT(mesh.vertices.size() * 2, list.size()) << "a smooth shape shares its vertices";
    } else {
      // Two colours of six faces: a corner is one vertex per face, never shared across faces.
      EXPECT_GE(mesh.vertices.size(), 2u * 6u * 4u);
      EXPECT_LT(mesh.vertices.size(), list.size());
    }
  }
}

TEST(Frustum, SpheresInsideTouchingAndOutside) {
  const glm::mat4 view = glm::lookAt(glm::vec3(0, 0, 0), glm::vec3(0, 0, -1), glm::vec3(0, 1, 0));
  const Frustum perspective(glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 100.0f) * view);
  const Frustum box(glm::ortho(-10.0f, 10.0f, -10.0f, 10.0f, 1.0f, 50.0f) * view);
  struct Case {
    const Frustum* frustum;
    glm::vec3 centre;
    float radius;
    bool touches;
  };
  const Case cases[] = {
      {&perspective, {0, 0, -10}, 1, true},      // ahead
      {&perspective, {0, 0, 10}, 1, false},      // behind the eye
      {&perspective, {40, 0, -10}, 1, false},    // far to the right of the view
      {&perspective, {40, 0, -10}, 40, true},    // big enough to reach into it
      {&perspective, {0, 0, -102}, 1, false},    // beyond the far plane
      {&perspective, {0, 0, -100.5f}, 1, true},  // across the far plane
      {&box, {9, -9, -20}, 0.5f, true},          // inside a corner of the box
      {&box, {12, 0, -20}, 1.5f, false},         // beside it
      {&box, {12, 0, -20}, 2.5f, true},          // across its side
      {&box, {0, 0, -0.2f}, 0.5f, false},        // before its near plane
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.centre.x << " " << c.centre.y << " " << c.centre.z << " r " << c.radius);
    EXPECT_EQ(c.frustum->Touches(c.centre, c.radius), c.touches);
  }
}

// The ground's chunks hold every triangle once, with its corners in place
// and its own normal and colour on its last vertex (what the flat-shaded
// ground reads), in index ranges that tile the buffer; tiles cover their
// chunk; bounding spheres hold their vertices; corners are shared.
TEST(TerrainMesh, ChunksRegroupEveryTriangleOnce) {
  const int cols = 12, rows = 8;  // 11 x 7 cells: chunks of 4 leave ragged edges
  std::vector<float> heights;
  for (int z = 0; z < rows; ++z)
    for (int x = 0; x < cols; ++x) heights.push_back(std::sin(x * 0.7f) * std::cos(z * 0.4f) * 2.0f);
  std::vector<MeshVertex> cells;
  int triangle = 0;
  AppendHeightField(
      cols, rows, heights, 22.0f, 14.0f, glm::mat4(1.0f),
      [&](float, float, const glm::vec3&) { return glm::vec4(static_cast<float>(triangle++), 0, 0, 0); }, cells);
  // The colour's red holds the triangle's number; its normal is its slope's.
  std::vector<TerrainMesh::Chunk> chunks;
  const IndexedMesh mesh = TerrainMesh::Regroup(cells, cols, rows, 4, 1, chunks);
  ASSERT_EQ(mesh.indices.size(), cells.size());
  EXPECT_LT(mesh.vertices.size() * 2, cells.size()) << "corners are shared";
  EXPECT_EQ(chunks.size(), 3u * 2u);
  size_t next = 0;
  std::map<int, int> seen;
  auto distinct = [&](size_t first, size_t count) {
    std::vector<uint32_t> used(mesh.indices.begin() + static_cast<long>(first),
                               mesh.indices.begin() + static_cast<long>(first + count));
    std::sort(used.begin(), used.end());
    return static_cast<size_t>(std::unique(used.begin(), used.end()) - used.begin());
  };
  for (const TerrainMesh::Chunk& chunk : chunks) {
    EXPECT_EQ(chunk.first, next);
    next = chunk.first + chunk.count;
    EXPECT_EQ(chunk.vertices, distinct(chunk.first, chunk.count));
    size_t tileNext = chunk.first;
    for (const TerrainMesh::Block& q : chunk.tiles) {
      EXPECT_EQ(q.first, tileNext);
      tileNext = q.first + q.count;
      ASSERT_EQ(q.count % 3, 0u);
      EXPECT_EQ(q.vertices, distinct(q.first, q.count));
      for (size_t i = q.first; i < q.first + q.count; i += 3) {
        const MeshVertex& last = mesh.vertices[mesh.indices[i + 2]];
        const int id = static_cast<int>(last.color.x);
        ASSERT_GE(id, 0);
        ASSERT_LT(id, triangle);
        ++seen[id];
        const MeshVertex* original = &cells[static_cast<size_t>(id) * 3];
        EXPECT_TRUE(SameBytes(last, original[0])) << "triangle " << id << " ends at its first corner, as it was";
        // The same corners, turned: (a, b, c) -> (b, c, a) keeps the winding.
        for (int k = 0; k < 3; ++k) {
          const glm::vec3& p = mesh.vertices[mesh.indices[i + static_cast<size_t>(k)]].position;
          EXPECT_EQ(p, original[(k + 1) % 3].position) << "triangle " << id << " corner " << k;
          EXPECT_LE(glm::distance(p, q.centre), q.radius + 1e-4f);
          EXPECT_LE(glm::distance(p, chunk.centre), chunk.radius + 1e-4f);
        }
      }
    }
    EXPECT_EQ(tileNext, next);
  }
  EXPECT_EQ(next, mesh.indices.size());
  ASSERT_EQ(seen.size(), static_cast<size_t>((cols - 1) * (rows - 1) * 2));
  for (const auto& [id, n] : seen) EXPECT_EQ(n, 1) << "triangle " << id;
}

// Ranges drawn in one call (the ground's batches) are the ranges drawn one
// by one: the same pixels, nothing of the ranges left out or between them.
TEST_F(FrontEndTest, RangesInOneCallDrawWhatTheyDrawOneByOne) {
  constexpr int kSize = 64;
  // Four side-by-side quads in clip space, each its own colour.
  IndexedMesh quads;
  for (int q = 0; q < 4; ++q) {
    const float x0 = -1.0f + 0.5f * static_cast<float>(q), x1 = x0 + 0.5f;
    const glm::vec4 colour(0.2f * static_cast<float>(q + 1), 1.0f - 0.2f * static_cast<float>(q), 0.5f, 1.0f);
    const uint32_t base = static_cast<uint32_t>(quads.vertices.size());
    for (const glm::vec2 p : {glm::vec2(x0, -1), glm::vec2(x1, -1), glm::vec2(x1, 1), glm::vec2(x0, 1)}) {
      MeshVertex v;
      v.position = glm::vec3(p, 0.0f);
      v.color = colour;
      quads.vertices.push_back(v);
    }
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) quads.indices.push_back(base + i);
  }
  GpuMesh mesh;
  mesh.Upload(quads);
  ShaderProgram flat;
  ASSERT_TRUE(flat.Build("flat colour", R"(
in vec3 aPosition;
in vec4 aColor;
out vec4 vColor;
void main() { vColor = aColor; gl_Position = vec4(aPosition, 1.0); }
)",
                         R"(
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)"));
  // The first quad, the third with half of the fourth, and the fourth's other half: not contiguous.
  const std::vector<GpuMesh::Range> ranges = {{0, 6}, {12, 9}, {21, 3}};
  auto draw = [&](bool oneCall) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, kSize, kSize);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    flat.Use();
    if (oneCall) {
      mesh.DrawRanges(ranges);
    } else {
      for (const GpuMesh::Range& r : ranges) mesh.Draw(r.first, r.count);
    }
    std::vector<uint8_t> pixels(static_cast<size_t>(kSize * kSize * 4));
    glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
  };
  const std::vector<uint8_t> together = draw(true), apart = draw(false);
  EXPECT_TRUE(together == apart);
  // Column by column: quads 0, 2 and 3 drawn, quad 1 left out.
  auto red = [&](int x) { return together[static_cast<size_t>(kSize / 2 * kSize + x) * 4]; };
  EXPECT_EQ(red(kSize / 8), 51);
  EXPECT_EQ(red(3 * kSize / 8), 0) << "the second quad is in no range";
  EXPECT_EQ(red(5 * kSize / 8), 153);
  EXPECT_EQ(red(7 * kSize / 8), 204);
}

// The frame benchmark promises its enemies on screen: all of them pass the
// view's culling and are drawn, and a shadow map is drawn for those near.
TEST_F(FrontEndTest, BenchSceneShowsEveryEnemy) {
  RegisterBenchScene(200);
  ASSERT_TRUE(SceneManager::LoadSceneNow(kBenchSceneName));
  Frames(2);
  const WorldRenderStats& stats = front_.world().stats();
  EXPECT_EQ(stats.creatures, 203) << "200 enemies, the player and two companions";
  EXPECT_GT(stats.shadowCasters, 3);
  EXPECT_LT(stats.shadowCasters, 203) << "casters outside the sun's box are left out";
}

// Far creatures stop casting (a few dozen pixels tall, their shadow a
// smudge), scenery as far keeps its shadow, near creatures keep theirs.
TEST_F(FrontEndTest, FarCreaturesCastNoShadowButSceneryDoes) {
  struct Case {
    const char* name;
    const char* mesh;
    bool creature;   // has statistics
    float ahead;     // metres in front of the player
    bool casts;
  };
  const Case cases[] = {
      {"near deer", "deer", true, 10.0f, true},
      {"far deer", "deer", true, 36.0f, false},
      {"far pine", "pine", false, 36.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string scene = std::string("Shadows ") + c.name;
    SceneManager::RegisterScene(scene, [c] {
      Engine& engine = Engine::Current();
      GameObject* player = engine.CreateObject("Wolf", nullptr);
      player->SetTag("Player");
      engine.AddComponent<MeshRenderer>(*player)->mesh = "wolf";
      engine.AddComponent<StatusC>(*player);
      GameObject* other = engine.CreateObject(c.name, nullptr);
      other->transform().SetPosition(glm::vec3(0.0f, 0.0f, c.ahead));
      engine.AddComponent<MeshRenderer>(*other)->mesh = c.mesh;
      if (c.creature) engine.AddComponent<StatusC>(*other);
    });
    ASSERT_TRUE(SceneManager::LoadSceneNow(scene));
    Frames(2);
    const WorldRenderStats& stats = front_.world().stats();
    EXPECT_EQ(stats.creatures, 2) << "both are drawn";
    EXPECT_EQ(stats.shadowCasters, c.casts ? 2 : 1);
  }
}

}  // namespace
}  // namespace wildkin::test
