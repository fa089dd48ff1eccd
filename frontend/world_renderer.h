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

#include "frontend/gpu_mesh.h"
#include "frontend/model_library.h"
#include "frontend/motion.h"
#include "frontend/render_view.h"
#include "frontend/shader_program.h"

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
  long vertices = 0;      // vertices submitted in all passes
  int creatures = 0;      // models drawn in the main pass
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
    glm::mat4 world;
    glm::vec4 tint;
    MotionInput motion;
    float flash;
    bool castShadows;
    bool far;  // drawn with the coarse mesh
  };

  void CollectInstances(float clock, const RenderView& view);
  void UpdateGround();
  void UpdateWater();
  void DrawShadowPass(const glm::mat4& lightViewProj, int size, unsigned target);
  void DrawInstances(const ShaderProgram& program, bool shadowPass);
  void DrawInstance(const ShaderProgram& program, const Instance& inst, bool coarse);
  void DrawSky(const RenderView& view);
  void Count(const GpuMesh& mesh);
  void SetLitUniforms(const RenderView& view, const glm::mat4& lightViewProj, float clock, bool shadows);

  ShaderProgram lit_;
  ShaderProgram depth_;
  ShaderProgram sky_;
  GLuint skyVao_ = 0;
  GLuint shadowFbo_ = 0;
  GLuint shadowTexture_ = 0;
  int shadowSize_ = 0;

  ModelLibrary models_;
  GpuMesh ground_;
  const Terrain* groundFor_ = nullptr;
  bool groundBuilt_ = false;
  GpuMesh water_;
  std::vector<Instance> instances_;
  std::map<const GameObject*, Track> tracks_;
  std::vector<WorldLabel> labels_;
  int frame_ = 0;
  WorldRenderStats stats_;
  float lastClock_ = 0.0f;
};

}  // namespace wildkin
