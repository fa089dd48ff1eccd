#pragma once
// Shader bodies of the world pass (ShaderProgram adds the #version line).
// Written in the subset GLSL 3.30 core and GLSL ES 3.00 share.

namespace wildkin::world_shaders {

// Variants are chosen with defines (ShaderProgram::Build): SHADOWS samples
// the shadow map, WATER moves and colours the surface, SMOOTH lights each
// pixel, GROUND reads each triangle's light from its last vertex (the
// ground is drawn indexed, see TerrainMesh). Without them the code is absent, not skipped: llvmpipe would run
// both sides of a branch for every pixel.
//
// Without SMOOTH, light, flash and fog are worked out per vertex and folded
// into two colours: what a pixel shows in shadow and what the sun adds, so a
// pixel costs the shadow look-ups and one multiply-add. That is exact for
// flat-shaded surfaces (the ground, far creatures a few pixels tall); near
// creatures, whose round parts are smooth-shaded, keep per-pixel light.
inline constexpr const char* kLitVertex = R"(
uniform mat4 uViewProj;
uniform mat4 uJoints[24];  // each joint's pose, times the object's world matrix
uniform mat4 uLightViewProj;
uniform float uTime;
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
in vec3 aPosition;
in vec3 aNormal;
in vec4 aColor;
in float aJoint;
#if defined(WATER)
out vec3 vWorld;
out vec3 vAmbient;  // light, without the surface colour (made per pixel)
out vec3 vSunLight;
out float vFog;
#elif defined(SMOOTH)
out vec3 vNormal;
out vec3 vBase;  // the tinted surface colour
out float vFog;
#elif defined(GROUND)
flat out vec3 vShade;  // the triangle's colour in shadow, before fog
flat out vec3 vSun;    // what the sun adds where it is not shadowed
out float vFog;
#else
out vec3 vShade;  // the pixel's colour in shadow
out vec3 vSun;    // what the sun adds where it is not shadowed
#endif
#ifdef SHADOWS
out vec3 vShadow;  // shadow-map coordinates (the depth less the slope bias unless SMOOTH or GROUND)
#ifdef GROUND
flat out float vShadowBias;  // the triangle's
#endif
#endif
void main() {
#if defined(GROUND) || defined(WATER)
  // Built in world space: no joint to look up (on a software renderer an
  // indexed uniform is a gather of sixteen floats per vertex).
  vec4 world = vec4(aPosition, 1.0);
  vec3 n = normalize(aNormal);
#else
  mat4 model = uJoints[int(aJoint + 0.5)];
  vec4 world = model * vec4(aPosition, 1.0);
  vec3 n = normalize(mat3(model) * aNormal);
#endif
#ifdef WATER
  world.y += sin(world.x * 0.9 + uTime * 1.6) * 0.04 + cos(world.z * 0.7 + uTime * 1.1) * 0.04;
#endif
  float fog = clamp((length(world.xyz - uEye) - uFogStart) / (uFogEnd - uFogStart), 0.0, 1.0);
  fog *= fog;
  vec3 base = mix(aColor.rgb, aColor.rgb * uTint.rgb, aColor.a);
#if defined(SMOOTH)
  vNormal = n;
  vBase = base;
  vFog = fog;
#else
  vec3 ambient = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5) * 0.55;
  vec3 sun = uSunColor * (max(dot(n, uSunDir), 0.0) * 0.75);
#if defined(WATER)
  vWorld = world.xyz;
  vAmbient = ambient;
  vSunLight = sun;
  vFog = fog;
#elif defined(GROUND)
  // As below with the fog left to the pixel: the same colour, with the
  // triangle's light constant across it.
  vShade = mix(base * ambient, vec3(1.0), uFlash);
  vSun = base * sun * (1.0 - uFlash);
  vFog = fog;
#else
  // mix(mix(base * (ambient + sun * s), 1, flash), fog colour, fog), split by s.
  vShade = mix(mix(base * ambient, vec3(1.0), uFlash), uFogColor, fog);
  vSun = base * sun * ((1.0 - uFlash) * (1.0 - fog));
#endif
#endif
#ifdef SHADOWS
  vec3 p = (uLightViewProj * world).xyz * 0.5 + 0.5;  // orthographic: w is 1
#if defined(SMOOTH)
  vShadow = p;
#elif defined(GROUND)
  vShadow = p;
  vShadowBias = max(0.0025 * (1.0 - dot(n, uSunDir)), 0.0008);
#else
  vShadow = vec3(p.xy, p.z - max(0.0025 * (1.0 - dot(n, uSunDir)), 0.0008));
#endif
#endif
  gl_Position = uViewProj * world;
}
)";

inline constexpr const char* kLitFragment = R"(
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
uniform vec3 uFogColor;
uniform vec4 uTint;
uniform float uFlash;
uniform float uAlpha;
uniform float uTime;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
#if defined(WATER)
in vec3 vWorld;
in vec3 vAmbient;
in vec3 vSunLight;
in float vFog;
#elif defined(SMOOTH)
in vec3 vNormal;
in vec3 vBase;
in float vFog;
#elif defined(GROUND)
flat in vec3 vShade;
flat in vec3 vSun;
in float vFog;
#else
in vec3 vShade;
in vec3 vSun;
#endif
#ifdef SHADOWS
in vec3 vShadow;
#ifdef GROUND
flat in float vShadowBias;
#endif
#endif
out vec4 fragColor;

// p: shadow-map coordinates with the depth already biased.
float ShadowLight(vec3 p) {
#ifdef SHADOWS
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  // Four filtered taps (each a 2x2 compare): soft edges at a quarter of the cost of 3x3.
  float lit = 0.0;
  lit += texture(uShadowMap, vec3(p.xy + vec2(-0.75, -0.75) * uShadowTexel, p.z));
  lit += texture(uShadowMap, vec3(p.xy + vec2(0.75, -0.75) * uShadowTexel, p.z));
  lit += texture(uShadowMap, vec3(p.xy + vec2(-0.75, 0.75) * uShadowTexel, p.z));
  lit += texture(uShadowMap, vec3(p.xy + vec2(0.75, 0.75) * uShadowTexel, p.z));
  return lit * 0.25;
#else
  return 1.0;
#endif
}

void main() {
#ifdef SHADOWS
  vec3 p = vShadow;
#else
  vec3 p = vec3(0.0);
#endif
#if defined(WATER)
  float ripple = sin(vWorld.x * 0.8 + uTime * 1.3) * sin(vWorld.z * 0.6 - uTime * 0.9);
  vec3 base = mix(vec3(0.165, 0.498, 0.722), vec3(0.361, 0.765, 0.902), 0.5 + 0.5 * ripple);
  base += vec3(smoothstep(0.82, 0.98, ripple)) * 0.35;
  vec3 color = mix(base * (vAmbient + vSunLight * ShadowLight(p)), uFogColor, vFog);
#elif defined(SMOOTH)
  vec3 n = normalize(vNormal);
  p.z -= max(0.0025 * (1.0 - dot(n, uSunDir)), 0.0008);
  float sun = max(dot(n, uSunDir), 0.0) * ShadowLight(p);
  vec3 ambient = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5) * 0.55;
  vec3 color = mix(vBase * (ambient + uSunColor * sun * 0.75), vec3(1.0), uFlash);
  color = mix(color, uFogColor, vFog);
#elif defined(GROUND)
#ifdef SHADOWS
  p.z -= vShadowBias;
#endif
  vec3 color = mix(vShade + vSun * ShadowLight(p), uFogColor, vFog);
#else
  vec3 color = vShade + vSun * ShadowLight(p);
#endif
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

// The part of the screen above the horizon (SkyArea), a fan of up to five
// corners drawn as triangles; the gradient follows the view ray's height.
// SUN adds the sun's glow (left out when no view ray comes near it).
inline constexpr const char* kSkyVertex = R"(
uniform mat4 uInvViewProj;
uniform vec2 uCorners[5];
out vec4 vFar;  // the far-plane point, homogeneous: exact to interpolate
void main() {
  int corner = gl_VertexID % 3;
  vec2 p = uCorners[corner == 0 ? 0 : gl_VertexID / 3 + corner];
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
#ifdef SUN
  // The sun's glow, x^180 by squaring (x^128 x^32 x^16 x^4): a few products
  // where pow() costs a logarithm and an exponential on every pixel.
  float x = max(dot(dir, uSunDir), 0.0);
  float x4 = x * x;
  x4 *= x4;
  float x16 = x4 * x4;
  x16 *= x16;
  float x32 = x16 * x16;
  float x128 = x32 * x32;
  x128 *= x128;
  color += vec3(1.0, 0.95, 0.8) * (x128 * x32 * x16 * x4) * 0.8;
#endif
  fragColor = vec4(color, 1.0);
}
)";

// Impostor pictures (ImpostorAtlas): the surface colour with its tint amount,
// and the model-space normal with coverage in alpha.
inline constexpr const char* kImpostorBakeVertex = R"(
uniform mat4 uViewProj;
uniform mat4 uJoints[24];  // the pose, in model space
in vec3 aPosition;
in vec3 aNormal;
in vec4 aColor;
in float aJoint;
out vec3 vNormal;
out vec4 vColor;
void main() {
  mat4 joint = uJoints[int(aJoint + 0.5)];
  vNormal = mat3(joint) * aNormal;
  vColor = aColor;
  gl_Position = uViewProj * joint * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kImpostorBakeFragment = R"(
in vec3 vNormal;
in vec4 vColor;
layout(location = 0) out vec4 outColor;
layout(location = 1) out vec4 outNormal;
void main() {
  outColor = vColor;
  outNormal = vec4(normalize(vNormal) * 0.5 + 0.5, 1.0);
}
)";

// A far creature's quad, lit as the smooth world shader lights a near one
// (hemisphere ambient and sun, tint, flash, fog) from the pictures' normals.
// The sun and the sky's up are turned into the model's space per vertex, so
// a pixel takes two texture reads and a few products.
inline constexpr const char* kImpostorVertex = R"(
uniform mat4 uViewProj;
uniform vec3 uEye;
uniform float uFogStart;
uniform float uFogEnd;
uniform vec3 uSunDir;
in vec3 aPosition;
in vec2 aUv;
in vec4 aTintFlash;
in vec3 aAxisX;
in vec3 aAxisZ;
out vec2 vUv;
out vec4 vTintFlash;
out vec3 vSun;  // towards the sun, model space
out vec3 vUp;   // the sky's up, model space
out float vFog;
void main() {
  vec3 axisY = cross(aAxisZ, aAxisX);
  mat3 toModel = transpose(mat3(aAxisX, axisY, aAxisZ));
  vSun = toModel * uSunDir;
  vUp = toModel * vec3(0.0, 1.0, 0.0);
  vUv = aUv;
  vTintFlash = aTintFlash;
  float fog = clamp((length(aPosition - uEye) - uFogStart) / (uFogEnd - uFogStart), 0.0, 1.0);
  vFog = fog * fog;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kImpostorFragment = R"(
uniform sampler2D uColorAtlas;
uniform sampler2D uNormalAtlas;
uniform vec3 uSunColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
uniform vec3 uFogColor;
in vec2 vUv;
in vec4 vTintFlash;
in vec3 vSun;
in vec3 vUp;
in float vFog;
out vec4 fragColor;
void main() {
  vec4 normalTexel = texture(uNormalAtlas, vUv);
  if (normalTexel.a < 0.5) discard;
  vec4 surface = texture(uColorAtlas, vUv);
  vec3 n = normalize(normalTexel.xyz * 2.0 - 1.0);
  vec3 base = mix(surface.rgb, surface.rgb * vTintFlash.rgb, surface.a);
  vec3 ambient = mix(uGroundColor, uSkyColor, dot(n, vUp) * 0.5 + 0.5) * 0.55;
  vec3 color = mix(base * (ambient + uSunColor * max(dot(n, vSun), 0.0) * 0.75), vec3(1.0), vTintFlash.a);
  fragColor = vec4(mix(color, uFogColor, vFog), 1.0);
}
)";

}  // namespace wildkin::world_shaders
