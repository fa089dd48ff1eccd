#pragma once
// The variants of the lit world shader (world_shaders.h), each a program of
// its own with its uniform locations looked up once: flat (light per
// vertex), smooth (light per pixel), water or ground (light per triangle),
// each with or without shadow
// look-ups. An object wholly outside the sun's shadow box is drawn without
// them, which looks the same and costs a fraction per pixel on a software
// rasterizer.

#include <glm/glm.hpp>

#include <array>

#include "frontend/shader_program.h"

namespace wildkin {

// Towards the sun, about 45 degrees up.
inline const glm::vec3 kSunDirection = glm::normalize(glm::vec3(-0.45f, 0.72f, -0.55f));

struct LitProgram {
  ShaderProgram program;
  GLint viewProj = -1;
  GLint lightViewProj = -1;
  GLint joints = -1;
  GLint eye = -1;
  GLint fogStart = -1;
  GLint fogEnd = -1;
  GLint time = -1;
  GLint shadowTexel = -1;
  GLint tint = -1;
  GLint flash = -1;
  GLint alpha = -1;
};

// What every variant reads the same in one frame.
struct LitFrame {
  glm::mat4 viewProj{1.0f};
  glm::mat4 lightViewProj{1.0f};
  glm::vec3 eye{0.0f};
  float fogStart = 0.0f;
  float fogEnd = 1.0f;
  float time = 0.0f;
  float shadowTexel = 1.0f;
};

enum class LitSurface { Flat, Smooth, Water, Ground };

class LitPrograms {
 public:
  // False after a log line when a variant does not build.
  bool Build();
  // Sets the frame's uniforms on every variant.
  void SetFrame(const LitFrame& frame) const;
  // Makes the variant current and returns it.
  const LitProgram& Use(LitSurface surface, bool shadowed);
  // Per-draw values on the current variant.
  void SetJoints(const glm::mat4* matrices, size_t count) const;
  void SetSurface(const glm::vec4& tint, float flash, float alpha = 1.0f) const;

 private:
  std::array<LitProgram, 8> variants_;  // index: 2 * surface + shadowed
  const LitProgram* current_ = nullptr;
};

}  // namespace wildkin
