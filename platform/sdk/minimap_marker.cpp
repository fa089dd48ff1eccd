#include "platform/sdk/minimap_marker.h"

#include <algorithm>

#include "platform/content/component_registry.h"
#include "platform/engine/game_object.h"

namespace wildkin {
namespace {

// Kept by the markers themselves so the map never scans every component of
// the scene. Handles, not pointers: a marker freed without OnDisable (an
// engine torn down mid-test) simply reads as null here.
std::vector<Ref<MinimapMarker>>& Registry() {
  static std::vector<Ref<MinimapMarker>> markers;
  return markers;
}

}  // namespace

bool MinimapMarker::IsShown() const {
  return !hidden && isActiveAndEnabled() && !gameObject().isDestroyPending();
}

void MinimapMarker::OnEnable() {
  auto& markers = Registry();
  std::erase_if(markers, [this](const Ref<MinimapMarker>& m) { return !m || m.get() == this; });
  markers.emplace_back(this);
}

void MinimapMarker::OnDisable() {
  std::erase_if(Registry(), [this](const Ref<MinimapMarker>& m) { return !m || m.get() == this; });
}

std::vector<MinimapMarker*> MinimapMarker::Enabled() {
  std::vector<MinimapMarker*> out;
  for (const auto& ref : Registry())
    if (MinimapMarker* m = ref.get(); m && m->isActiveAndEnabled()) out.push_back(m);
  return out;
}

WILDKIN_REGISTER_COMPONENT(MinimapMarker);

}  // namespace wildkin
