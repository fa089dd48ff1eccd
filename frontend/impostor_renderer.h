#pragma once
// Far creatures as impostors (ImpostorAtlas): each model's pictures baked
// the first time it is seen far away, then every far creature of that model
// one camera-facing quad in one draw, lit per pixel as near creatures are,
// with its skin tint, hit flash and fog.

#include <glm/glm.hpp>

#include <map>
#include <memory>
#include <vector>

#include "frontend/impostor_atlas.h"
#include "frontend/lit_programs.h"
#include "frontend/shader_program.h"

namespace wildkin {

struct LoadedModel;

class ImpostorRenderer {
 public:
  ImpostorRenderer() = default;
  ~ImpostorRenderer();
  ImpostorRenderer(const ImpostorRenderer&) = delete;
  ImpostorRenderer& operator=(const ImpostorRenderer&) = delete;

  // False after a log line when the shaders do not build.
  bool Init();
  // Forgets the last frame's quads.
  void Begin();
  // Queues a quad for a creature whose object-to-world matrix is `world`,
  // seen at `pixelsPerMetre`; false (nothing queued) when its model or motion
  // has no pictures or it would look larger than they are. May bake, which
  // changes the framebuffer and viewport.
  bool Add(const LoadedModel& model, const glm::mat4& world, const MotionInput& motion, const glm::vec3& tint,
           float flash, const glm::vec3& eye, float pixelsPerMetre);
  // Draws the queued quads, one call per model: returns the calls made.
  int Draw(const LitFrame& frame);
  size_t quads() const { return quads_; }

 private:
  struct Vertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 tintFlash;  // rgb: skin tint, a: flash
    glm::vec3 axisX;      // the model's axes in the world, to turn its normals
    glm::vec3 axisZ;
  };
  struct Batch {
    std::unique_ptr<ImpostorAtlas> atlas;  // null: the model is not drawn this way
    std::vector<Vertex> vertices;
  };

  Batch& BatchFor(const LoadedModel& model);
  void PrepareBuffer();

  ShaderProgram bake_;
  GLint bakeViewProj_ = -1;
  GLint bakeJoints_ = -1;
  ShaderProgram draw_;
  GLint drawViewProj_ = -1;
  GLint drawEye_ = -1;
  GLint drawFogStart_ = -1;
  GLint drawFogEnd_ = -1;
  GLuint vao_ = 0;
  GLuint vbo_ = 0;
  std::map<const LoadedModel*, Batch> batches_;
  size_t quads_ = 0;
};

}  // namespace wildkin
