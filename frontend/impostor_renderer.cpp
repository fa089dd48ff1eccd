/*
 * Collects far creatures as textured quads and draws them with one call per model. After a
 * successful Init, each frame runs Begin, then Add for each candidate, then Draw. Add picks the
 * atlas row from the motion and the column from the view direction, and returns false for what the
 * pictures cannot show, so that the caller can draw the mesh instead. Batches outlive the frame:
 * Begin empties their vertices but keeps the baked atlases.
 */
#include "frontend/impostor_renderer.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstddef>

#include "frontend/model_library.h"
#include "frontend/palette.h"
#include "frontend/world_shaders.h"
#include "platform/engine/log.h"

namespace wildkin {
namespace {

constexpr GLint kColorUnit = 1;  // unit 0 holds the shadow map
constexpr GLint kNormalUnit = 2;

// A matrix column of almost no length gives a zero vector instead of a division by zero.
glm::vec3 Normalized(const glm::vec3& v) {
  const float length = glm::length(v);
  return length > 1e-6f ? v / length : glm::vec3(0.0f);
}

}  // namespace

ImpostorRenderer::~ImpostorRenderer() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool ImpostorRenderer::Init() {
  using namespace world_shaders;
  if (!bake_.Build("impostor bake", kImpostorBakeVertex, kImpostorBakeFragment) ||
      !draw_.Build("impostor", kImpostorVertex, kImpostorFragment))
    return false;
  bakeViewProj_ = bake_.Location("uViewProj");
  bakeJoints_ = bake_.Location("uJoints");
  drawViewProj_ = draw_.Location("uViewProj");
  drawEye_ = draw_.Location("uEye");
  drawFogStart_ = draw_.Location("uFogStart");
  drawFogEnd_ = draw_.Location("uFogEnd");
  // glUniform writes to the program in use, and the values stay with that program. The sun, sky,
  // ground, fog colour and texture units are therefore set once here, and Draw sends only what
  // changes per frame.
  draw_.Use();
  glUniform3fv(draw_.Location("uSunDir"), 1, glm::value_ptr(kSunDirection));
  glUniform3fv(draw_.Location("uSunColor"), 1, glm::value_ptr(palette::kSun));
  glUniform3fv(draw_.Location("uSkyColor"), 1, glm::value_ptr(palette::kSkyTop));
  glUniform3fv(draw_.Location("uGroundColor"), 1, glm::value_ptr(palette::kGroundBounce));
  glUniform3fv(draw_.Location("uFogColor"), 1, glm::value_ptr(palette::kHorizon));
  glUniform1i(draw_.Location("uColorAtlas"), kColorUnit);
  glUniform1i(draw_.Location("uNormalAtlas"), kNormalUnit);
  glUseProgram(0);
  return true;
}

// Looks attributes up by name in draw_, so Init must have built it first.
void ImpostorRenderer::PrepareBuffer() {
  if (vao_) return;
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  auto attribute = [&](const char* name, GLint size, size_t offset) {
    const GLint at = glGetAttribLocation(draw_.id(), name);
    // GL reports -1 for an input the linked shader does not use; there is nothing to enable for
    // it.
    if (at < 0) return;
    glEnableVertexAttribArray(static_cast<GLuint>(at));
    glVertexAttribPointer(static_cast<GLuint>(at), size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
  };
  attribute("aPosition", 3, offsetof(Vertex, position));
  attribute("aUv", 2, offsetof(Vertex, uv));
  attribute("aTintFlash", 4, offsetof(Vertex, tintFlash));
  attribute("aAxisX", 3, offsetof(Vertex, axisX));
  attribute("aAxisZ", 3, offsetof(Vertex, axisZ));
  glBindVertexArray(0);
}

void ImpostorRenderer::Begin() {
  quads_ = 0;
  for (auto& [model, batch] : batches_) batch.vertices.clear();
}

ImpostorRenderer::Batch& ImpostorRenderer::BatchFor(const LoadedModel& model) {
  // The key is the model's address, so a model must stay where it is while its batch is in use.
  // The entry is fresh only once: a model that does not suit, or whose bake failed, keeps a null
  // atlas and is not tried again.
  auto [it, fresh] = batches_.try_emplace(&model);
  if (fresh && !model.fallback && ImpostorAtlas::Suits(model.data)) {
    auto atlas = std::make_unique<ImpostorAtlas>();
    if (atlas->Bake(model.data, model.mesh, bake_, bakeViewProj_, bakeJoints_)) it->second.atlas = std::move(atlas);
    else Log::Warningf("frontend: no impostor pictures for \"{}\" (framebuffer incomplete); drawn as a mesh", model.data.name);
  }
  return it->second;
}

bool ImpostorRenderer::Add(const LoadedModel& model, const glm::mat4& world, const MotionInput& motion,
                           const glm::vec3& tint, float flash, const glm::vec3& eye, float pixelsPerMetre) {
  // Checked before BatchFor, so a motion without pictures does not set off a bake.
  const int row = ImpostorAtlas::RowFor(motion);
  if (row < 0) return false;
  Batch& batch = BatchFor(model);
  if (!batch.atlas) return false;
  const ImpostorAtlas& atlas = *batch.atlas;
  const glm::vec3 axisX = Normalized(glm::vec3(world[0])), axisZ = Normalized(glm::vec3(world[2]));
  // With uneven scaling the longest axis decides. A square of 2.3 units at scale 1 and 20 pixels
  // per metre spans 46 pixels and passes the test below against 64; at 30 pixels per metre it
  // spans 69 and is refused.
  const float scale = std::max({glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])),
                                glm::length(glm::vec3(world[2]))});
  // Never magnified: nearer than that the mesh is sharper.
  if (atlas.size() * scale * pixelsPerMetre > static_cast<float>(ImpostorAtlas::kCellPixels)) return false;
  const glm::vec3 origin(world[3]);
  // The world's y column is used unnormalised, so the centre height grows with the creature's
  // scale.
  glm::vec3 centre = origin + glm::vec3(world[1]) * atlas.centreHeight();
  glm::vec3 toEye = eye - centre;
  const float distance = glm::length(toEye);
  // The quad turns only about the vertical, so the direction is flattened after the true distance
  // is taken. An eye straight above leaves no direction to face, and the creature is refused.
  toEye.y = 0.0f;
  if (glm::length(toEye) < 1e-3f || distance < 1e-3f) return false;
  toEye = glm::normalize(toEye);
  // The quad stands as near the eye as the creature's near side, shrunk to
  // look the same size from there, so the ground just in front of the
  // creature (a slope it walks up) does not hide its legs.
  const float pull = std::min(atlas.size() * scale * 0.35f, distance * 0.5f);
  // Apparent size falls with distance, so the quad shrinks by the ratio of the two distances. A 2
  // metre square seen from 20 metres is pulled 0.7 nearer and drawn at 19.3 / 20, or 0.965, of its
  // size. Capping the pull at half the distance keeps the quad in front of the eye.
  const float shrink = (distance - pull) / distance;
  centre += (eye - centre) / distance * pull;
  // Upright and facing the eye; right is where the pictures' +u points (see ImpostorAtlas::Bake).
  const glm::vec3 up(0.0f, 1.0f, 0.0f);
  const float half = atlas.size() * scale * 0.5f * shrink;
  const glm::vec3 right = glm::cross(toEye, up) * half;
  const glm::vec3 lift = up * half;
  const int column = ImpostorAtlas::ColumnFor(axisX, axisZ, toEye);
  const glm::vec4 cell = atlas.Cell(row, column);
  const glm::vec4 part = atlas.Covered(row, column);
  const glm::vec4 tf(tint, flash);
  // A point of the picture (fractions across and up) on the quad and in the texture.
  auto corner = [&](float u, float v) {
    return Vertex{centre + right * (2.0f * u - 1.0f) + lift * (2.0f * v - 1.0f),
                  {glm::mix(cell.x, cell.z, u), glm::mix(cell.y, cell.w, v)}, tf, axisX, axisZ};
  };
  // Only the covered rectangle is built. Position and texture point come from the same fractions,
  // so cropping does not shift the picture.
  const Vertex corners[4] = {corner(part.x, part.y), corner(part.z, part.y), corner(part.z, part.w),
                             corner(part.x, part.w)};
  // Two triangles sharing the diagonal from corner 0 to corner 2, written out in full because the
  // quads are drawn without indices.
  for (int k : {0, 1, 2, 0, 2, 3}) batch.vertices.push_back(corners[k]);
  ++quads_;
  return true;
}

int ImpostorRenderer::Draw(const LitFrame& frame) {
  // Leaves the GL state untouched when nothing was queued.
  if (quads_ == 0) return 0;
  PrepareBuffer();
  draw_.Use();
  glUniformMatrix4fv(drawViewProj_, 1, GL_FALSE, glm::value_ptr(frame.viewProj));
  glUniform3fv(drawEye_, 1, glm::value_ptr(frame.eye));
  glUniform1f(drawFogStart_, frame.fogStart);
  glUniform1f(drawFogEnd_, frame.fogEnd);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  int calls = 0;
  for (auto& [model, batch] : batches_) {
    // This also passes over models that have no atlas: Add queues vertices only where there is
    // one, so the textures below can be read without a null check.
    if (batch.vertices.empty()) continue;
    glActiveTexture(GL_TEXTURE0 + kColorUnit);
    glBindTexture(GL_TEXTURE_2D, batch.atlas->colorTexture());
    glActiveTexture(GL_TEXTURE0 + kNormalUnit);
    glBindTexture(GL_TEXTURE_2D, batch.atlas->normalTexture());
    // Giving the buffer fresh storage for each batch spares the driver from waiting for the
    // previous draw to finish reading the old contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.vertices.size() * sizeof(Vertex)),
                 batch.vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch.vertices.size()));
    ++calls;
  }
  // Back to unit 0, so that a later texture bind does not replace an atlas on unit 2.
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(0);
  return calls;
}

}  // namespace wildkin
