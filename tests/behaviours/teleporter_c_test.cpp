/*
 * Walks tagged visitors into a trigger zone and checks who is sent to the next scene. The fixture
 * builds a gate at the origin with the teleporter on it and two mounts far away that count the
 * message they receive. A visitor starts outside and is then placed in the zone; an accepted one
 * gets the spawn point name written to its status, the mounts are told, and the scene load follows
 * on a later frame. Refusals are recognised by an unchanged scene and a count of zero.
 */
#include <gtest/gtest.h>

#include <string>

#include "behaviours/teleporter_c.h"
#include "game/global_condition_c.h"
#include "platform/engine/engine_all.h"
#include "platform/kit/status_c.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/sphere_collider.h"
#include "tests/support/game_test.h"

namespace wildkin {
namespace {

// A mount that hears the teleporter's message.
struct Horse : Component {
  // Shared by both horses, so one accepted entry adds 2. Being static, it outlives a test and has
  // to be reset in SetUp.
  static inline int told = 0;
  void DestroySelf() { ++told; }
  // Registers the method under the name that messages use; the string has to match what the
  // teleporter sends.
  static void Methods(MethodTable& m) { m.Add("DestroySelf", &Horse::DestroySelf); }
};

class TeleporterTest : public test::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Horse::told = 0;
    SceneManager::RegisterScene("Level1", [] { GameObject::Create("Level1Ground"); });
    SceneManager::RegisterScene("Cave", [] { GameObject::Create("CaveGround"); });
    GameObject* gate = GameObject::Create("Gate");
    auto* zone = gate->AddComponent<BoxCollider>();
    zone->isTrigger = true;
    zone->size = glm::vec3(2.0f);
    teleporter = gate->AddComponent<TeleporterC>();

    for (const char* name : {"Horse1", "Horse2"}) {
      GameObject* horse = GameObject::Create(name);
      horse->SetTag("Mount");
      // Far from the gate, so the mounts are reached by the message and not by the trigger.
      horse->transform().SetPosition(glm::vec3(50.0f, 0.0f, 0.0f));
      horse->AddComponent<Horse>();
    }
  }

  GameObject* AddVisitor(const char* tag, bool withStatus) {
    GameObject* go = GameObject::Create("Visitor");
    go->SetTag(tag);
    // Well outside the zone, which reaches 1 unit from the gate on each axis. The later move to
    // the origin is therefore a real entry.
    go->transform().SetPosition(glm::vec3(20.0f, 0.0f, 0.0f));
    go->AddComponent<SphereCollider>();
    if (withStatus) status = go->AddComponent<StatusC>();
    return go;
  }

  // Walks the visitor in; true when the teleporter acted (the next scene is asked for).
  bool WalkIn(GameObject* visitor) {
    // These frames run with the visitor still outside, so that the move that follows is seen as an
    // entry.
    engine.RunFrames(2);
    visitor->transform().SetPosition(glm::vec3(0.0f));
    engine.RunFrames(3);  // the load applies at the start of the frame after the entry
    return SceneManager::GetActiveScene().name == expectedMap;
  }

  TeleporterC* teleporter = nullptr;
  StatusC* status = nullptr;
  // WalkIn compares the active scene with this name, so a test that changes teleportToMap has to
  // change it too.
  std::string expectedMap = "Level1";
};

TEST_F(TeleporterTest, ThePlayerIsSentOnWithItsSpawnPointAndTheMountsAreToldToGo) {
  EXPECT_EQ(teleporter->teleportToMap, "Level1");
  EXPECT_EQ(teleporter->spawnPointName, "PlayerSpawn1");
  EXPECT_TRUE(teleporter->allowMountEnter);
  teleporter->teleportToMap = expectedMap = "Cave";
  teleporter->spawnPointName = "CaveMouth";
  GameObject* player = AddVisitor("Player", true);

  engine.RunFrames(2);
  player->transform().SetPosition(glm::vec3(0.0f));
  // Steps one frame at a time to catch the moment between acceptance and scene load, while the
  // player's status can still be read. Running several frames at once could replace the scene
  // first. Five frames is the limit, after which the checks below fail.
  for (int i = 0; i < 5 && status->spawnPointName.empty(); ++i) engine.RunFrames(1);
  EXPECT_EQ(status->spawnPointName, "CaveMouth");
  EXPECT_EQ(Horse::told, 2);
  engine.RunFrames(1);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Cave");
  EXPECT_NE(GameObject::Find("CaveGround"), nullptr);
}

struct FreezeCase {
  bool allowMountEnter;
  bool freezePlayer;
  bool teleports;
};

class TeleporterFreezeTest : public TeleporterTest, public ::testing::WithParamInterface<FreezeCase> {};

// Of the four combinations only one refuses: mounts not allowed and the player frozen. The mount
// count must agree with the outcome, so a refused player may not send the mounts away either.
TEST_P(TeleporterFreezeTest, AFrozenPlayerPassesOnlyWhereMountsMayEnter) {
  teleporter->allowMountEnter = GetParam().allowMountEnter;
  GlobalConditionC::freezePlayer = GetParam().freezePlayer;
  GameObject* player = AddVisitor("Player", true);
  EXPECT_EQ(WalkIn(player), GetParam().teleports);
  EXPECT_EQ(Horse::told, GetParam().teleports ? 2 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, TeleporterFreezeTest,
                         ::testing::Values(FreezeCase{true, false, true}, FreezeCase{true, true, true},
                                           FreezeCase{false, false, true}, FreezeCase{false, true, false}),
                         [](const auto& info) {
                           return std::string(info.param.allowMountEnter ? "MountsAllowed" : "NoMounts") +
                                  (info.param.freezePlayer ? "Frozen" : "Free");
                         });

TEST_F(TeleporterTest, OthersThanThePlayerAreNotSent) {
  // The visitor has a status component, so its tag is the one reason left for a refusal.
  GameObject* deer = AddVisitor("Enemy", true);
  EXPECT_FALSE(WalkIn(deer));
  EXPECT_EQ(Horse::told, 0);
}

TEST_F(TeleporterTest, APlayerWithoutStatusIsReportedAndStays) {
  ScopedLogCapture log;
  GameObject* player = AddVisitor("Player", false);
  EXPECT_FALSE(WalkIn(player));
  // One report is expected although the visitor stays in the zone for several frames. The text
  // names both the gate and the visitor.
  EXPECT_EQ(log.Count("TeleporterC: 'Gate' let in player 'Visitor' that has no status component"), 1u);
  EXPECT_EQ(Horse::told, 0);
}

}  // namespace
}  // namespace wildkin
