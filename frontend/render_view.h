#pragma once
// Where the world is seen from this frame: the active Camera when the scene
// has one, else a follow view behind the object tagged "Player" (the way
// the game's own follow camera frames it), kept above the ground.

#include <glm/glm.hpp>

namespace wildkin {

struct RenderView {
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  glm::vec3 eye{0.0f};
  glm::vec3 focus{0.0f};  // what the shadow map and fog centre on
  float farPlane = 300.0f;
  int viewportWidth = 1;   // window pixels
  int viewportHeight = 1;

  glm::mat4 viewProjection() const { return projection * view; }
  // Window pixels, origin top-left; z > 0 when in front of the eye.
  glm::vec3 WorldToWindow(const glm::vec3& world) const;
};

class RenderViewTracker {
 public:
  // `dt`: real seconds since the last frame, for the fallback view's
  // smoothing; `playerHeight`: how tall the player's model stands (a rabbit
  // is framed closer than a bear).
  RenderView Update(int windowWidth, int windowHeight, float dt, float playerHeight = 1.5f);

 private:
  bool hasFallback_ = false;
  glm::vec3 smoothEye_{0.0f};
  glm::vec3 smoothFocus_{0.0f};
};

// The view matrix from `eye` towards `target`, mirrored in x to suit the
// engine's left-handed space (see render_view.cpp).
glm::mat4 ViewLookAt(const glm::vec3& eye, const glm::vec3& target, const glm::vec3& up);

// Height of the ground under a point: the active terrain, else the plane y = 0.
float GroundHeightAt(const glm::vec3& p);

}  // namespace wildkin
