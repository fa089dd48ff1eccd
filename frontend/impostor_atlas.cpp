/*
 * Draws a model in sampled poses of its idle, walk and run loops, from directions all round it,
 * into one grid of pictures, and finds the picture for a given motion and view. RowFor and
 * PoseOfRow map between motions and rows, ColumnFor and DirectionOfColumn between directions and
 * columns; each pair must stay in step or creatures show the wrong picture. Bake fixes the size of
 * the pictured square, fills the grid and has MeasureCoverage read it back. After that, Cell and
 * Covered say which part of the textures to show.
 */
#include "frontend/impostor_atlas.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

#include "frontend/gpu_mesh.h"
#include "frontend/render_view.h"
#include "frontend/shader_program.h"

namespace wildkin {
namespace {

constexpr float kMargin = 1.15f;  // room for swinging legs, the run's bounce and the elevation
constexpr float kWalkSpeed = 1.0f;  // m/s the walk rows are drawn at (any speed: the pose follows the phase)
constexpr float kRunSpeed = 6.0f;

// The frame nearest to a point `cycles` into a loop of `frames`.
int FrameOf(float cycles, int frames) {
  // Taking off the floor leaves a fraction from 0 up to 1, for negative input too. Rounding can
  // reach `frames` itself, which the remainder wraps to the first pose: 0.97 cycles of 10 frames
  // gives 10.2, so 10, so frame 0.
  const float f = cycles - std::floor(cycles);
  return static_cast<int>(std::floor(f * static_cast<float>(frames) + 0.5f)) % frames;
}

// The time in which a sway of kIdleSwayRate radians a second makes one full turn.
float IdleLoopSeconds() { return glm::two_pi<float>() / kIdleSwayRate; }

}  // namespace

ImpostorAtlas::~ImpostorAtlas() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  GLuint textures[] = {color_, normal_};
  // Bake makes both textures in one call, so color_ stands for the pair.
  if (color_) glDeleteTextures(2, textures);
}

bool ImpostorAtlas::Suits(const ModelData& data) {
  return std::any_of(data.joints.begin(), data.joints.end(), [](const ModelJoint& j) {
    return j.name.starts_with("leg_") || j.name.starts_with("wing_");
  });
}

// Rows 0 to 5 hold the idle loop, 6 to 15 the walk and 16 to 25 the run. The phase is added to the
// clock as time, so creatures with different phases show different frames at the same moment.
int ImpostorAtlas::RowFor(const MotionInput& motion) {
  const MotionKind kind = PlayedKind(motion);
  const float t = motion.clock + motion.phase;
  switch (kind) {
    case MotionKind::Idle: return FrameOf(t / IdleLoopSeconds(), kIdleFrames);
    case MotionKind::Walk: return kIdleFrames + FrameOf(t * GaitCadence(kind, motion.speed), kGaitFrames);
    case MotionKind::Run:
      return kIdleFrames + kGaitFrames + FrameOf(t * GaitCadence(kind, motion.speed), kGaitFrames);
    default: return -1;
  }
}

// Dividing the frame's fraction by the cadence undoes the multiplication in RowFor. Row 8 is walk
// frame 2, posed 0.2 cycles into the stride; RowFor turns 0.2 cycles back into frame 2 and so row
// 8.
MotionInput ImpostorAtlas::PoseOfRow(int row) {
  MotionInput m;
  if (row < kIdleFrames) {
    m.clock = static_cast<float>(row) / static_cast<float>(kIdleFrames) * IdleLoopSeconds();
    return m;
  }
  const bool run = row >= kIdleFrames + kGaitFrames;
  m.kind = run ? MotionKind::Run : MotionKind::Walk;
  m.speed = run ? kRunSpeed : kWalkSpeed;
  const int frame = (row - kIdleFrames) % kGaitFrames;
  m.clock = static_cast<float>(frame) / static_cast<float>(kGaitFrames) / GaitCadence(m.kind, m.speed);
  return m;
}

int ImpostorAtlas::ColumnFor(const glm::vec3& axisX, const glm::vec3& axisZ, const glm::vec3& toEye) {
  // The angle runs from the model's z axis towards its x axis, between minus and plus half a turn.
  // An eye along +x is at 90 degrees, which is column 4; along -x it is at -90 degrees, which
  // rounds to -4 and wraps to 12. The second remainder is needed because % keeps the sign in C++.
  const float angle = std::atan2(glm::dot(toEye, axisX), glm::dot(toEye, axisZ));
  const int column = static_cast<int>(std::lround(angle / glm::two_pi<float>() * static_cast<float>(kAngles)));
  return ((column % kAngles) + kAngles) % kAngles;
}

// Gives a unit vector with the same angle convention as ColumnFor: column 4 at elevation 0 is +x.
glm::vec3 ImpostorAtlas::DirectionOfColumn(int column, float elevation) {
  const float a = static_cast<float>(column) / static_cast<float>(kAngles) * glm::two_pi<float>();
  return {std::cos(elevation) * std::sin(a), std::sin(elevation), std::cos(elevation) * std::cos(a)};
}

glm::vec4 ImpostorAtlas::Covered(int row, int column) const {
  const size_t at = static_cast<size_t>(row) * kAngles + static_cast<size_t>(column);
  // Nothing has been measured before a bake, so the whole picture counts as covered.
  return at < covered_.size() ? covered_[at] : glm::vec4(0.0f, 0.0f, 1.0f, 1.0f);
}

glm::vec4 ImpostorAtlas::Cell(int row, int column) const {
  const float du = 1.0f / static_cast<float>(kAngles), dv = 1.0f / static_cast<float>(kRows);
  return {static_cast<float>(column) * du, static_cast<float>(row) * dv, static_cast<float>(column + 1) * du,
          static_cast<float>(row + 1) * dv};
}

// Needs the bake framebuffer still bound, since glReadPixels reads from it.
void ImpostorAtlas::MeasureCoverage(int width, int height) {
  // Read back once: each picture's covered rectangle spares the pixels of
  // the quad that would only be discarded.
  std::vector<unsigned char> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  // The second attachment is the normal texture, whose alpha tells where the creature was drawn.
  // The read buffer is put back to the first one afterwards.
  glReadBuffer(GL_COLOR_ATTACHMENT1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glReadBuffer(GL_COLOR_ATTACHMENT0);
  covered_.assign(static_cast<size_t>(kRows) * kAngles, glm::vec4(0.0f, 0.0f, 1.0f, 1.0f));
  const float cell = static_cast<float>(kCellPixels);
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kAngles; ++column) {
      // The starting corners are inside out, so the first covered texel sets both, and a negative
      // hi.x still means that none was found.
      glm::ivec2 lo(kCellPixels), hi(-1);
      for (int y = 0; y < kCellPixels; ++y)
        for (int x = 0; x < kCellPixels; ++x) {
          // Four bytes a texel, and the last of them is alpha.
          const size_t at = (static_cast<size_t>(row * kCellPixels + y) * static_cast<size_t>(width) +
                             static_cast<size_t>(column * kCellPixels + x)) * 4 + 3;
          if (pixels[at] == 0) continue;
          lo = glm::min(lo, glm::ivec2(x, y));
          hi = glm::max(hi, glm::ivec2(x, y));
        }
      if (hi.x < 0) continue;  // nothing drawn: keep the whole picture
      // Both corners gain a texel of margin, and hi also moves one further to become an exclusive
      // end. Texels 10 to 50 become 9 to 52, or 0.140625 to 0.8125 of the cell. The clamp keeps
      // the rectangle out of neighbouring pictures.
      lo = glm::max(lo - 1, glm::ivec2(0));
      hi = glm::min(hi + 2, glm::ivec2(kCellPixels));
      covered_[static_cast<size_t>(row) * kAngles + static_cast<size_t>(column)] =
          glm::vec4(glm::vec2(lo) / cell, glm::vec2(hi) / cell);
    }
  }
}

// Runs once per atlas, as it makes new GL names. When the framebuffer is incomplete nothing is
// drawn, and the names stay owned until the destructor frees them.
bool ImpostorAtlas::Bake(const ModelData& data, const GpuMesh& mesh, const ShaderProgram& program, GLint viewProj,
                         GLint joints) {
  // The square every pose fits in, seen from any side.
  float radius = 0.0f, bottom = 1e30f, top = -1e30f;
  for (const MeshVertex& v : data.vertices) {
    radius = std::max(radius, glm::length(glm::vec2(v.position.x, v.position.z)));
    bottom = std::min(bottom, v.position.y);
    top = std::max(top, v.position.y);
  }
  // The radius is taken from the vertical axis, so the width holds from every side. A radius of 1
  // and a height of 1.5 give a side of 2 times 1.15, or 2.3.
  size_ = std::max(2.0f * radius, top - bottom) * kMargin;
  centreHeight_ = (top + bottom) * 0.5f;

  const int width = kAngles * kCellPixels, height = kRows * kCellPixels;
  glGenFramebuffers(1, &fbo_);
  glGenRenderbuffers(1, &depth_);
  GLuint textures[2];
  glGenTextures(2, textures);
  color_ = textures[0];
  normal_ = textures[1];
  for (GLuint t : textures) {
    glBindTexture(GL_TEXTURE_2D, t);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Nearest: a blend with the empty border would darken the outline.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT1, GL_TEXTURE_2D, normal_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  const GLenum buffers[] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
  // Sends the shader's two outputs to the colour and normal textures in one pass.
  glDrawBuffers(2, buffers);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (complete) {
    glViewport(0, 0, width, height);
    // Zero alpha marks a texel as empty, which is what MeasureCoverage tests for.
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    // The view mirrors x as the world view does, so front faces wind clockwise.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    program.Use();
    const float half = size_ * 0.5f;
    // The eye stands two sides from the centre, so a depth range of four sides has the model near
    // its middle. Being orthographic, the projection shows the same size at any distance.
    const glm::mat4 projection = glm::ortho(-half, half, -half, half, 0.05f, size_ * 4.0f);
    const glm::vec3 centre(0.0f, centreHeight_, 0.0f);
    std::vector<glm::mat4> posed;
    for (int row = 0; row < kRows; ++row) {
      posed.clear();
      // One pose serves all the columns of its row, so the joints are uploaded once per row.
      PoseModel(data, PoseOfRow(row), glm::mat4(1.0f), posed);
      glUniformMatrix4fv(joints, static_cast<GLsizei>(posed.size()), GL_FALSE, glm::value_ptr(posed[0]));
      for (int column = 0; column < kAngles; ++column) {
        const glm::vec3 eye = centre + DirectionOfColumn(column, glm::radians(kElevationDegrees)) * (size_ * 2.0f);
        const glm::mat4 vp = projection * ViewLookAt(eye, centre, glm::vec3(0, 1, 0));
        glUniformMatrix4fv(viewProj, 1, GL_FALSE, glm::value_ptr(vp));
        // The viewport confines each draw to its own cell. As cells do not overlap, the single
        // depth clear above is enough for the whole grid.
        glViewport(column * kCellPixels, row * kCellPixels, kCellPixels, kCellPixels);
        mesh.DrawAll();
      }
    }
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    // Must come before the framebuffer is unbound below.
    MeasureCoverage(width, height);
  }
  // The viewport still covers the last cell here, so the caller has to set its own before drawing
  // on.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return complete;
}

}  // namespace wildkin
