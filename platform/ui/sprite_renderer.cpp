/*
 * Puts enabled sprite renderers in back-to-front order. Construction numbers each one from a
 * shared counter, and that number settles ties.
 */
#include "platform/ui/sprite_renderer.h"

#include <algorithm>
#include <tuple>

#include "platform/engine/engine.h"
#include "platform/ui/sorting_layer.h"

namespace wildkin {

namespace {
uint64_t nextCreationOrder = 0;
}

SpriteRenderer::SpriteRenderer() : creationOrder_(nextCreationOrder++) {}

std::vector<SpriteRenderer*> SpriteRenderer::InDrawOrder() {
  std::vector<SpriteRenderer*> shown;
  if (!Engine::HasCurrent()) return shown;
  for (SpriteRenderer* r : FindObjectsOfType<SpriteRenderer>())
    if (r->enabled()) shown.push_back(r);
  // Holding the layer index in a key means one name search per renderer instead of two in each
  // comparison.
  struct Key {
    int layer;
    int order;
    uint64_t created;
    SpriteRenderer* renderer;
  };
  std::vector<Key> keys;
  keys.reserve(shown.size());
  for (SpriteRenderer* r : shown)
    keys.push_back({SortingLayer::GetLayerValueFromName(r->sortingLayerName), r->sortingOrder, r->creationOrder_, r});
  // Compares layer first, so layer 0 with order 5 is drawn before layer 1 with order 0.
  std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
    return std::tie(a.layer, a.order, a.created) < std::tie(b.layer, b.order, b.created);
  });
  for (size_t i = 0; i < keys.size(); ++i) shown[i] = keys[i].renderer;
  return shown;
}

}  // namespace wildkin
