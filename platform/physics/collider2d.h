#pragma once
// Base of the flat-screen colliders: a shape in the transform's x/y plane,
// placed by the world position, turned by the rotation about z and stretched
// by the lossyScale. Takes part in 2D physics while enabled on an active
// object (joins in OnEnable, leaves in OnDisable; overrides call the base).

#include <glm/glm.hpp>

#include <cstdint>

#include "platform/engine/component.h"
#include "platform/physics/bounds.h"
#include "platform/physics/shape2d.h"

namespace wildkin {

class Rigidbody2D;

class Collider2D : public Component {
 public:
  bool isTrigger = false;
  glm::vec2 offset{0.0f};

  // Bounds in the plane, at the transform's z.
  Bounds bounds() const;
  bool OverlapPoint(const glm::vec2& point) const;
  glm::vec2 ClosestPoint(const glm::vec2& point) const;
  // The nearest enabled Rigidbody2D on this object or above it.
  Rigidbody2D* attachedRigidbody() const;

  // Fills `out` (reusing its storage) with the shape as it stands now.
  virtual void WorldShape(Shape2D& out) const = 0;

  uint32_t physicsId() const { return physicsId_; }

  template <class V>
  void Reflect(V& v) {
    v("isTrigger", isTrigger);
    v("offset", offset);
  }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  // Where a point given in the collider's own units (offset not yet added) lands.
  struct Placement {
    glm::vec2 position;
    glm::vec2 scale;
    glm::vec2 axisX;  // the rotation about z
    glm::vec2 axisY;
    glm::vec2 Apply(const glm::vec2& local) const {
      const glm::vec2 s = local * scale;
      return position + axisX * s.x + axisY * s.y;
    }
  };
  Placement Place() const;

 private:
  friend class PhysicsWorld2D;
  template <class, class, class, class>
  friend class PhysicsWorldBase;
  Rigidbody2D* BodyFor(uint32_t epoch) const;

  uint32_t physicsId_ = 0;
  uint32_t slot_ = 0;
  mutable Ref<Rigidbody2D> body_;
  mutable uint32_t bodyEpoch_ = ~0u;
};

}  // namespace wildkin
