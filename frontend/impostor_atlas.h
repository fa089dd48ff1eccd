#pragma once
// A creature seen from afar as pictures: its idle sway and its walk and run
// cycles, each from kAngles directions round it, drawn once into two
// textures (surface colour with its skin-tint amount; model-space normal
// with coverage). A creature a few dozen pixels tall is then one quad lit
// per pixel from those normals, instead of hundreds of triangles set up on
// the one thread that calls GL.

#include <glm/glm.hpp>

#include <vector>

#include "frontend/gl_api.h"
#include "frontend/model.h"
#include "frontend/motion.h"

namespace wildkin {

class GpuMesh;
class ShaderProgram;

class ImpostorAtlas {
 public:
  static constexpr int kAngles = 16;      // directions round the creature, 22.5 degrees apart
  static constexpr int kIdleFrames = 6;   // over one tail sway
  static constexpr int kGaitFrames = 10;  // over one stride, for walk and for run
  static constexpr int kRows = kIdleFrames + 2 * kGaitFrames;
  static constexpr int kCellPixels = 64;  // large enough that most creatures are pictures from 20 m (never magnified)
  // The follow view sees far creatures from a few degrees above.
  static constexpr float kElevationDegrees = 6.0f;

  ImpostorAtlas() = default;
  ~ImpostorAtlas();
  ImpostorAtlas(const ImpostorAtlas&) = delete;
  ImpostorAtlas& operator=(const ImpostorAtlas&) = delete;

  // Whether a model is a creature drawn this way: a gait moves its legs or wings.
  static bool Suits(const ModelData& data);
  // The row of a pose, or -1 for a motion that has no pictures (eating,
  // attacks, a fall...): the creature is drawn as a mesh then.
  static int RowFor(const MotionInput& motion);
  // The motion each row is drawn with.
  static MotionInput PoseOfRow(int row);
  // The column of the direction the eye sees the creature from; `axisX` and
  // `axisZ` are the model's x and z axes in the world, `toEye` from it to the eye.
  static int ColumnFor(const glm::vec3& axisX, const glm::vec3& axisZ, const glm::vec3& toEye);
  // From the model to the eye (model space) for a column: level `elevation` radians.
  static glm::vec3 DirectionOfColumn(int column, float elevation);

  // Draws every picture with `program` (the bake shader, locations given);
  // false when the framebuffer cannot be made. Leaves the default framebuffer
  // bound, depth test on, culling off.
  bool Bake(const ModelData& data, const GpuMesh& mesh, const ShaderProgram& program, GLint viewProj, GLint joints);

  GLuint colorTexture() const { return color_; }
  GLuint normalTexture() const { return normal_; }
  // The square the pictures show, in model units: its side and the model-space point at its centre.
  float size() const { return size_; }
  float centreHeight() const { return centreHeight_; }
  // Texture rectangle of a picture: u0, v0, u1, v1 (v upwards).
  glm::vec4 Cell(int row, int column) const;
  // The part of a picture the creature covers, as fractions of it (x0, y0,
  // x1, y1, a texel of margin): the rest of the quad is left undrawn.
  glm::vec4 Covered(int row, int column) const;

 private:
  void MeasureCoverage(int width, int height);

  GLuint fbo_ = 0;
  GLuint color_ = 0;
  GLuint normal_ = 0;
  GLuint depth_ = 0;
  float size_ = 1.0f;
  float centreHeight_ = 0.5f;
  std::vector<glm::vec4> covered_;  // per picture, row by row
};

}  // namespace wildkin
