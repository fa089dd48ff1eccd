// Far creatures drawn as pictures: the pose and the side a picture shows
// must be the ones the mesh would have shown, and every pose must fit its
// picture.

#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <vector>

#include "frontend/bench_scene.h"
#include "frontend/impostor_atlas.h"
#include "frontend/impostor_renderer.h"
#include "frontend/model_library.h"
#include "frontend/world_shaders.h"
#include "frontend_fixture.h"
#include "platform/engine/scene_manager.h"

namespace wildkin::test {
namespace {

void ExpectSamePose(const MotionInput& a, const MotionInput& b) {
  for (const char* joint : {"root", "body", "head", "tail", "leg_fl", "leg_br", "ear_l"}) {
    SCOPED_TRACE(joint);
    const JointPose pa = PoseJoint(a, joint), pb = PoseJoint(b, joint);
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(pa.rotation[k], pb.rotation[k], 1e-3f);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(pa.offset[k], pb.offset[k], 1e-3f);
  }
}

// A creature walking or running at any speed, with any phase offset, shows
// the row drawn at the same point of its stride, and that row's pose is its own.
TEST(ImpostorAtlas, RowsShowThePosePlayed) {
  for (int row = 0; row < ImpostorAtlas::kRows; ++row) EXPECT_EQ(ImpostorAtlas::RowFor(ImpostorAtlas::PoseOfRow(row)), row);
  struct Case {
    MotionKind kind;
    float speed;
    int frame;
  };
  const Case cases[] = {{MotionKind::Walk, 0.5f, 3}, {MotionKind::Walk, 3.0f, 9}, {MotionKind::Run, 9.0f, 0},
                        {MotionKind::Run, 5.0f, 7}, {MotionKind::Idle, 6.0f, 4} /* an idle state while running */};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << MotionKindName(c.kind) << " at " << c.speed << " frame " << c.frame);
    MotionInput live;
    live.kind = c.kind;
    live.speed = c.speed;
    live.phase = 0.37f;
    const MotionKind played = PlayedKind(live);
    const float cycles = 5.0f + static_cast<float>(c.frame) / static_cast<float>(ImpostorAtlas::kGaitFrames);
    live.clock = cycles / GaitCadence(played, c.speed) - live.phase;
    const int row = ImpostorAtlas::RowFor(live);
    const int first = ImpostorAtlas::kIdleFrames + (played == MotionKind::Run ? ImpostorAtlas::kGaitFrames : 0);
    EXPECT_EQ(row, first + c.frame);
    ExpectSamePose(live, ImpostorAtlas::PoseOfRow(row));
  }
  // Motions with no pictures: the mesh draws them.
  for (MotionKind kind : {MotionKind::Attack, MotionKind::Death, MotionKind::Eat, MotionKind::Hurt, MotionKind::Jump}) {
    MotionInput m;
    m.kind = kind;
    EXPECT_EQ(ImpostorAtlas::RowFor(m), -1) << MotionKindName(kind);
  }
}

// The side seen follows the creature's turn and the eye's place round it.
TEST(ImpostorAtlas, ColumnIsTheSideTheEyeSees) {
  for (float yaw : {0.0f, 0.8f, -2.5f}) {
    const glm::quat turn = glm::angleAxis(yaw, glm::vec3(0, 1, 0));
    const glm::vec3 axisX = turn * glm::vec3(1, 0, 0), axisZ = turn * glm::vec3(0, 0, 1);
    for (int column = 0; column < ImpostorAtlas::kAngles; ++column) {
      const glm::vec3 toEye = turn * ImpostorAtlas::DirectionOfColumn(column, 0.1f) * 30.0f;
      EXPECT_EQ(ImpostorAtlas::ColumnFor(axisX, axisZ, toEye), column) << "yaw " << yaw;
    }
  }
  // Seen from in front (+z, where the model faces) and from its right (+x).
  EXPECT_EQ(ImpostorAtlas::ColumnFor({1, 0, 0}, {0, 0, 1}, {0, 0, 5}), 0);
  EXPECT_EQ(ImpostorAtlas::ColumnFor({1, 0, 0}, {0, 0, 1}, {5, 0, 0}), ImpostorAtlas::kAngles / 4);
  EXPECT_EQ(ImpostorAtlas::ColumnFor({1, 0, 0}, {0, 0, 1}, {0, 0, -5}), ImpostorAtlas::kAngles / 2);
}

TEST(ImpostorAtlas, OnlyCreaturesWithAGait) {
  ContentRoot::Set(SourcePath("content"));
  ModelData deer, rock;
  std::string error;
  ASSERT_TRUE(ModelLibrary::Read("deer", deer, error)) << error;
  ASSERT_TRUE(ModelLibrary::Read("rock", rock, error)) << error;
  EXPECT_TRUE(ImpostorAtlas::Suits(deer));
  EXPECT_FALSE(ImpostorAtlas::Suits(rock));
}

// Every picture of every baked model holds its creature, clear of the
// picture's edge (a cut-off leg or ear would show on screen).
TEST_F(FrontEndTest, EveryPoseFitsItsPicture) {
  ShaderProgram bake;
  ASSERT_TRUE(bake.Build("impostor bake", world_shaders::kImpostorBakeVertex, world_shaders::kImpostorBakeFragment));
  for (const char* name : {"deer", "bear", "wolf", "hawk"}) {
    SCOPED_TRACE(name);
    const LoadedModel& model = front_.world().models().Get(name);
    ImpostorAtlas atlas;
    ASSERT_TRUE(atlas.Bake(model.data, model.mesh, bake, bake.Location("uViewProj"), bake.Location("uJoints")));
    const int cell = ImpostorAtlas::kCellPixels, width = ImpostorAtlas::kAngles * cell;
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * ImpostorAtlas::kRows * cell * 4);
    glBindTexture(GL_TEXTURE_2D, atlas.normalTexture());
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    for (int row = 0; row < ImpostorAtlas::kRows; ++row) {
      for (int column = 0; column < ImpostorAtlas::kAngles; ++column) {
        int covered = 0, onEdge = 0;
        for (int y = 0; y < cell; ++y) {
          for (int x = 0; x < cell; ++x) {
            const size_t at = (static_cast<size_t>(row * cell + y) * static_cast<size_t>(width) +
                               static_cast<size_t>(column * cell + x)) * 4;
            if (pixels[at + 3] == 0) continue;
            ++covered;
            if (x == 0 || y == 0 || x == cell - 1 || y == cell - 1) ++onEdge;
          }
        }
        // Not blank (a wrong winding would cull most of it): even a hawk seen
        // edge-on, small in the square its wingspan sets, fills over 2 %.
        EXPECT_GT(covered, cell * cell / 50) << "row " << row << " column " << column;
        EXPECT_EQ(onEdge, 0) << "row " << row << " column " << column;
      }
    }
  }
}

TEST_F(FrontEndTest, BenchSceneDrawsFarCreaturesAsPictures) {
  RegisterBenchScene(200);
  ASSERT_TRUE(SceneManager::LoadSceneNow(kBenchSceneName));
  Frames(2);
  const WorldRenderStats& stats = front_.world().stats();
  EXPECT_EQ(stats.creatures, 203);
  // Most of the herd stands 30-75 m away; the near ones and the player's family are meshes.
  EXPECT_GT(stats.impostors, 100);
  EXPECT_LT(stats.impostors, 200);
}

}  // namespace
}  // namespace wildkin::test
