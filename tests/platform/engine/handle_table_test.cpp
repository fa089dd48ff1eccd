/*
 * Checks that a handle, which pairs a slot with a generation, stops resolving once its object is
 * destroyed, even when the slot has gone to a new object. The tests look through Ref and through
 * HandleTable::Resolve directly.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/engine_all.h"

namespace wildkin {
namespace {

struct Marker : Component {};

class HandleTableTest : public ::testing::Test {
 protected:
  Engine engine;
};

// A slot freed by a destroyed object is handed to the next one made; the old
// handles must still read as null and the new ones as the new object.
TEST_F(HandleTableTest, HandlesOfDestroyedObjectsStayNullWhenTheirSlotsAreReused) {
  std::vector<Ref<GameObject>> oldObjects;
  std::vector<Ref<Marker>> oldMarkers;
  for (int i = 0; i < 4; ++i) {
    GameObject* go = GameObject::Create("old");
    oldMarkers.emplace_back(go->AddComponent<Marker>());
    oldObjects.emplace_back(go);
  }
  const size_t liveBefore = HandleTable::LiveCount();
  for (auto& ref : oldObjects) Destroy(ref.get());
  // Destroy waits for the end of a frame, so no slot is given back until this step has run.
  engine.Step(0.001f);
  // Each object returns two handles, its own and its Marker's, so four objects give back 4 * 2 =
  // 8.
  EXPECT_EQ(HandleTable::LiveCount(), liveBefore - 8);

  std::vector<GameObject*> fresh;
  for (int i = 0; i < 4; ++i) {
    GameObject* go = GameObject::Create("new");
    go->AddComponent<Marker>();
    fresh.push_back(go);
  }
  EXPECT_EQ(HandleTable::LiveCount(), liveBefore) << "the freed slots were reused";
  for (size_t i = 0; i < oldObjects.size(); ++i) {
    EXPECT_FALSE(oldObjects[i]) << i;
    EXPECT_FALSE(oldMarkers[i]) << i;
  }
  for (GameObject* go : fresh) {
    EXPECT_EQ(Ref<GameObject>(go).get(), go);
    Marker* marker = go->GetComponent<Marker>();
    EXPECT_EQ(Ref<Marker>(marker).get(), marker);
    // An object and its component hold separate handles, so their ids must differ too.
    EXPECT_NE(go->GetInstanceID(), marker->GetInstanceID());
  }
}

TEST_F(HandleTableTest, HandlesThatNameNothingReadAsNull) {
  GameObject* go = GameObject::Create("live");
  // Built by hand from a live slot and the next generation up; a matching slot alone must not
  // resolve.
  HandleTable::Handle unused{go->handle().slot, go->handle().generation + 1};
  EXPECT_EQ(HandleTable::Resolve(unused), nullptr) << "right slot, wrong generation";
  EXPECT_EQ(HandleTable::Resolve({go->handle().slot, 0}), nullptr);
  EXPECT_EQ(HandleTable::Resolve({1u << 30, 1}), nullptr) << "past the table";
  EXPECT_EQ(HandleTable::Resolve({}), nullptr);
  EXPECT_EQ(HandleTable::Resolve(go->handle()), go);
}

}  // namespace
}  // namespace wildkin
