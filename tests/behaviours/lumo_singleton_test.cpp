/*
 * Checks two singleton bases through a small component derived from each: one whose accessor finds
 * the live component or makes one, and one whose first instance outlives scene loads while later
 * copies are removed. The fixture registers scenes A and B and loads A before each test. The
 * persistent tests then load B to see what is left, comparing Instance() with the instance field
 * that the persistent base exposes.
 */
#include <gtest/gtest.h>

#include "behaviours/lumo_singleton.h"
#include "behaviours/lumo_singleton_persistent.h"
#include "platform/engine/engine_all.h"
#include "tests/support/game_test.h"

namespace wildkin {
namespace {

using QuarrystoneLibrary::Utilities::LumoSingleton;
using QuarrystoneLibrary::Utilities::LumoSingletonPersistent;

struct Registry : LumoSingleton<Registry> {
  int value = 0;
};

struct Jukebox : LumoSingletonPersistent<Jukebox> {
  int wakes = 0;
  void Awake() override {
    // The base wake-up runs before the count, so a wakes value of 1 shows that the subclass's own
    // code ran exactly once.
    LumoSingletonPersistent<Jukebox>::Awake();
    ++wakes;
  }
};

class SingletonTest : public test::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    SceneManager::RegisterScene("A", [] { GameObject::Create("GroundA"); });
    SceneManager::RegisterScene("B", [] { GameObject::Create("GroundB"); });
    ASSERT_TRUE(SceneManager::LoadSceneNow("A"));
  }
};

TEST_F(SingletonTest, InstanceIsTheLiveComponentOfTheScene) {
  auto* placed = GameObject::Create("Placed")->AddComponent<Registry>();
  EXPECT_EQ(Registry::Instance(), placed);
  EXPECT_EQ(Registry::Instance(), placed);
}

TEST_F(SingletonTest, WithNoneInstanceMakesOneOnItsOwnObjectAndKeepsIt) {
  // The object count tells a newly made instance (before + 1) from a reused one, which must leave
  // the count unchanged.
  const size_t before = engine.objectCount();
  Registry* made = Registry::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(engine.objectCount(), before + 1);
  made->value = 7;
  EXPECT_EQ(Registry::Instance(), made);
  EXPECT_EQ(engine.objectCount(), before + 1);
}

TEST_F(SingletonTest, ADestroyedInstanceIsReplaced) {
  Registry* first = Registry::Instance();
  Destroy(&first->gameObject());
  // The destroy needs this frame to take effect before the type is looked up again.
  engine.RunFrames(1);
  auto* placed = GameObject::Create("Placed")->AddComponent<Registry>();
  EXPECT_EQ(Registry::Instance(), placed);
}

TEST_F(SingletonTest, PersistentFirstOneStaysAcrossLoadsAndLaterOnesRemoveTheirObjects) {
  auto* first = GameObject::Create("Jukebox")->AddComponent<Jukebox>();
  EXPECT_EQ(Jukebox::instance.get(), first);
  EXPECT_EQ(first->wakes, 1) << "a subclass keeps its own wake-up";

  // Held by Ref because the object is expected to vanish: the handle then tests false, where a raw
  // pointer would dangle.
  Ref<GameObject> second = GameObject::Create("Jukebox2");
  second->AddComponent<Jukebox>();
  engine.RunFrames(1);
  EXPECT_FALSE(second);
  EXPECT_EQ(Jukebox::Instance(), first);

  ASSERT_TRUE(SceneManager::LoadSceneNow("B"));
  EXPECT_EQ(GameObject::Find("GroundA"), nullptr);
  EXPECT_EQ(Jukebox::Instance(), first);
  EXPECT_EQ(first->gameObject().sceneHandle(), -1);
}

TEST_F(SingletonTest, PersistentInstanceMakesOneWhenNoneWoke) {
  Jukebox* made = Jukebox::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(Jukebox::instance.get(), made);
  ASSERT_TRUE(SceneManager::LoadSceneNow("B"));
  EXPECT_EQ(Jukebox::Instance(), made) << "the made one persists too";
}

}  // namespace
}  // namespace wildkin
