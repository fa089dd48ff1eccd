#pragma once
// A linked GL program from shader bodies written in the common subset of
// GLSL 3.30 core and GLSL ES 3.00: only the #version line (and the default
// precision ES needs) is added here, so the same source serves both.

#include <glm/glm.hpp>

#include <string>

#include "frontend/gl_api.h"

namespace wildkin {

class ShaderProgram {
 public:
  ShaderProgram() = default;
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // False (after a log line naming `name`) when a stage fails to compile or link.
  // `defines` ("#define SHADOWS\n" ...) go between the #version line and the
  // bodies: variants of one source are separate programs, because a software
  // rasterizer runs both sides of a branch for every pixel.
  bool Build(const std::string& name, const char* vertexBody, const char* fragmentBody,
             const std::string& defines = {});
  void Use() const { glUseProgram(program_); }
  GLint Location(const char* uniform) const { return glGetUniformLocation(program_, uniform); }
  GLuint id() const { return program_; }

  // The line every stage starts with on this context.
  static std::string VersionHeader();
  // Set when the context is OpenGL ES 3 (phones, or a desktop without 3.3 core).
  static inline bool es = false;

 private:
  GLuint program_ = 0;
};

}  // namespace wildkin
