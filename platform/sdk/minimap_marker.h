#pragma once
// Marks an object for the minimap: the icon and tint the map draws for it.
// The map lists markers that are shown (not hidden, enabled, on an active
// object); see MinimapController::VisibleMarkers.

#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/ui/sprite.h"
#include "platform/view/color.h"

namespace wildkin {

struct MinimapMarker : Component {
  std::shared_ptr<Sprite> icon;
  Color color = Color::white;
  bool hidden = false;

  void Hide() { hidden = true; }
  void Show() { hidden = false; }
  // Drawn on the map now.
  bool IsShown() const;

  void OnEnable() override;
  void OnDisable() override;

  // Enabled markers on active objects, in the order they were enabled.
  static std::vector<MinimapMarker*> Enabled();

  template <class V>
  void Reflect(V& v) {
    v("icon", icon);
    v("color", color);
    v("hidden", hidden);
  }
  static void Methods(MethodTable& m) { m.Add("Hide", &MinimapMarker::Hide).Add("Show", &MinimapMarker::Show); }
};

}  // namespace wildkin
