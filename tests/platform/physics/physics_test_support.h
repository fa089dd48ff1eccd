#pragma once
// Scene helpers for the physics tests: a component that writes down every
// contact event it hears, and builders for the usual shapes.

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/engine_all.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/collider.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/collision.h"
#include "platform/physics/collision2d.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/physics_world_2d.h"
#include "platform/physics/polygon_collider2d.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/physics/sphere_collider.h"
#include "platform/physics/terrain.h"
#include "platform/physics/terrain_collider.h"

namespace wildkin::test {

// Writes "Enter other", "Stay other", "Exit other", "Collision other",
// "Hit other" and the 2D forms ("Enter2D other", ...) in the order heard.
struct ContactLog : Component {
  std::vector<std::string> events;
  std::vector<Collision> collisions;
  std::vector<Collision2D> collisions2D;
  std::vector<ControllerColliderHit> hits;
  std::function<void(Collider&)> onEnter;
  std::function<void(Collider2D&)> onEnter2D;

  void OnTriggerEnter(Collider& c) override {
    events.push_back("Enter " + c.name());
    if (onEnter) onEnter(c);
  }
  void OnTriggerStay(Collider& c) override { events.push_back("Stay " + c.name()); }
  void OnTriggerExit(Collider& c) override { events.push_back("Exit " + c.name()); }
  void OnCollisionEnter(const Collision& c) override {
    events.push_back("Collision " + c.gameObject->name());
    collisions.push_back(c);
  }
  void OnControllerColliderHit(const ControllerColliderHit& h) override {
    events.push_back("Hit " + h.gameObject->name());
    hits.push_back(h);
  }
  void OnTriggerEnter2D(Collider2D& c) override {
    events.push_back("Enter2D " + c.name());
    if (onEnter2D) onEnter2D(c);
  }
  void OnTriggerStay2D(Collider2D& c) override { events.push_back("Stay2D " + c.name()); }
  void OnTriggerExit2D(Collider2D& c) override { events.push_back("Exit2D " + c.name()); }
  void OnCollisionEnter2D(const Collision2D& c) override {
    events.push_back("Collision2D " + c.gameObject->name());
    collisions2D.push_back(c);
  }

  size_t Count(std::string_view event) const {
    return static_cast<size_t>(std::count(events.begin(), events.end(), std::string(event)));
  }
  std::vector<std::string> Take() { return std::exchange(events, {}); }
};

// Moves its object by `velocity` each fixed step, before the physics step.
struct Mover : Component {
  glm::vec3 velocity{0.0f};
  void FixedUpdate() override { transform().SetPosition(transform().position() + velocity * Time::deltaTime); }
};

inline GameObject* Place(const std::string& name, const glm::vec3& position) {
  GameObject* go = GameObject::Create(name);
  go->transform().SetPosition(position);
  return go;
}

inline SphereCollider* AddSphere(GameObject* go, float radius, bool trigger = false) {
  auto* c = go->AddComponent<SphereCollider>();
  c->radius = radius;
  c->isTrigger = trigger;
  return c;
}

inline BoxCollider* AddBox(GameObject* go, const glm::vec3& size, bool trigger = false) {
  auto* c = go->AddComponent<BoxCollider>();
  c->size = size;
  c->isTrigger = trigger;
  return c;
}

// A terrain whose corner is at `corner`, with heights from `height(x, z)`
// (x, z measured from the corner).
inline Terrain* MakeTerrain(const glm::vec3& corner, float size, int resolution,
                            const std::function<float(float, float)>& height) {
  GameObject* go = Place("Ground", corner);
  auto* t = go->AddComponent<Terrain>();
  t->SetSize(size, size);
  t->SetHeightsFrom(resolution, resolution, height);
  return t;
}

}  // namespace wildkin::test
