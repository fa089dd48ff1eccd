/*
 * Compiles one world shader into eight programs by passing different defines with the same source,
 * then feeds them their uniforms. Build comes first, since it stores the uniform locations and
 * loads the constant lighting values. SetFrame then repeats the frame's values for every variant,
 * because uniforms belong to a program. Use selects the variant for the draws that follow and
 * remembers it, and SetJoints and SetSurface write to that one.
 */
#include "frontend/lit_programs.h"

#include <glm/gtc/type_ptr.hpp>

#include <string>

#include "frontend/palette.h"
#include "frontend/world_shaders.h"

namespace wildkin {
namespace {

constexpr const char* kNames[] = {"lit",   "lit+shadows",   "smooth", "smooth+shadows",
                                  "water", "water+shadows", "ground", "ground+shadows"};
constexpr const char* kSurfaceDefines[] = {"", "#define SMOOTH\n", "#define WATER\n", "#define GROUND\n"};

void SetVec3(const ShaderProgram& p, const char* name, const glm::vec3& v) {
  glUniform3fv(p.Location(name), 1, glm::value_ptr(v));
}

}  // namespace

bool LitPrograms::Build() {
  for (size_t i = 0; i < variants_.size(); ++i) {
    // i / 2 is the surface and the low bit the shadow flag, so i = 5 builds water with SHADOWS;
    // kNames and Use count the same way.
    std::string defines = kSurfaceDefines[i / 2];
    if (i & 1) defines += "#define SHADOWS\n";
    LitProgram& v = variants_[i];
    if (!v.program.Build(kNames[i], world_shaders::kLitVertex, world_shaders::kLitFragment, defines)) return false;
    const ShaderProgram& p = v.program;
    v.viewProj = p.Location("uViewProj");
    v.lightViewProj = p.Location("uLightViewProj");
    v.joints = p.Location("uJoints");
    v.eye = p.Location("uEye");
    v.fogStart = p.Location("uFogStart");
    v.fogEnd = p.Location("uFogEnd");
    v.time = p.Location("uTime");
    v.shadowTexel = p.Location("uShadowTexel");
    v.tint = p.Location("uTint");
    v.flash = p.Location("uFlash");
    v.alpha = p.Location("uAlpha");
    // What never changes: the sun, the sky's light and the shadow map's unit.
    p.Use();
    // glUniform calls write to the current program, so these depend on the p.Use() above.
    SetVec3(p, "uSunDir", kSunDirection);
    SetVec3(p, "uSunColor", palette::kSun);
    SetVec3(p, "uSkyColor", palette::kSkyTop);
    SetVec3(p, "uGroundColor", palette::kGroundBounce);
    SetVec3(p, "uFogColor", palette::kHorizon);
    glUniform1i(p.Location("uShadowMap"), 0);
  }
  return true;
}

void LitPrograms::SetFrame(const LitFrame& f) const {
  for (const LitProgram& v : variants_) {
    v.program.Use();
    glUniformMatrix4fv(v.viewProj, 1, GL_FALSE, glm::value_ptr(f.viewProj));
    glUniformMatrix4fv(v.lightViewProj, 1, GL_FALSE, glm::value_ptr(f.lightViewProj));
    glUniform3fv(v.eye, 1, glm::value_ptr(f.eye));
    glUniform1f(v.fogStart, f.fogStart);
    glUniform1f(v.fogEnd, f.fogEnd);
    glUniform1f(v.time, f.time);
    glUniform1f(v.shadowTexel, f.shadowTexel);
  }
  // current_ keeps its old value while no program is bound, so Use has to come before the next
  // SetJoints or SetSurface.
  glUseProgram(0);
}

const LitProgram& LitPrograms::Use(LitSurface surface, bool shadowed) {
  const LitProgram& v = variants_[2 * static_cast<size_t>(surface) + (shadowed ? 1u : 0u)];
  v.program.Use();  // GL skips it when the program is already current
  // Points into variants_, so it holds only as long as this object stays where it is.
  current_ = &v;
  return v;
}

void LitPrograms::SetJoints(const glm::mat4* matrices, size_t count) const {
  glUniformMatrix4fv(current_->joints, static_cast<GLsizei>(count), GL_FALSE, glm::value_ptr(matrices[0]));
}

void LitPrograms::SetSurface(const glm::vec4& tint, float flash, float alpha) const {
  glUniform4f(current_->tint, tint.x, tint.y, tint.z, tint.w);
  glUniform1f(current_->flash, flash);
  glUniform1f(current_->alpha, alpha);
}

}  // namespace wildkin
