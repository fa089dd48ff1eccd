#include "platform/sdk/minimap_controller.h"

#include <cmath>

#include "platform/content/component_registry.h"
#include "platform/engine/engine.h"
#include "platform/engine/math_util.h"
#include "platform/sdk/minimap_marker.h"
#include "platform/view/camera.h"

namespace wildkin {
namespace {

// The player's facing flattened onto the ground; north when it points
// straight up or down.
glm::vec3 PlanarForward(const Transform& t) {
  glm::vec3 f = t.forward();
  f.y = 0.0f;
  const float len = glm::length(f);
  return len > 1e-6f ? f / len : glm::vec3(0, 0, 1);
}

}  // namespace

float MinimapController::VisibleRadius() const {
  // A zoom that is zero, negative or not a number shows the plain range.
  const float z = zoom > 0.0f ? zoom : 1.0f;
  return range / z;
}

glm::quat MinimapController::MapRotation() const {
  const glm::vec3 mapUp = rotateWithPlayer && player ? PlanarForward(*player) : glm::vec3(0, 0, 1);
  return LookRotation(glm::vec3(0, -1, 0), mapUp);
}

void MinimapController::LateUpdate() {
  if (!player || !minimapCamera) return;
  Transform& cam = *minimapCamera;
  cam.SetPositionAndRotation(player->position() + glm::vec3(0.0f, height, 0.0f), MapRotation());
  if (Camera* c = cam.gameObject().GetComponent<Camera>(); c && c->orthographic)
    c->orthographicSize = VisibleRadius();
}

std::vector<MinimapBlip> MinimapController::Markers() const {
  std::vector<MinimapBlip> out;
  if (!player) return out;
  const glm::vec3 origin = player->position();
  // Map axes in the world: up is north or the player's facing, right is
  // 90 degrees clockwise from it seen from above.
  const glm::vec3 up = rotateWithPlayer ? PlanarForward(*player) : glm::vec3(0, 0, 1);
  const glm::vec3 right(up.z, 0.0f, -up.x);
  const float radius = VisibleRadius();
  for (MinimapMarker* m : MinimapMarker::Enabled()) {
    if (!m->IsShown()) continue;
    MinimapBlip b;
    b.marker = m;
    b.worldOffset = m->transform().position() - origin;
    const glm::vec2 planar(glm::dot(b.worldOffset, right), glm::dot(b.worldOffset, up));
    if (radius > 0.0f) {
      b.mapOffset = planar / radius;
      b.inRange = glm::dot(b.mapOffset, b.mapOffset) <= 1.0f;
    }
    out.push_back(b);
  }
  return out;
}

std::vector<MinimapBlip> MinimapController::VisibleMarkers() {
  if (!Engine::HasCurrent()) return {};
  for (const MinimapController* c : FindObjectsOfType<MinimapController>())
    if (c->enabled()) return c->Markers();
  return {};
}

WILDKIN_REGISTER_COMPONENT(MinimapController);

}  // namespace wildkin
