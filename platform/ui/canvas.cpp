/*
 * Works out what is drawn and in what order: the root canvases, then the shown widgets under each.
 * EventSystem walks both results backwards to find the topmost widget.
 */
#include "platform/ui/canvas.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/ui/graphic.h"

namespace wildkin {

void Canvas::CollectShown(std::vector<Graphic*>& out) const {
  if (!isActiveAndEnabled()) return;
  // Depth first in sibling order is drawing order; inactive subtrees are skipped.
  for (Graphic* g : gameObject().GetComponentsInChildren<Graphic>())
    if (g->enabled()) out.push_back(g);
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
  std::vector<Canvas*> roots;
  if (!Engine::HasCurrent()) return roots;
  for (Canvas* c : FindObjectsOfType<Canvas>()) {
    if (!c->enabled()) continue;
    const Transform* parent = c->transform().parent();
    // The search starts at the parent because starting at this object would find c itself.
    if (parent && parent->gameObject().GetComponentInParent<Canvas>()) continue;
    roots.push_back(c);
  }
  // Stable, so canvases with equal sortingOrder keep the order they were found in.
  std::stable_sort(roots.begin(), roots.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return roots;
}

}  // namespace wildkin
