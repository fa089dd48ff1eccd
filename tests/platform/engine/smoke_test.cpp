/*
 * Runs a component that counts its own Update calls through three engine frames and expects a
 * count of exactly three.
 */
#include <gtest/gtest.h>

#include "platform/engine/engine_all.h"

namespace wildkin {
namespace {

struct Counter : Component {
  int updates = 0;
  void Update() override { ++updates; }
};

TEST(EngineSmoke, UpdatesRun) {
  Engine engine;
  auto* go = GameObject::Create("a");
  auto* c = go->AddComponent<Counter>();
  engine.RunFrames(3);
  EXPECT_EQ(c->updates, 3);
}

}  // namespace
}  // namespace wildkin
