/*
 * Converts points between screen pixels, viewport and world, using the current screen size and the
 * camera's rect. Screen and viewport differ by the offset and scale of pixelRect; viewport and
 * world differ by the half extents of the view at a depth, plus the transform's position and
 * rotation. The screen-to-world conversions and the rays are chains of these steps, so a change to
 * pixelRect or HalfExtentAt reaches them too.
 */
#include "platform/view/camera.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/transform.h"
#include "platform/view/screen.h"

namespace wildkin {

Camera* Camera::main() {
  if (!Engine::HasCurrent()) return nullptr;
  for (GameObject* go : Engine::Current().TaggedObjects("MainCamera")) {
    if (!go->activeInHierarchy() || go->isDestroyPending()) continue;
    for (Camera* cam : go->GetComponents<Camera>())
      if (cam->isActiveAndEnabled()) return cam;
  }
  return nullptr;
}

Rect Camera::pixelRect() const {
  const auto w = static_cast<float>(Screen::width);
  const auto h = static_cast<float>(Screen::height);
  return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

float Camera::aspect() const {
  const Rect px = pixelRect();
  return px.height > 0.0f ? px.width / px.height : 1.0f;
}

// A perspective view widens in proportion to z, while an orthographic one ignores it. With a 60
// degree field of view and z = 10, half the height is tan(30 degrees) * 10, about 5.77.
glm::vec2 Camera::HalfExtentAt(float z) const {
  const float halfHeight =
      orthographic ? orthographicSize : std::tan(glm::radians(fieldOfView) * 0.5f) * z;
  return {halfHeight * aspect(), halfHeight};
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& p) const {
  const Rect px = pixelRect();
  const float w = px.width != 0.0f ? px.width : 1.0f;
  const float h = px.height != 0.0f ? px.height : 1.0f;
  return {(p.x - px.x) / w, (p.y - px.y) / h, p.z};
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& v) const {
  const Rect px = pixelRect();
  return {px.x + v.x * px.width, px.y + v.y * px.height, v.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& v) const {
  const glm::vec2 half = HalfExtentAt(v.z);
  // Maps 0..1 to -1..1 so that 0.5 falls on the view axis: x = 0.75 becomes 0.5, half way from the
  // centre to the right edge.
  const glm::vec3 local((v.x * 2.0f - 1.0f) * half.x, (v.y * 2.0f - 1.0f) * half.y, v.z);
  return transform().position() + transform().rotation() * local;
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& p) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(p));
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& w) const {
  const glm::vec3 local = glm::inverse(transform().rotation()) * (w - transform().position());
  float z = local.z;
  // A point in the camera's plane has no projection; nudging it keeps the
  // result finite instead of dividing by zero.
  if (!orthographic && std::abs(z) < 1e-6f) z = 1e-6f;
  const glm::vec2 half = HalfExtentAt(z);
  // The depth handed back is the measured local.z, not the nudged z, so a point in the camera's
  // plane still reports its real distance.
  return {local.x / half.x * 0.5f + 0.5f, local.y / half.y * 0.5f + 0.5f, local.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& w) const {
  return ViewportToScreenPoint(WorldToViewportPoint(w));
}

Ray Camera::ViewportPointToRay(const glm::vec3& v) const {
  Ray ray;
  ray.origin = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
  if (orthographic) {
    ray.direction = transform().forward();
  } else {
    // Through the point one unit out, so a zero near plane still has a direction.
    ray.direction = glm::normalize(ViewportToWorldPoint({v.x, v.y, 1.0f}) - transform().position());
  }
  return ray;
}

Ray Camera::ScreenPointToRay(const glm::vec3& p) const { return ViewportPointToRay(ScreenToViewportPoint(p)); }

}  // namespace wildkin
