#pragma once
// A picture to draw: a region of a shared texture, or just a name the front
// end resolves from content when no pixels were loaded. Widgets and
// renderers share sprites as std::shared_ptr<Sprite> (null = none), the way
// content hands them out.

#include <glm/glm.hpp>

#include <memory>
#include <string>

#include "platform/net/texture.h"
#include "platform/view/rect.h"

namespace wildkin {

struct Sprite {
  std::string name;
  std::shared_ptr<Texture> texture;
  Rect rect;                      // pixels within the texture
  glm::vec2 pivot{0.5f, 0.5f};    // 0..1 within rect
  float pixelsPerUnit = 100.0f;   // world size of a sprite renderer

  // True when it names something to draw ("no sprite" reads false).
  explicit operator bool() const { return texture != nullptr || !name.empty(); }
  // What it shows by name: its own, else its texture's.
  std::string DisplayName() const { return !name.empty() || !texture ? name : texture->name; }
};

}  // namespace wildkin
