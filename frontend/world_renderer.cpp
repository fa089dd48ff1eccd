#include "frontend/world_renderer.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "frontend/palette.h"
#include "frontend/sky_area.h"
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

constexpr float kShadowRadius = 35.0f;     // metres around the focus the shadow map covers
// Creatures this far beyond the focus (as seen from the eye) cast no
// shadow: past that one is a few dozen pixels tall and its shadow a smudge,
// while casting it, and looking it up on the ground round it, are a good
// part of the frame in a herd. Scenery keeps its shadows to the box's edge.
constexpr float kCreatureShadowReach = 23.0f;
constexpr float kFlashSeconds = 0.15f;     // white flash on a hit
constexpr float kFallbackGroundSize = 400.0f;
constexpr float kFarDistance = 30.0f;      // beyond this a creature is a few dozen pixels: coarse mesh
constexpr float kDistantDistance = 45.0f;  // beyond this it is 10-15 pixels tall: coarser still
// Beyond this a creature may be a picture (ImpostorRenderer), as soon as its
// pictures are large enough not to be magnified there.
constexpr float kImpostorDistance = 20.0f;
// The ground's shadow tiles, in cells a side (a cell is 1.25 m on the bench terrain):
// a ground pixel takes the shadow look-ups only where its tile lies under a
// caster, and the tiles round the animals in front of the eye are large on
// screen, so a small tile leaves many of their pixels without look-ups for
// a few more draws. Chunks are 8 cells a side.
constexpr int kChunkCells = 8;
constexpr int kShadowTileCells = 1;
// Triangles submitted before they are handed to the rasterizer (HandOver).
constexpr size_t kHandOverTriangles = 2000;

int DetailAt(float distance) { return distance > kDistantDistance ? 2 : distance > kFarDistance ? 1 : 0; }

const GpuMesh& MeshOf(const LoadedModel& model, int detail) {
  return detail == 0 ? model.mesh : detail == 1 ? model.farMesh : model.distantMesh;
}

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

void SetVec3(const ShaderProgram& p, const char* name, const glm::vec3& v) { glUniform3fv(p.Location(name), 1, glm::value_ptr(v)); }
void SetMat4(const ShaderProgram& p, const char* name, const glm::mat4& m) {
  glUniformMatrix4fv(p.Location(name), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace

bool WorldRenderer::Init() {
  using namespace world_shaders;
  if (!lit_.Build() || !impostors_.Init() || !depth_.Build("depth", kDepthVertex, kDepthFragment) ||
      !sky_.Build("sky", kSkyVertex, kSkyFragment, "#define SUN\n") ||
      !sunlessSky_.Build("sky without the sun", kSkyVertex, kSkyFragment))
    return false;
  depthLightViewProj_ = depth_.Location("uLightViewProj");
  depthJoints_ = depth_.Location("uJoints");
  glGenVertexArrays(1, &skyVao_);
  return true;
}

void WorldRenderer::UpdateGround() {
  const Terrain* terrain = Terrain::activeTerrain();
  if (groundBuilt_ && terrain == groundFor_) return;
  std::vector<MeshVertex> vertices;
  int cols = 0, rows = 0;
  if (terrain) {
    cols = terrain->resolutionX();
    rows = terrain->resolutionZ();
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
    cols = rows = kCells;
  }
  ground_.Build(vertices, cols, rows, kChunkCells, kShadowTileCells);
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
  // Rebuilt (a few hundred vertices) to follow the volumes, uploaded only when it changed.
  const bool same = vertices.size() == waterVertices_.size() &&
                    (vertices.empty() || std::memcmp(vertices.data(), waterVertices_.data(),
                                                     vertices.size() * sizeof(MeshVertex)) == 0);
  if (same && waterUploaded_) return;
  water_.Upload(vertices, GL_DYNAMIC_DRAW);
  waterVertices_ = std::move(vertices);
  waterUploaded_ = true;
}

void WorldRenderer::CollectInstances(float clock, const RenderView& view, const Frustum& viewFrustum,
                                     const Frustum& shadowBox) {
  ++frame_;
  instances_.clear();
  joints_.clear();
  casterDiscs_.clear();
  labels_.clear();
  impostors_.Begin();
  // Pixels a metre covers at one metre from the eye (perspective) or anywhere (orthographic).
  const float focal = 0.5f * static_cast<float>(view.viewportHeight) * view.projection[1][1];
  const bool perspective = view.projection[3][3] == 0.0f;
  const float dt = std::max(clock - lastClock_, 1e-4f);
  lastClock_ = clock;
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

    MotionInput motion = ReadAnimationState(go);
    const float distance = glm::distance(pos, view.eye);
    Instance inst{&model, skins_.For(model.data, r->material), 0.0f, distance, DetailAt(distance), false, false, false,
                  false, 0, 0};
    const StatusC* status = go.GetComponent<StatusC>();  // a creature's statistics
    const bool creature = status != nullptr;
    if (status) {
      if (!fresh && status->health < track.lastHealth) track.flashUntil = clock + kFlashSeconds;
      track.lastHealth = status->health;
      if (status->health <= 0) {
        if (track.deadSince < 0.0f) track.deadSince = clock;
        motion.kind = MotionKind::Death;
        motion.stateTime = clock - track.deadSince;
      } else {
        track.deadSince = -1.0f;
      }
    }
    motion.speed = track.speed;
    motion.clock = clock;
    motion.phase = track.phase;
    inst.flash = clock < track.flashUntil ? 0.7f : 0.0f;
    const float radius = model.data.height * std::max({t.lossyScale().x, t.lossyScale().y, t.lossyScale().z}) * 1.5f + 0.5f;
    const glm::vec3 centre = pos + glm::vec3(0, radius * 0.5f, 0);
    inst.inView = viewFrustum.Touches(centre, radius);
    // Only what lies in the sun's box can cast a shadow or be shadowed; a
    // creature's shadow falls within its radius of it.
    inst.inShadowBox = shadowBox.Touches(centre, radius);
    inst.castsShadow =
        r->castShadows && inst.inShadowBox && (!creature || CreatureShadowReaches(centre, 2.0f * radius));
    if (!inst.inView && !inst.castsShadow) return;
    const glm::mat4 world = t.localToWorldMatrix();
    // Far creatures are a picture on a quad; their shadows keep the mesh.
    if (inst.inView && distance > kImpostorDistance)
      inst.impostor = impostors_.Add(model, world, motion, glm::vec3(inst.tint), inst.flash, view.eye,
                                     perspective ? focal / std::max(distance, 1e-3f) : focal);
    if (!inst.impostor || inst.castsShadow) PoseInstance(inst, world, motion);
    if (inst.castsShadow) {
      // Its shadow falls within its posed parts' sphere seen from the sun.
      const glm::vec4 bound = PosedBound(model, &joints_[inst.firstJoint], inst.jointCount);
      casterDiscs_.push_back(glm::vec3(glm::vec2(lightView_ * glm::vec4(glm::vec3(bound), 1.0f)), bound.w));
    }
    instances_.push_back(inst);
    if (inst.inView && model.fallback)
      labels_.push_back({r->mesh, pos + glm::vec3(0, model.data.height * t.lossyScale().y + 0.3f, 0)});
  };
  for (MeshRenderer* r : Engine::Current().FindObjectsOfType<MeshRenderer>()) add(r);
  for (SkinnedMeshRenderer* r : Engine::Current().FindObjectsOfType<SkinnedMeshRenderer>()) add(r);
  // Near to far, so the depth test hides what stands behind before it is shaded.
  std::stable_sort(instances_.begin(), instances_.end(),
                   [](const Instance& a, const Instance& b) { return a.distance < b.distance; });
  // Forget creatures that are gone.
  std::erase_if(tracks_, [this](const auto& entry) { return entry.second.seenFrame != frame_; });
}

void WorldRenderer::PoseInstance(Instance& inst, const glm::mat4& world, const MotionInput& motion) {
  // Posed once per frame for both passes; the world matrix is folded in so
  // the shaders do one matrix product per vertex.
  inst.firstJoint = joints_.size();
  PoseModel(inst.model->data, motion, world, joints_);
  inst.jointCount = joints_.size() - inst.firstJoint;
}

bool WorldRenderer::CreatureShadowReaches(const glm::vec3& centre, float radius) const {
  return glm::distance(centre, eye_) - radius < creatureShadowReach_;
}

bool WorldRenderer::ShadowMayFall(const glm::vec3& centre, float radius) const {
  const glm::vec2 at(lightView_ * glm::vec4(centre, 1.0f));
  for (const glm::vec3& disc : casterDiscs_)
    if (glm::distance(at, glm::vec2(disc)) < radius + disc.z) return true;
  return false;
}

void WorldRenderer::HandOver() {
  // A software renderer (llvmpipe) sets up and bins triangles on the
  // calling thread and starts filling their pixels on its own threads only
  // when the batch is flushed: flushed every few thousand triangles and at
  // the end of each pass, the pixels of one batch are filled while the next
  // is set up, instead of all of them after the last draw. Only the order
  // of work changes, not a pixel; a hardware driver takes a flush as a hint.
  glFlush();
  unflushedTriangles_ = 0;
}

void WorldRenderer::Count(size_t vertices, size_t elements) {
  ++stats_.drawCalls;
  stats_.vertices += static_cast<long>(vertices);
  stats_.triangles += static_cast<long>(elements / 3);
  unflushedTriangles_ += elements / 3;
  if (unflushedTriangles_ >= kHandOverTriangles) HandOver();
}

void WorldRenderer::DrawCreatures(bool shadows) {
  for (const Instance& inst : instances_) {
    if (!inst.inView) continue;
    if (inst.impostor) {
      ++stats_.creatures;
      ++stats_.impostors;
      continue;
    }
    // Near creatures are big on screen and smooth-shaded: light per pixel.
    lit_.Use(inst.detail > 0 ? LitSurface::Flat : LitSurface::Smooth, shadows && inst.inShadowBox);
    lit_.SetSurface(glm::vec4(glm::vec3(inst.tint), 1.0f), inst.flash);
    lit_.SetJoints(&joints_[inst.firstJoint], inst.jointCount);
    const GpuMesh& mesh = MeshOf(*inst.model, inst.detail);
    mesh.DrawAll();
    Count(mesh.vertexCount(), mesh.count());
    ++stats_.creatures;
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
  glUniformMatrix4fv(depthLightViewProj_, 1, GL_FALSE, glm::value_ptr(lightViewProj));
  // Creatures drawn as meshes shade themselves from the map, so both sides
  // of them go in; a creature drawn as a picture only shadows the ground and
  // others, which its sunlit side alone does.
  for (bool pictures : {false, true}) {
    if (pictures) {
      glEnable(GL_CULL_FACE);
      glCullFace(GL_BACK);
      glFrontFace(GL_CCW);  // the sun's view is not mirrored
    }
    for (const Instance& inst : instances_) {
      if (!inst.castsShadow || inst.impostor != pictures) continue;
      glUniformMatrix4fv(depthJoints_, static_cast<GLsizei>(inst.jointCount), GL_FALSE,
                         glm::value_ptr(joints_[inst.firstJoint]));
      // Shadows are soft and small: a mesh one step coarser casts them.
      const GpuMesh& mesh = inst.detail == 0 ? inst.model->farShadow : inst.model->distantShadow;
      mesh.DrawAll();
      Count(mesh.vertexCount(), mesh.count());
      ++stats_.shadowCasters;
    }
  }
  glDisable(GL_CULL_FACE);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, target);
}

void WorldRenderer::DrawImpostors(const LitFrame& frame) {
  glDisable(GL_CULL_FACE);  // quads turned to the eye: either winding
  const int calls = impostors_.Draw(frame);
  stats_.drawCalls += calls;
  stats_.vertices += static_cast<long>(impostors_.quads() * 6);
  stats_.triangles += static_cast<long>(impostors_.quads() * 2);
  glEnable(GL_CULL_FACE);
  glActiveTexture(GL_TEXTURE0);
}

void WorldRenderer::DrawSky(const RenderView& view) {
  // Only above the horizon, widened by two pixels: below it the sky is the
  // clear colour already.
  const glm::mat4 invViewProj = glm::inverse(view.viewProjection());
  const float pixel = 2.0f / static_cast<float>(std::max(std::min(view.viewportWidth, view.viewportHeight), 1));
  const std::vector<glm::vec2> area = SkyArea(invViewProj, view.eye, 2.0f * pixel);
  if (area.empty()) return;
  // At the far plane, behind everything drawn before it.
  glDepthMask(GL_FALSE);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);  // a screen triangle, whatever the view's handedness
  // The glow adds x^180 * 0.8 at cos x of the angle to the sun: 2e-8 at 25
  // degrees, nothing a pixel shows.
  const ShaderProgram& sky = SunMayShow(invViewProj, view.eye, kSunDirection, glm::radians(25.0f)) ? sky_ : sunlessSky_;
  sky.Use();
  SetMat4(sky, "uInvViewProj", invViewProj);
  glUniform2fv(sky.Location("uCorners"), static_cast<GLsizei>(area.size()), glm::value_ptr(area[0]));
  SetVec3(sky, "uEye", view.eye);
  SetVec3(sky, "uTop", palette::kSkyTop);
  SetVec3(sky, "uHorizon", palette::kHorizon);
  SetVec3(sky, "uSunDir", kSunDirection);
  glBindVertexArray(skyVao_);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>((area.size() - 2) * 3));
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
}

void WorldRenderer::DrawGround(const RenderView& view, const Frustum& viewFrustum, const Frustum& shadowBox,
                               bool shadows) {
  ground_.Visible(viewFrustum, view.eye, visibleChunks_);
  // The ground casts no shadow: only the tiles under a caster look one up.
  auto shadowed = [&](const TerrainMesh::Block& b) {
    return shadows && shadowBox.Touches(b.centre, b.radius) && ShadowMayFall(b.centre, b.radius);
  };
  // Ranges of one variant, nearest first, go in one call, up to the
  // hand-over size: the order of drawing is the same as range by range.
  groundBatch_.clear();
  bool batchShadows = false;
  size_t batchIndices = 0, batchVertices = 0;
  auto emit = [&] {
    if (groundBatch_.empty()) return;
    lit_.Use(LitSurface::Ground, batchShadows);
    lit_.SetSurface(glm::vec4(1.0f), 0.0f);
    ground_.mesh().DrawRanges(groundBatch_);
    Count(batchVertices, batchIndices);
    groundBatch_.clear();
    batchIndices = batchVertices = 0;
  };
  auto draw = [&](size_t first, size_t count, size_t vertices, bool withShadows) {
    if (withShadows != batchShadows || unflushedTriangles_ + (batchIndices + count) / 3 >= kHandOverTriangles) emit();
    batchShadows = withShadows;
    groundBatch_.push_back({first, count});
    batchIndices += count;
    batchVertices += vertices;
  };
  for (const TerrainMesh::Chunk* chunk : visibleChunks_) {
    if (!shadowed(*chunk)) {
      draw(chunk->first, chunk->count, chunk->vertices, false);
      continue;
    }
    // Runs of tiles alike are one draw.
    size_t i = 0;
    while (i < chunk->tiles.size()) {
      const bool s = shadowed(chunk->tiles[i]);
      size_t j = i + 1;
      while (j < chunk->tiles.size() && shadowed(chunk->tiles[j]) == s) ++j;
      const size_t first = chunk->tiles[i].first;
      const size_t end = chunk->tiles[j - 1].first + chunk->tiles[j - 1].count;
      size_t vertices = 0;  // about: the tiles' edges are counted twice
      for (size_t k = i; k < j; ++k) vertices += chunk->tiles[k].vertices;
      draw(first, end - first, vertices, s);
      i = j;
    }
  }
  emit();
}

void WorldRenderer::DrawWater(bool shadows) {
  if (water_.count() == 0) return;
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  lit_.Use(LitSurface::Water, shadows);
  lit_.SetSurface(glm::vec4(1.0f), 0.0f, 0.78f);
  water_.DrawAll();
  Count(water_.count(), water_.count());
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void WorldRenderer::Render(const RenderView& view, float clock, const WorldRenderSettings& settings, unsigned target) {
  stats_ = {};
  UpdateGround();
  UpdateWater();

  const glm::vec3 focus = view.focus;
  lightView_ = glm::lookAt(focus + kSunDirection * 80.0f, focus, glm::vec3(0, 1, 0));
  const glm::mat4 lightProj = glm::ortho(-kShadowRadius, kShadowRadius, -kShadowRadius, kShadowRadius, 1.0f, 200.0f);
  const glm::mat4 lightViewProj = lightProj * lightView_;
  const Frustum viewFrustum(view.viewProjection());
  const Frustum shadowBox(lightViewProj);
  eye_ = view.eye;
  // An orthographic view sees everything at one size: every creature casts.
  const bool perspective = view.projection[3][3] == 0.0f;
  creatureShadowReach_ = perspective ? glm::distance(view.eye, focus) + kCreatureShadowReach : 1e30f;
  CollectInstances(clock, view, viewFrustum, shadowBox);

  // The view's clear goes first, so the rasterizer threads clear it while
  // the shadow casters are set up.
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glViewport(0, 0, view.viewportWidth, view.viewportHeight);
  glClearColor(palette::kHorizon.x, palette::kHorizon.y, palette::kHorizon.z, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  HandOver();
  if (settings.shadows) DrawShadowPass(lightViewProj, settings.shadowMapSize, target);

  glViewport(0, 0, view.viewportWidth, view.viewportHeight);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // the view mirrors x (see render_view.cpp)
  glEnable(GL_DEPTH_TEST);
  LitFrame frame;
  frame.viewProj = view.viewProjection();
  frame.lightViewProj = lightViewProj;
  frame.eye = view.eye;
  frame.fogStart = view.farPlane * 0.25f;
  frame.fogEnd = view.farPlane * 0.7f;
  frame.time = clock;
  frame.shadowTexel = 1.0f / static_cast<float>(std::max(shadowSize_, 1));
  lit_.SetFrame(frame);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, settings.shadows ? shadowTexture_ : 0);
  // Near to far (creatures, ground, sky) so hidden pixels are never shaded;
  // each pass handed to the rasterizer as it is submitted (HandOver).
  DrawCreatures(settings.shadows);
  HandOver();
  DrawImpostors(frame);
  HandOver();
  DrawGround(view, viewFrustum, shadowBox, settings.shadows);
  HandOver();
  DrawSky(view);
  DrawWater(settings.shadows);
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
  glBindVertexArray(0);
}

}  // namespace wildkin
