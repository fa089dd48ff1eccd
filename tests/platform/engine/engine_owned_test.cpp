#include "platform/engine/engine_owned.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "platform/engine/engine_all.h"

namespace wildkin {
namespace {

struct Hub : Component {
  static inline SingleInstance<Hub> ins;
  static inline EngineOwned<bool> frozen = false;
  static inline EngineOwned<int> counter = 7;
  static inline EngineOwned<std::array<int, 3>> slots;
  void Awake() override { ins = this; }
  void OnDestroy() override {
    if (ins == this) ins = nullptr;
  }
};

TEST(EngineOwnedTest, EveryNewEngineStartsFromTheInitialValues) {
  // Engines made one after another on the stack may share an address; the
  // cached look-up must not hand the second one the first one's values.
  for (int run = 0; run < 3; ++run) {
    Engine engine;
    EXPECT_FALSE(Hub::frozen);
    EXPECT_EQ(Hub::counter, 7);
    EXPECT_EQ(Hub::slots[1], 0);
    EXPECT_FALSE(Hub::ins);
    Hub::frozen = true;
    Hub::counter = Hub::counter + 1;
    Hub::slots[1] = 5;
    GameObject::Create("hub")->AddComponent<Hub>();
    ASSERT_TRUE(Hub::ins);
    EXPECT_TRUE(Hub::frozen);
    EXPECT_EQ(Hub::counter, 8);
    EXPECT_EQ(Hub::slots[1], 5);
  }
}

TEST(EngineOwnedTest, TheInstanceReadsNullOnceDestroyed) {
  Engine engine;
  GameObject* go = GameObject::Create("hub");
  Hub* hub = go->AddComponent<Hub>();
  const Ref<Hub> copy = Hub::ins;
  EXPECT_EQ(copy.get(), hub);
  EXPECT_EQ(Hub::ins->name(), "hub");
  Destroy(go);
  engine.RunFrames(1);
  EXPECT_FALSE(Hub::ins);
  EXPECT_EQ(Hub::ins.get(), nullptr);
}

TEST(EngineOwnedTest, WithoutAnEngineTheValueLivesInTheDeclaration) {
  ASSERT_FALSE(Engine::HasCurrent());
  Hub::counter = 3;
  EXPECT_EQ(Hub::counter, 3);
  {
    Engine engine;
    EXPECT_EQ(Hub::counter, 7);  // the engine's own copy, from the initial value
  }
  EXPECT_EQ(Hub::counter, 3);
  Hub::counter = 7;
}

}  // namespace
}  // namespace wildkin
