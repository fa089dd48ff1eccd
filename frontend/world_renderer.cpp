#include "frontend/world_renderer.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <array>
#include <cmath>

#include "frontend/palette.h"
#include "frontend/world_shaders.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/kit/status_c.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/terrain.h"
#include "platform/ui/mesh_renderer.h"

namespace wildkin {
namespace {

const glm::vec3 kSunDir = glm::normalize(glm::vec3(-0.45f, 0.72f, -0.55f));  // towards the sun, ~45 deg up
constexpr float kShadowRadius = 35.0f;     // metres around the focus the shadow map covers
constexpr float kFlashSeconds = 0.15f;     // white flash on a hit
constexpr float kFallbackGroundSize = 400.0f;
constexpr float kFarDistance = 30.0f;      // beyond this a creature is a few dozen pixels: coarse mesh

// Cheap value noise for grass patches.
float Hash(float x, float z) {
  const float h = std::sin(x * 12.9898f + z * 78.233f) * 43758.5453f;
  return h - std::floor(h);
}

glm::vec4 GroundColor(float height, float slope, const glm::vec3& p) {
  (void)height;
  glm::vec3 c;
  if (slope > 38.0f) {
    c = palette::kRock;
  } else if (slope > 22.0f) {
    c = palette::kDirt;
  } else {
    // Soft patches of darker grass, a few metres across.
    const float patch = 0.5f + 0.25f * std::sin(p.x * 0.11f + std::sin(p.z * 0.07f) * 2.0f) +
                        0.25f * std::sin(p.z * 0.13f - p.x * 0.05f);
    c = glm::mix(palette::kGrass, palette::kDarkGrass, std::clamp(patch, 0.0f, 1.0f) * 0.7f);
    c *= 0.98f + Hash(p.x, p.z) * 0.04f;
  }
  return {c, 0.0f};
}

void SetMat4(const ShaderProgram& p, const char* name, const glm::mat4& m) {
  glUniformMatrix4fv(p.Location(name), 1, GL_FALSE, glm::value_ptr(m));
}
void SetVec3(const ShaderProgram& p, const char* name, const glm::vec3& v) { glUniform3fv(p.Location(name), 1, glm::value_ptr(v)); }

using Planes = std::array<glm::vec4, 6>;

Planes FrustumPlanes(const glm::mat4& m) {
  Planes planes;
  for (int i = 0; i < 3; ++i) {
    planes[static_cast<size_t>(i * 2)] = glm::vec4(m[0][3] + m[0][i], m[1][3] + m[1][i], m[2][3] + m[2][i], m[3][3] + m[3][i]);
    planes[static_cast<size_t>(i * 2 + 1)] = glm::vec4(m[0][3] - m[0][i], m[1][3] - m[1][i], m[2][3] - m[2][i], m[3][3] - m[3][i]);
  }
  for (auto& p : planes) p /= glm::length(glm::vec3(p));
  return planes;
}

bool SphereVisible(const Planes& planes, const glm::vec3& c, float r) {
  for (const auto& p : planes)
    if (glm::dot(glm::vec3(p), c) + p.w < -r) return false;
  return true;
}

}  // namespace

bool WorldRenderer::Init() {
  using namespace world_shaders;
  if (!lit_.Build("lit", kLitVertex, kLitFragment) || !depth_.Build("depth", kDepthVertex, kDepthFragment) ||
      !sky_.Build("sky", kSkyVertex, kSkyFragment))
    return false;
  glGenVertexArrays(1, &skyVao_);
  return true;
}

void WorldRenderer::UpdateGround() {
  const Terrain* terrain = Terrain::activeTerrain();
  if (groundBuilt_ && terrain == groundFor_) return;
  std::vector<MeshVertex> vertices;
  if (terrain) {
    std::vector<float> heights;
    heights.reserve(static_cast<size_t>(terrain->resolutionX()) * static_cast<size_t>(terrain->resolutionZ()));
    for (int z = 0; z < terrain->resolutionZ(); ++z)
      for (int x = 0; x < terrain->resolutionX(); ++x) heights.push_back(terrain->GetHeight(x, z));
    const glm::mat4 corner = glm::translate(glm::mat4(1.0f), terrain->transform().position());
    AppendHeightField(terrain->resolutionX(), terrain->resolutionZ(), heights, terrain->sizeX(), terrain->sizeZ(),
                      corner, GroundColor, vertices);
  } else {
    // No terrain: a meadow plane at y = 0, so creatures stand on something.
    constexpr int kCells = 64;
    const std::vector<float> flat(static_cast<size_t>(kCells * kCells), 0.0f);
    const glm::mat4 corner =
        glm::translate(glm::mat4(1.0f), glm::vec3(-kFallbackGroundSize * 0.5f, 0.0f, -kFallbackGroundSize * 0.5f));
    AppendHeightField(kCells, kCells, flat, kFallbackGroundSize, kFallbackGroundSize, corner, GroundColor, vertices);
  }
  ground_.Upload(vertices);
  groundFor_ = terrain;
  groundBuilt_ = true;
}

void WorldRenderer::UpdateWater() {
  // Water is a volume the game tags "Swim" or "Water"; its surface is the
  // top of the box (or just above the ground where the box stands on flat land).
  std::vector<MeshVertex> vertices;
  for (const char* tag : {"Swim", "Water"}) {
    for (GameObject* go : GameObject::FindGameObjectsWithTag(tag)) {
      // A drinking volume inside a swimming one is the same water: drawn once.
      if (const Transform* parent = go->transform().parent(); parent && parent->gameObject().CompareTag("Swim")) continue;
      const BoxCollider* box = go->GetComponent<BoxCollider>();
      const glm::vec3 scale = go->transform().lossyScale();
      const glm::vec3 size = box ? box->size * scale : glm::vec3(10.0f, 1.0f, 10.0f) * scale;
      const glm::vec3 centre = go->transform().position() + (box ? box->center * scale : glm::vec3(0.0f));
      const float ground = GroundHeightAt(centre);
      float top = centre.y + size.y * 0.5f;
      if (ground > top - 0.3f || ground > centre.y - size.y * 0.5f + 0.1f) top = ground + 0.06f;
      const glm::mat4 place = glm::translate(glm::mat4(1.0f), glm::vec3(centre.x - size.x * 0.5f, top, centre.z - size.z * 0.5f));
      const std::vector<float> flat(64, 0.0f);
      AppendHeightField(8, 8, flat, size.x, size.z, place,
                        [](float, float, const glm::vec3&) { return glm::vec4(1.0f); }, vertices);
    }
  }
  water_.Upload(vertices, GL_DYNAMIC_DRAW);
}

void WorldRenderer::CollectInstances(float clock, const RenderView& view) {
  ++frame_;
  instances_.clear();
  labels_.clear();
  const float dt = std::max(clock - lastClock_, 1e-4f);
  lastClock_ = clock;
  const Planes planes = FrustumPlanes(view.viewProjection());
  auto add = [&](Renderer* r) {
    if (!r->enabled() || r->mesh.empty()) return;
    GameObject& go = r->gameObject();
    const LoadedModel& model = models_.Get(r->mesh);
    const Transform& t = go.transform();
    const glm::vec3 pos = t.position();
    auto [it, fresh] = tracks_.try_emplace(&go);
    Track& track = it->second;
    if (fresh) {
      track.lastPosition = pos;
      track.phase = Hash(pos.x, pos.z) * 10.0f;
    }
    const glm::vec3 moved = pos - track.lastPosition;
    track.speed += (glm::length(glm::vec2(moved.x, moved.z)) / dt - track.speed) * 0.25f;
    track.lastPosition = pos;
    track.seenFrame = frame_;

    Instance inst{&model, t.localToWorldMatrix(), r->material.color.vec4(), ReadAnimationState(go), 0.0f, r->castShadows,
                  glm::distance(pos, view.eye) > kFarDistance};
    if (const StatusC* status = go.GetComponent<StatusC>()) {
      if (!fresh && status->health < track.lastHealth) track.flashUntil = clock + kFlashSeconds;
      track.lastHealth = status->health;
      if (status->health <= 0) {
        if (track.deadSince < 0.0f) track.deadSince = clock;
        inst.motion.kind = MotionKind::Death;
        inst.motion.stateTime = clock - track.deadSince;
      } else {
        track.deadSince = -1.0f;
      }
    }
    inst.motion.speed = track.speed;
    inst.motion.clock = clock;
    inst.motion.phase = track.phase;
    inst.flash = clock < track.flashUntil ? 0.7f : 0.0f;
    const float radius = model.data.height * std::max({t.lossyScale().x, t.lossyScale().y, t.lossyScale().z}) * 1.5f + 0.5f;
    if (!SphereVisible(planes, pos + glm::vec3(0, radius * 0.5f, 0), radius)) {
      if (inst.castShadows && glm::distance(pos, view.focus) < kShadowRadius) {
        inst.tint.w = -1.0f;  // shadow only
        instances_.push_back(inst);
      }
      return;
    }
    instances_.push_back(inst);
    if (model.fallback) labels_.push_back({r->mesh, pos + glm::vec3(0, model.data.height * t.lossyScale().y + 0.3f, 0)});
  };
  for (MeshRenderer* r : Engine::Current().FindObjectsOfType<MeshRenderer>()) add(r);
  for (SkinnedMeshRenderer* r : Engine::Current().FindObjectsOfType<SkinnedMeshRenderer>()) add(r);
  // Forget creatures that are gone.
  std::erase_if(tracks_, [this](const auto& entry) { return entry.second.seenFrame != frame_; });
}

void WorldRenderer::DrawInstance(const ShaderProgram& program, const Instance& inst, bool coarse) {
  const ModelData& data = inst.model->data;
  std::array<glm::mat4, kMaxJoints> jointMatrix;
  const size_t jointCount = std::min(data.joints.size(), jointMatrix.size());
  for (size_t j = 0; j < jointCount; ++j) {
    const ModelJoint& joint = data.joints[j];
    const JointPose pose = PoseJoint(inst.motion, joint.name);
    const glm::mat4 parent = joint.parent >= 0 ? jointMatrix[static_cast<size_t>(joint.parent)] : glm::mat4(1.0f);
    jointMatrix[j] = parent * glm::translate(glm::mat4(1.0f), joint.pivot + pose.offset) * glm::mat4_cast(pose.rotation) *
                     glm::scale(glm::mat4(1.0f), pose.scale) * glm::translate(glm::mat4(1.0f), -joint.pivot);
  }
  // One draw for the whole creature: the vertices carry their joint's index.
  SetMat4(program, "uModel", inst.world);
  glUniformMatrix4fv(program.Location("uJoints"), static_cast<GLsizei>(jointCount), GL_FALSE, glm::value_ptr(jointMatrix[0]));
  (coarse ? inst.model->farMesh : inst.model->mesh).DrawAll();
  ++drawCalls_;
}

void WorldRenderer::DrawInstances(const ShaderProgram& program, bool shadowPass) {
  const GLint tint = shadowPass ? -1 : program.Location("uTint");
  const GLint flash = shadowPass ? -1 : program.Location("uFlash");
  for (const Instance& inst : instances_) {
    if (shadowPass ? !inst.castShadows : inst.tint.w < 0.0f) continue;
    if (!shadowPass) {
      glUniform4f(tint, inst.tint.x, inst.tint.y, inst.tint.z, 1.0f);
      glUniform1f(flash, inst.flash);
    }
    // Shadows are soft and small: the coarse mesh casts them.
    DrawInstance(program, inst, shadowPass || inst.far);
  }
}

void WorldRenderer::DrawShadowPass(const glm::mat4& lightViewProj, int size, unsigned target) {
  if (shadowSize_ != size) {
    if (!shadowTexture_) {
      glGenTextures(1, &shadowTexture_);
      glGenFramebuffers(1, &shadowFbo_);
    }
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    shadowSize_ = size;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, size, size);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.0f);
  depth_.Use();
  SetMat4(depth_, "uLightViewProj", lightViewProj);
  DrawInstances(depth_, true);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, target);
}

void WorldRenderer::DrawSky(const RenderView& view) {
  // At the far plane, behind everything drawn before it.
  glDepthMask(GL_FALSE);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);  // a screen triangle, whatever the view's handedness
  sky_.Use();
  SetMat4(sky_, "uInvViewProj", glm::inverse(view.viewProjection()));
  SetVec3(sky_, "uEye", view.eye);
  SetVec3(sky_, "uTop", palette::kSkyTop);
  SetVec3(sky_, "uHorizon", palette::kHorizon);
  SetVec3(sky_, "uSunDir", kSunDir);
  glBindVertexArray(skyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
}

void WorldRenderer::SetLitUniforms(const RenderView& view, const glm::mat4& lightViewProj, float clock, bool shadows) {
  lit_.Use();
  SetMat4(lit_, "uViewProj", view.viewProjection());
  SetMat4(lit_, "uLightViewProj", lightViewProj);
  SetVec3(lit_, "uSunDir", kSunDir);
  SetVec3(lit_, "uSunColor", palette::kSun);
  SetVec3(lit_, "uSkyColor", palette::kSkyTop);
  SetVec3(lit_, "uGroundColor", palette::kGroundBounce);
  SetVec3(lit_, "uFogColor", palette::kHorizon);
  SetVec3(lit_, "uEye", view.eye);
  glUniform1f(lit_.Location("uFogStart"), view.farPlane * 0.25f);
  glUniform1f(lit_.Location("uFogEnd"), view.farPlane * 0.7f);
  glUniform1f(lit_.Location("uTime"), clock);
  glUniform1f(lit_.Location("uShadows"), shadows ? 1.0f : 0.0f);
  glUniform1f(lit_.Location("uShadowTexel"), 1.0f / static_cast<float>(std::max(shadowSize_, 1)));
  glUniform1f(lit_.Location("uAlpha"), 1.0f);
  glUniform1f(lit_.Location("uWater"), 0.0f);
  glUniform1f(lit_.Location("uFlash"), 0.0f);
  glUniform4f(lit_.Location("uTint"), 1, 1, 1, 1);
  glUniform1i(lit_.Location("uShadowMap"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, shadows ? shadowTexture_ : 0);
}

void WorldRenderer::Render(const RenderView& view, float clock, const WorldRenderSettings& settings, unsigned target) {
  drawCalls_ = 0;
  UpdateGround();
  UpdateWater();
  CollectInstances(clock, view);

  const glm::vec3 focus = view.focus;
  const glm::mat4 lightView = glm::lookAt(focus + kSunDir * 80.0f, focus, glm::vec3(0, 1, 0));
  const glm::mat4 lightProj = glm::ortho(-kShadowRadius, kShadowRadius, -kShadowRadius, kShadowRadius, 1.0f, 200.0f);
  const glm::mat4 lightViewProj = lightProj * lightView;
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  if (settings.shadows) DrawShadowPass(lightViewProj, settings.shadowMapSize, target);

  glViewport(0, 0, view.viewportWidth, view.viewportHeight);
  glClearColor(palette::kHorizon.x, palette::kHorizon.y, palette::kHorizon.z, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // the view mirrors x (see render_view.cpp)
  glEnable(GL_DEPTH_TEST);
  // Near to far (creatures, ground, sky) so hidden pixels are never shaded.
  SetLitUniforms(view, lightViewProj, clock, settings.shadows);
  DrawInstances(lit_, false);
  SetMat4(lit_, "uModel", glm::mat4(1.0f));
  SetMat4(lit_, "uJoints[0]", glm::mat4(1.0f));
  glUniform4f(lit_.Location("uTint"), 1, 1, 1, 1);
  glUniform1f(lit_.Location("uFlash"), 0.0f);
  ground_.DrawAll();
  ++drawCalls_;
  DrawSky(view);
  lit_.Use();

  if (water_.count() > 0) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glUniform4f(lit_.Location("uTint"), 1, 1, 1, 1);
    glUniform1f(lit_.Location("uFlash"), 0.0f);
    glUniform1f(lit_.Location("uWater"), 1.0f);
    glUniform1f(lit_.Location("uAlpha"), 0.78f);
    SetMat4(lit_, "uModel", glm::mat4(1.0f));
    SetMat4(lit_, "uJoints[0]", glm::mat4(1.0f));
    water_.DrawAll();
    ++drawCalls_;
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
  glBindVertexArray(0);
}

}  // namespace wildkin
