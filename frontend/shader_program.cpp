/*
 * Compiles a vertex and a fragment body into one linked GL program. The es flag must be set before
 * Build, since it picks the header put in front of both stages. A failure at either step is
 * logged, releases what was created and leaves program_ at 0.
 */
#include "frontend/shader_program.h"

#include <vector>

#include "platform/engine/log.h"

namespace wildkin {
namespace {

GLuint CompileStage(const std::string& name, GLenum stage, const char* body, const std::string& defines) {
  // GLSL wants #version ahead of everything but comments and blanks, so the defines follow the
  // header.
  const std::string source = ShaderProgram::VersionHeader() + defines + body;
  const char* text = source.c_str();
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    std::vector<char> info(2048);
    glGetShaderInfoLog(shader, static_cast<GLsizei>(info.size()), nullptr, info.data());
    Log::Errorf("frontend: shader {} ({}) does not compile: {}", name,
               stage == GL_VERTEX_SHADER ? "vertex" : "fragment", info.data());
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
  // Needs the GL context that made the program to be still current.
  if (program_) glDeleteProgram(program_);
}

std::string ShaderProgram::VersionHeader() {
  // GLSL ES gives fragment shaders no default precision for floats, nor any for shadow samplers,
  // so both are declared.
  if (es) return "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n";
  return "#version 330 core\n";
}

bool ShaderProgram::Build(const std::string& name, const char* vertexBody, const char* fragmentBody,
                          const std::string& defines) {
  const GLuint vs = CompileStage(name, GL_VERTEX_SHADER, vertexBody, defines);
  // Compiled even if the vertex stage failed, so one run logs the errors of both.
  const GLuint fs = CompileStage(name, GL_FRAGMENT_SHADER, fragmentBody, defines);
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return false;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  // Bindings take effect only at link time, so they must come before glLinkProgram. Fixed slots
  // let one vertex layout serve every program built here.
  glBindAttribLocation(program_, 0, "aPosition");
  glBindAttribLocation(program_, 1, "aNormal");
  glBindAttribLocation(program_, 2, "aColor");
  glBindAttribLocation(program_, 3, "aJoint");
  glLinkProgram(program_);
  // Attached shaders are only marked for deletion and go away with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    std::vector<char> info(2048);
    glGetProgramInfoLog(program_, static_cast<GLsizei>(info.size()), nullptr, info.data());
    Log::Errorf("frontend: shader {} does not link: {}", name, info.data());
    glDeleteProgram(program_);
    // Zeroed so the destructor does not delete the same name again.
    program_ = 0;
    return false;
  }
  return true;
}

}  // namespace wildkin
