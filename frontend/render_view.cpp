#include "frontend/render_view.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/physics/terrain.h"
#include "platform/view/camera.h"

namespace wildkin {
namespace {

constexpr float kFallbackBack = 7.0f;  // metres behind the animal
constexpr float kFallbackUp = 2.6f;
constexpr float kClearance = 0.4f;  // the eye stays this far above the ground

}  // namespace

// The engine's space is left-handed (forward +z, right +x, up +y) while
// glm::lookAt builds a right-handed view; mirroring x on the way to the eye
// puts the world's +x on the screen's right. (It also turns triangle
// winding round: the world pass culls with clockwise front faces.)
glm::mat4 ViewLookAt(const glm::vec3& eye, const glm::vec3& target, const glm::vec3& up) {
  return glm::scale(glm::mat4(1.0f), glm::vec3(-1.0f, 1.0f, 1.0f)) * glm::lookAt(eye, target, up);
}

float GroundHeightAt(const glm::vec3& p) {
  if (Terrain* t = Terrain::activeTerrain()) return t->SampleHeight(p) + t->transform().position().y;
  return 0.0f;
}

glm::vec3 RenderView::WorldToWindow(const glm::vec3& world) const {
  const glm::vec4 clip = viewProjection() * glm::vec4(world, 1.0f);
  if (clip.w <= 1e-4f) return {0.0f, 0.0f, -1.0f};
  const glm::vec3 ndc = glm::vec3(clip) / clip.w;
  return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(viewportWidth),
          (0.5f - ndc.y * 0.5f) * static_cast<float>(viewportHeight), clip.w};
}

RenderView RenderViewTracker::Update(int windowWidth, int windowHeight, float dt, float playerHeight) {
  RenderView v;
  v.viewportWidth = std::max(windowWidth, 1);
  v.viewportHeight = std::max(windowHeight, 1);
  const float aspect = static_cast<float>(v.viewportWidth) / static_cast<float>(v.viewportHeight);
  if (Camera* cam = Camera::main(); cam && cam->isActiveAndEnabled()) {
    const Transform& t = cam->transform();
    v.eye = t.position();
    // Never inside a hill: the picture is lifted, the camera itself is not touched.
    v.eye.y = std::max(v.eye.y, GroundHeightAt(v.eye) + kClearance);
    v.focus = v.eye + t.forward() * 8.0f;
    v.view = ViewLookAt(v.eye, v.eye + t.forward(), t.up());
    v.farPlane = std::min(cam->farClipPlane, 400.0f);
    v.projection = cam->orthographic
                       ? glm::ortho(-cam->orthographicSize * aspect, cam->orthographicSize * aspect,
                                    -cam->orthographicSize, cam->orthographicSize, cam->nearClipPlane, v.farPlane)
                       : glm::perspective(glm::radians(cam->fieldOfView), aspect, cam->nearClipPlane, v.farPlane);
    if (GameObject* player = GameObject::FindWithTag("Player")) v.focus = player->transform().position();
    return v;
  }
  glm::vec3 target(0.0f), facing(0.0f, 0.0f, 1.0f);
  if (GameObject* player = GameObject::FindWithTag("Player")) {
    target = player->transform().position();
    facing = player->transform().forward();
  }
  facing.y = 0.0f;
  facing = glm::length(facing) > 1e-3f ? glm::normalize(facing) : glm::vec3(0, 0, 1);
  const float size = std::clamp(playerHeight, 0.3f, 3.0f);
  const float back = std::clamp(size * 4.0f + 1.5f, 3.0f, kFallbackBack);
  const float up = std::clamp(size * 1.4f + 0.6f, 1.2f, kFallbackUp);
  const glm::vec3 focus = target + glm::vec3(0, size * 0.7f, 0);
  glm::vec3 eye = target - facing * back + glm::vec3(0, up, 0);
  eye.y = std::max(eye.y, GroundHeightAt(eye) + kClearance);
  // Smoothed, so the view eases after the animal instead of snapping.
  const float k = hasFallback_ ? 1.0f - std::exp(-std::max(dt, 0.0f) * 5.0f) : 1.0f;
  smoothEye_ += (eye - smoothEye_) * k;
  smoothFocus_ += (focus - smoothFocus_) * k;
  hasFallback_ = true;
  v.eye = smoothEye_;
  v.eye.y = std::max(v.eye.y, GroundHeightAt(v.eye) + kClearance);
  v.focus = target;
  v.view = ViewLookAt(v.eye, smoothFocus_, glm::vec3(0, 1, 0));
  v.projection = glm::perspective(glm::radians(60.0f), aspect, 0.3f, v.farPlane);
  return v;
}

}  // namespace wildkin
