#pragma once
// A view into the scene: projection settings and the conversions between
// screen pixels (origin bottom-left), viewport (0..1) and world points. It
// looks along its transform's forward (+z) with up +y; position and rotation
// count, scale does not. The front end renders what it describes.

#include <glm/glm.hpp>

#include <array>

#include "platform/engine/component.h"
#include "platform/engine/enum_names.h"
#include "platform/engine/math_util.h"
#include "platform/view/color.h"
#include "platform/view/rect.h"

namespace wildkin {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };
constexpr auto EnumNames(CameraClearFlags) {
  return std::array{EnumName{0, "Skybox"}, EnumName{1, "SolidColor"}, EnumName{2, "Depth"}, EnumName{3, "Nothing"}};
}

struct Camera : Component {
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the view height in world units
  Rect rect{0.0f, 0.0f, 1.0f, 1.0f};  // viewport on the screen, 0..1
  float depth = 0.0f;  // higher draws later
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  int cullingMask = ~0;

  // The first enabled camera on an active object tagged "MainCamera", or null.
  static Camera* main();

  Rect pixelRect() const;
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  // Rays start on the near plane.
  Ray ScreenPointToRay(const glm::vec3& screenPoint) const;
  Ray ViewportPointToRay(const glm::vec3& viewportPoint) const;
  // z of the input is the distance in front of the camera, along forward.
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screenPoint) const;
  glm::vec3 ViewportToWorldPoint(const glm::vec3& viewportPoint) const;
  // z of the result is the distance in front of the camera (negative behind).
  glm::vec3 WorldToScreenPoint(const glm::vec3& worldPoint) const;
  glm::vec3 WorldToViewportPoint(const glm::vec3& worldPoint) const;
  glm::vec3 ScreenToViewportPoint(const glm::vec3& screenPoint) const;
  glm::vec3 ViewportToScreenPoint(const glm::vec3& viewportPoint) const;

  template <class V>
  void Reflect(V& v) {
    v("fieldOfView", fieldOfView);
    v("nearClipPlane", nearClipPlane);
    v("farClipPlane", farClipPlane);
    v("orthographic", orthographic);
    v("orthographicSize", orthographicSize);
    v("rect", rect);
    v("depth", depth);
    v("clearFlags", clearFlags);
    v("backgroundColor", backgroundColor);
    v("cullingMask", cullingMask);
  }

 private:
  // Half the view's width and height at distance z in front of the camera.
  glm::vec2 HalfExtentAt(float z) const;
};

}  // namespace wildkin
