#pragma once
// Makes the Terrain on the same object solid: rays land on it, character
// controllers walk on it and bodies come to rest on it.

#include "platform/engine/object.h"
#include "platform/physics/collider.h"

namespace wildkin {

class Terrain;

class TerrainCollider : public Collider {
 public:
  // The height data this collider stands for; null when the object has no Terrain.
  Terrain* terrain() const;

  CollisionShape WorldShape() const override;
  bool isTerrain() const override { return true; }

 private:
  mutable Ref<Terrain> terrain_;
};

}  // namespace wildkin
