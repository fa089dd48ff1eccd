#pragma once
// Drives the minimap: keeps its camera above the player, looking straight
// down (north up, or the player's facing up with rotateWithPlayer), and lists
// the markers the map shows with their offsets from the player.

#include <glm/glm.hpp>

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/transform_ref.h"

namespace wildkin {

struct MinimapMarker;

// One marker as the map draws it.
struct MinimapBlip {
  MinimapMarker* marker = nullptr;
  glm::vec3 worldOffset{0.0f};  // marker position minus player position
  // On the map plane, in units of the map's radius: x right, y up on the map.
  // Length 1 is the map's edge (range / zoom world units away).
  glm::vec2 mapOffset{0.0f};
  bool inRange = false;  // within the map's circle
};

struct MinimapController : Component {
  TransformRef player;
  TransformRef minimapCamera;   // optional; placed each LateUpdate
  float height = 30.0f;         // of the camera above the player
  float zoom = 1.0f;            // > 1 shows less ground, larger
  float range = 50.0f;          // world radius the map shows at zoom 1
  bool rotateWithPlayer = false;

  void LateUpdate() override;

  // The shown markers, offsets measured from the player now. Empty without a player.
  std::vector<MinimapBlip> Markers() const;
  // Markers() of the first active minimap controller; empty when there is none.
  static std::vector<MinimapBlip> VisibleMarkers();

  // World radius the map shows at the current zoom.
  float VisibleRadius() const;
  // The camera's rotation: looking down, the map's up along north (+z) or the player's facing.
  glm::quat MapRotation() const;

  template <class V>
  void Reflect(V& v) {
    v("player", player);
    v("minimapCamera", minimapCamera);
    v("height", height);
    v("zoom", zoom);
    v("range", range);
    v("rotateWithPlayer", rotateWithPlayer);
  }
};

}  // namespace wildkin
