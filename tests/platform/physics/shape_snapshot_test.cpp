// The physics world keeps a collider's shape between syncs while neither its
// transform chain nor the fields the shape is built from changed. Every kind
// of change must still show at the next sync: the world's answer to a probe
// anywhere must be what the collider's shape says right now.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/platform/physics/physics_test_support.h"

namespace wildkin {
namespace {

using test::AddBox;
using test::AddSphere;
using test::Place;

// Probes a grid of small spheres around the origin and returns the points
// where the world's answer differs from the collider's current shape.
std::vector<std::string> Disagreements(const Collider& c) {
  std::vector<std::string> out;
  const CollisionShape now = c.WorldShape();
  constexpr float kProbe = 0.05f;
  for (int x = -7; x <= 7; ++x)
    for (int y = -7; y <= 7; ++y)
      for (int z = -7; z <= 7; ++z) {
        const glm::vec3 p = glm::vec3(x, y, z) * 0.8f;
        const bool shape = ShapesOverlap(CollisionShape::Sphere(p, kProbe), now);
        if (Physics::CheckSphere(p, kProbe) != shape)
          out.push_back(std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(z));
      }
  return out;
}

struct Case {
  const char* name;
  // Builds the collider under `parent` (at the origin) and returns it.
  std::function<Collider*(GameObject& parent)> build;
  // The change made between two syncs.
  std::function<void(GameObject& parent, Collider& c)> change;
};

TEST(ShapeSnapshot, EveryChangeShowsAtTheNextSync) {
  auto child = [](GameObject& parent) {
    GameObject* go = GameObject::Create("Body", &parent.transform());
    go->transform().SetLocalPosition({1.0f, 0.0f, 0.0f});
    return go;
  };
  auto sphere = [&](GameObject& parent) -> Collider* { return AddSphere(child(parent), 1.0f); };
  auto box = [&](GameObject& parent) -> Collider* { return AddBox(child(parent), {1, 2, 3}); };
  auto capsule = [&](GameObject& parent) -> Collider* { return child(parent)->AddComponent<CapsuleCollider>(); };
  auto controller = [&](GameObject& parent) -> Collider* {
    return child(parent)->AddComponent<CharacterController>();
  };
  const Case cases[] = {
      {"sphere radius", sphere, [](GameObject&, Collider& c) { static_cast<SphereCollider&>(c).radius = 2.5f; }},
      {"sphere centre", sphere,
       [](GameObject&, Collider& c) { static_cast<SphereCollider&>(c).center = {0, -3, 1}; }},
      {"box size", box, [](GameObject&, Collider& c) { static_cast<BoxCollider&>(c).size = {4, 1, 1}; }},
      {"box centre", box, [](GameObject&, Collider& c) { static_cast<BoxCollider&>(c).center = {-2, 0, 0}; }},
      {"capsule axis", capsule,
       [](GameObject&, Collider& c) { static_cast<CapsuleCollider&>(c).direction = 0; }},
      {"capsule height", capsule,
       [](GameObject&, Collider& c) { static_cast<CapsuleCollider&>(c).height = 5.0f; }},
      {"capsule radius", capsule,
       [](GameObject&, Collider& c) { static_cast<CapsuleCollider&>(c).radius = 1.5f; }},
      {"controller height", controller,
       [](GameObject&, Collider& c) { static_cast<CharacterController&>(c).height = 4.0f; }},
      {"controller centre", controller,
       [](GameObject&, Collider& c) { static_cast<CharacterController&>(c).center = {0, 2, 0}; }},
      {"controller radius", controller,
       [](GameObject&, Collider& c) { static_cast<CharacterController&>(c).radius = 1.2f; }},
      {"own position", sphere,
       [](GameObject&, Collider& c) { c.transform().SetPosition({-2, 1, 0}); }},
      {"own scale", box, [](GameObject&, Collider& c) { c.transform().SetLocalScale({2, 1, 2}); }},
      {"own rotation", box,
       [](GameObject&, Collider& c) { c.transform().SetEulerAngles({0, 45, 30}); }},
      {"parent position", controller,
       [](GameObject& parent, Collider&) { parent.transform().SetPosition({0, 2, -1}); }},
      {"parent rotation", capsule,
       [](GameObject& parent, Collider&) { parent.transform().SetEulerAngles({90, 0, 0}); }},
      {"parent scale", sphere,
       [](GameObject& parent, Collider&) { parent.transform().SetLocalScale({2, 2, 2}); }},
      {"grandparent moved", sphere,
       [](GameObject& parent, Collider&) {
         GameObject* top = Place("Top", {0, 0, 0});
         parent.transform().SetParent(&top->transform());
         top->transform().SetPosition({0, -3, 0});
       }},
      {"moved to another parent", box,
       [](GameObject&, Collider& c) {
         GameObject* other = Place("Other", {-2, 2, 0});
         other->transform().SetLocalScale({1, 2, 1});
         c.transform().SetParent(&other->transform(), false);
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Engine engine;
    GameObject* parent = Place("Parent", glm::vec3(0.0f));
    Collider* c = k.build(*parent);
    Physics::SyncTransforms();
    ASSERT_TRUE(Disagreements(*c).empty());
    k.change(*parent, *c);
    // Without the sync, the world still answers with the old shape; the
    // case must change what it answers, or it shows nothing.
    EXPECT_FALSE(Disagreements(*c).empty()) << "the change moved no probe";
    Physics::SyncTransforms();
    EXPECT_TRUE(Disagreements(*c).empty()) << testing::PrintToString(Disagreements(*c));
    // And a physics step's own sync keeps the new shape.
    engine.Step(Time::fixedDeltaTime);
    EXPECT_TRUE(Disagreements(*c).empty());
  }
}

// A slot left by one collider and taken by another whose transform has made
// as many changes and whose fields are the same must not keep the first one's
// shape.
TEST(ShapeSnapshot, ANewColliderInAFreedSlotGetsItsOwnShape) {
  Engine engine;
  SphereCollider* first = AddSphere(Place("First", {3, 0, 0}), 1.0f);
  Physics::SyncTransforms();
  ASSERT_TRUE(Physics::CheckSphere({3, 0, 0}, 0.1f));
  first->SetEnabled(false);  // its slot is free
  SphereCollider* second = AddSphere(Place("Second", {-3, 0, 0}), 1.0f);
  ASSERT_EQ(first->transform().changeStamp(), second->transform().changeStamp());
  Physics::SyncTransforms();
  EXPECT_FALSE(Physics::CheckSphere({3, 0, 0}, 0.1f));
  EXPECT_TRUE(Physics::CheckSphere({-3, 0, 0}, 0.1f));
  EXPECT_TRUE(Disagreements(*second).empty());
}

}  // namespace
}  // namespace wildkin
