/*
 * Hands out a shape that points at the object's Terrain, looked up on first use and again whenever
 * the cached reference is empty.
 */
#include "platform/physics/terrain_collider.h"

#include "platform/engine/game_object.h"
#include "platform/physics/terrain.h"

namespace wildkin {

Terrain* TerrainCollider::terrain() const {
  Terrain* t = terrain_.get();
  if (!t) {
    t = GetComponent<Terrain>();
    terrain_ = t;
  }
  return t;
}

CollisionShape TerrainCollider::WorldShape() const {
  CollisionShape s;
  s.kind = CollisionShape::Kind::Terrain;
  s.terrain = terrain();
  return s;
}

}  // namespace wildkin
