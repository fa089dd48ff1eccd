#pragma once
// Draws the scene's world: sky gradient, terrain from the physics height
// field (coloured by slope), water planes, every Renderer's model posed by
// its motion, one sun with a shadow map, fog to the horizon colour. Reads
// the scene only.

#include <glm/glm.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "frontend/frustum.h"
#include "frontend/gpu_mesh.h"
#include "frontend/impostor_renderer.h"
#include "frontend/lit_programs.h"
#include "frontend/model_library.h"
#include "frontend/motion.h"
#include "frontend/render_view.h"
#include "frontend/shader_program.h"
#include "frontend/skin_tint.h"
#include "frontend/terrain_mesh.h"

namespace wildkin {

class GameObject;
class Terrain;

// A fallback box's label, for the interface painter.
struct WorldLabel {
  std::string text;
  glm::vec3 position{0.0f};  // world, above the model
};

// What the last frame submitted, for the benchmark and the frame-time overlay.
struct WorldRenderStats {
  int drawCalls = 0;
  long vertices = 0;      // distinct vertices shaded in all passes
  long triangles = 0;
  int creatures = 0;      // models drawn in the main pass (impostors included)
  int impostors = 0;      // of those, drawn as a picture on a quad
  int shadowCasters = 0;  // models drawn into the shadow map
};

struct WorldRenderSettings {
  bool shadows = true;
  int shadowMapSize = 1024;
};

class WorldRenderer {
 public:
  // False after a log line when the shaders do not build.
  bool Init();
  // Into `target` (0: the window).
  void Render(const RenderView& view, float clock, const WorldRenderSettings& settings, unsigned target = 0);

  const std::vector<WorldLabel>& labels() const { return labels_; }
  int drawCalls() const { return stats_.drawCalls; }
  const WorldRenderStats& stats() const { return stats_; }
  ModelLibrary& models() { return models_; }

 private:
  struct Track {  // what the renderer remembers of a creature between frames
    glm::vec3 lastPosition{0.0f};
    float speed = 0.0f;
    float phase = 0.0f;
    int lastHealth = 0;
    float flashUntil = 0.0f;
    float deadSince = -1.0f;
    int seenFrame = 0;
  };
  struct Instance {
    const LoadedModel* model;
    glm::vec4 tint;
    float flash;
    float distance;     // from the eye, for near-to-far order
    int detail;         // 0 near, 1 far (coarse mesh), 2 distant (coarser)
    bool inView;        // drawn in the main pass
    bool castsShadow;   // drawn into the shadow map
    bool inShadowBox;   // may be shadowed: drawn with the shadow look-ups
    bool impostor;      // drawn in the main pass as a quad (ImpostorRenderer)
    size_t firstJoint;  // its posed joints in joints_ (world matrix included)
    size_t jointCount;
  };

  void CollectInstances(float clock, const RenderView& view, const Frustum& viewFrustum, const Frustum& shadowBox);
  void PoseInstance(Instance& inst, const glm::mat4& world, const MotionInput& motion);
  void UpdateGround();
  void UpdateWater();
  void DrawShadowPass(const glm::mat4& lightViewProj, int size, unsigned target);
  void DrawCreatures(bool shadows);
  void DrawGround(const RenderView& view, const Frustum& viewFrustum, const Frustum& shadowBox, bool shadows);
  void DrawWater(bool shadows);
  void DrawImpostors(const LitFrame& frame);
  void DrawSky(const RenderView& view);
  void Count(size_t vertices, size_t elements);
  // Sends what was drawn so far to be rasterized while more is submitted.
  void HandOver();
  // Whether a caster's shadow may fall on the sphere: their discs seen from
  // the sun overlap. Where none does the shadow map holds nothing to find.
  bool ShadowMayFall(const glm::vec3& centre, float radius) const;
  // Whether the sphere comes nearer the eye than creatures cast shadows.
  bool CreatureShadowReaches(const glm::vec3& centre, float radius) const;

  LitPrograms lit_;
  ImpostorRenderer impostors_;
  ShaderProgram depth_;
  GLint depthLightViewProj_ = -1;
  GLint depthJoints_ = -1;
  ShaderProgram sky_;        // with the sun's glow
  ShaderProgram sunlessSky_;  // without: when the view does not come near the sun
  GLuint skyVao_ = 0;
  GLuint shadowFbo_ = 0;
  GLuint shadowTexture_ = 0;
  int shadowSize_ = 0;

  ModelLibrary models_;
  SkinTint skins_;
  TerrainMesh ground_;
  std::vector<const TerrainMesh::Chunk*> visibleChunks_;
  std::vector<GpuMesh::Range> groundBatch_;  // DrawGround's ranges of one draw
  const Terrain* groundFor_ = nullptr;
  bool groundBuilt_ = false;
  GpuMesh water_;
  std::vector<MeshVertex> waterVertices_;  // what water_ holds
  bool waterUploaded_ = false;
  std::vector<Instance> instances_;  // nearest first after CollectInstances
  std::vector<glm::mat4> joints_;
  glm::mat4 lightView_{1.0f};
  glm::vec3 eye_{0.0f};                // this frame's
  float creatureShadowReach_ = 1e30f;  // metres from the eye
  std::vector<glm::vec3> casterDiscs_;  // x, y in the sun's view (metres), radius
  std::map<const GameObject*, Track> tracks_;
  std::vector<WorldLabel> labels_;
  int frame_ = 0;
  size_t unflushedTriangles_ = 0;  // submitted since the last HandOver
  WorldRenderStats stats_;
  float lastClock_ = 0.0f;
};

}  // namespace wildkin
