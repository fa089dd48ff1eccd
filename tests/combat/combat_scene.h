#pragma once
// Shared set-up for the combat tests: the game test base (engine, in-memory
// store, shared statics put back) and a player animal standing on flat ground.

#include <gtest/gtest.h>

#include "platform/engine/engine_all.h"
#include "platform/input/input_feed.h"
#include "platform/kit/status_c.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/terrain.h"
#include "tests/support/game_test.h"

namespace wildkin::test {

// Keeps the character collider's ground contact current, as the motor does in game.
struct Grounder : Component {
  void Update() override {
    if (auto* cc = GetComponent<CharacterController>()) cc->SimpleMove(glm::vec3(0.0f));
  }
};

class CombatTest : public GameTest {
 protected:
  void FlatGround() {
    auto* go = GameObject::Create("Ground");
    go->transform().SetPosition(glm::vec3(-50.0f, 0.0f, -50.0f));
    auto* t = go->AddComponent<Terrain>();
    t->SetSize(100.0f, 100.0f);
    t->SetHeightsFrom(3, 3, [](float, float) { return 0.0f; });
  }

  // A player animal on the ground with its statistics; the caller adds the driver.
  GameObject* MakeAnimal(bool grounded = true) {
    if (grounded) FlatGround();
    animal = GameObject::Create("Animal");
    animal->SetTag("Player");
    animal->transform().SetPosition(glm::vec3(0.0f, grounded ? 0.0f : 30.0f, 0.0f));
    auto* cc = animal->AddComponent<CharacterController>();
    cc->center = glm::vec3(0.0f, 1.0f, 0.0f);
    if (grounded) animal->AddComponent<Grounder>();
    stat = animal->AddComponent<StatusC>();
    return animal;
  }

  InputFeed input;
  GameObject* animal = nullptr;
  StatusC* stat = nullptr;
};

}  // namespace wildkin::test
