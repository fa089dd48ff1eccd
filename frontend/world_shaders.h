#pragma once
// Shader bodies of the world pass (ShaderProgram adds the #version line).
// Written in the subset GLSL 3.30 core and GLSL ES 3.00 share.

namespace wildkin::world_shaders {

// Variants are chosen with defines (ShaderProgram::Build): SHADOWS samples
// the shadow map, WATER moves and colours the surface. Without them the code
// is absent, not skipped: llvmpipe would run both sides of a branch.
inline constexpr const char* kLitVertex = R"(
uniform mat4 uViewProj;
uniform mat4 uJoints[24];  // each joint's pose, times the object's world matrix
uniform mat4 uLightViewProj;
uniform float uTime;
in vec3 aPosition;
in vec3 aNormal;
in vec4 aColor;
in float aJoint;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
#ifdef SHADOWS
out vec4 vShadow;
#endif
void main() {
  mat4 model = uJoints[int(aJoint + 0.5)];
  vec4 world = model * vec4(aPosition, 1.0);
#ifdef WATER
  world.y += sin(world.x * 0.9 + uTime * 1.6) * 0.04 + cos(world.z * 0.7 + uTime * 1.1) * 0.04;
#endif
  vWorld = world.xyz;
  vNormal = mat3(model) * aNormal;
  vColor = aColor;
#ifdef SHADOWS
  vShadow = uLightViewProj * world;
#endif
  gl_Position = uViewProj * world;
}
)";

inline constexpr const char* kLitFragment = R"(
uniform vec3 uSunDir;      // towards the sun
uniform vec3 uSunColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
uniform vec3 uFogColor;
uniform vec3 uEye;
uniform float uFogStart;
uniform float uFogEnd;
uniform vec4 uTint;
uniform float uFlash;
uniform float uAlpha;
uniform float uTime;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
#ifdef SHADOWS
in vec4 vShadow;
#endif
out vec4 fragColor;

float ShadowLight(vec3 n) {
#ifdef SHADOWS
  vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float bias = max(0.0025 * (1.0 - dot(n, uSunDir)), 0.0008);
  // Four filtered taps (each a 2x2 compare): soft edges at a quarter of the cost of 3x3.
  float lit = 0.0;
  lit += texture(uShadowMap, vec3(p.xy + vec2(-0.75, -0.75) * uShadowTexel, p.z - bias));
  lit += texture(uShadowMap, vec3(p.xy + vec2(0.75, -0.75) * uShadowTexel, p.z - bias));
  lit += texture(uShadowMap, vec3(p.xy + vec2(-0.75, 0.75) * uShadowTexel, p.z - bias));
  lit += texture(uShadowMap, vec3(p.xy + vec2(0.75, 0.75) * uShadowTexel, p.z - bias));
  return lit * 0.25;
#else
  return 1.0;
#endif
}

void main() {
  vec3 n = normalize(vNormal);
#ifdef WATER
  float ripple = sin(vWorld.x * 0.8 + uTime * 1.3) * sin(vWorld.z * 0.6 - uTime * 0.9);
  vec3 base = mix(vec3(0.165, 0.498, 0.722), vec3(0.361, 0.765, 0.902), 0.5 + 0.5 * ripple);
  base += vec3(smoothstep(0.82, 0.98, ripple)) * 0.35;
#else
  vec3 base = mix(vColor.rgb, vColor.rgb * uTint.rgb, vColor.a);
#endif
  float sun = max(dot(n, uSunDir), 0.0) * ShadowLight(n);
  vec3 ambient = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5) * 0.55;
  vec3 color = base * (ambient + uSunColor * sun * 0.75);
  color = mix(color, vec3(1.0), uFlash);
  float dist = length(vWorld - uEye);
  float fog = clamp((dist - uFogStart) / (uFogEnd - uFogStart), 0.0, 1.0);
  color = mix(color, uFogColor, fog * fog);
  fragColor = vec4(color, uAlpha * uTint.a);
}
)";

inline constexpr const char* kDepthVertex = R"(
uniform mat4 uLightViewProj;
uniform mat4 uJoints[24];  // as in the lit pass: joint pose times world matrix
in vec3 aPosition;
in float aJoint;
void main() { gl_Position = uLightViewProj * uJoints[int(aJoint + 0.5)] * vec4(aPosition, 1.0); }
)";

inline constexpr const char* kDepthFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// A full-screen triangle; the gradient follows the view ray's height.
inline constexpr const char* kSkyVertex = R"(
uniform mat4 uInvViewProj;
out vec4 vFar;  // the far-plane point, homogeneous: exact to interpolate
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vFar = uInvViewProj * vec4(p, 1.0, 1.0);
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(
uniform vec3 uEye;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uSunDir;
in vec4 vFar;
out vec4 fragColor;
void main() {
  vec3 dir = normalize(vFar.xyz / vFar.w - uEye);
  vec3 color = mix(uHorizon, uTop, smoothstep(0.0, 0.55, dir.y));
  color += vec3(1.0, 0.95, 0.8) * pow(max(dot(dir, uSunDir), 0.0), 180.0) * 0.8;
  fragColor = vec4(color, 1.0);
}
)";

}  // namespace wildkin::world_shaders
