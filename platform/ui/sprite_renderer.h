#pragma once
// A sprite placed in the world (flat screens and 2D scenes), drawn by the
// front end in the order InDrawOrder gives.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/ui/sprite.h"
#include "platform/view/color.h"

namespace wildkin {

struct SpriteRenderer : Component {
  std::shared_ptr<Sprite> sprite;
  Color color = Color::white;
  bool flipX = false;
  bool flipY = false;
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

  SpriteRenderer();

  // Enabled renderers on active objects, back to front: by sorting layer,
  // then sortingOrder, then the order they were created in.
  static std::vector<SpriteRenderer*> InDrawOrder();

  uint64_t creationOrder() const { return creationOrder_; }

  template <class V>
  void Reflect(V& v) {
    v("sprite", sprite);
    v("color", color);
    v("flipX", flipX);
    v("flipY", flipY);
    v("sortingLayerName", sortingLayerName);
    v("sortingOrder", sortingOrder);
  }

 private:
  uint64_t creationOrder_;
};

}  // namespace wildkin
