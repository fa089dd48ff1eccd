// Placing the player when a scene starts: an animal already there goes to its
// spawn point (unless a saved game is being restored) and keeps only its own
// camera; otherwise one is created with the follow camera on it.

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

#include "game/saved_progress.h"
#include "platform/engine/engine_all.h"
#include "platform/engine/log.h"
#include "platform/input/input.h"
#include "platform/kit/character_motor.h"
#include "platform/kit/follow_camera.h"
#include "platform/kit/status_c.h"
#include "platform/physics/character_controller.h"
#include "platform/sdk/touch_input.h"
#include "player/attack_trigger_c.h"
#include "player/spawn_player_c.h"
#include "tests/support/game_test.h"

namespace wildkin {
namespace {

// Far from both kStoredStart and the spawner's own position, so a position check tells which of
// the three placed the animal.
const glm::vec3 kSpawnAt(40.0f, 2.0f, -12.0f);
const glm::vec3 kStoredStart(1.0f, 0.0f, 1.0f);

// Helpers for the pieces of a scene. Tests add the spawner last and then run a frame, so its start
// finds the animal, cameras and spawn point in place. The animal pointer stays null until
// AddAnimal has run.
class SpawnPlayerTest : public test::GameTest {
 protected:
  // The animal already in the scene, under a root object as content places it.
  GameObject* AddAnimal(const std::string& spawnPointName) {
    root = GameObject::Create("WolfRig");
    animal = GameObject::Create("Wolf", &root->transform());
    // The offset keeps the animal's world position apart from the root's: with the root at (1, 0,
    // 1) the animal stands at (1, 0.5, 1).
    animal->transform().SetLocalPosition(glm::vec3(0.0f, 0.5f, 0.0f));
    animal->SetTag("Player");
    animal->AddComponent<StatusC>()->spawnPointName = spawnPointName;
    root->transform().SetPosition(kStoredStart);
    return animal;
  }

  // Gives the animal an attack controller; with a camera, that is its own.
  AttackTriggerC* AddAttack(bool ownCamera) {
    // AddAnimal must have run, since the parts go onto its animal. Without ownCamera, Maincam is
    // left unset, which is how the tests describe an animal that brings no camera.
    engine.BeginBuild();  // the controller wakes with its references set
    animal->AddComponent<CharacterController>();
    animal->AddComponent<CharacterMotor>()->readInput = false;
    auto* attack = animal->AddComponent<AttackTriggerC>();
    attack->attackPoint = &GameObject::Create("AttackPoint", &animal->transform())->transform();
    if (ownCamera) attack->Maincam = &AddCamera("OwnCamera")->transform();
    engine.EndBuild();
    return attack;
  }

  GameObject* AddCamera(const std::string& name) {
    auto* camera = GameObject::Create(name);
    camera->SetTag("MainCamera");
    camera->AddComponent<FollowCamera>();
    return camera;
  }

  GameObject* AddSpawnPoint(const std::string& name) {
    auto* point = GameObject::Create(name);
    point->SetTag("SpawnPoint");
    // The turn of 135 degrees lets a test see that the root takes over the point's facing as well
    // as its position.
    point->transform().SetPositionAndRotation(kSpawnAt, Euler(0.0f, 135.0f, 0.0f));
    return point;
  }

  SpawnPlayerC* AddSpawner(std::shared_ptr<const Template> player = nullptr) {
    auto* holder = GameObject::Create("PlayerSpawner");
    // A created player must appear with exactly this position and facing, so both differ from the
    // defaults. A null template leaves the spawner unable to create one, which is enough when an
    // animal is already there.
    holder->transform().SetPositionAndRotation(glm::vec3(-7.0f, 1.0f, 3.0f), Euler(0.0f, -90.0f, 0.0f));
    auto* spawner = holder->AddComponent<SpawnPlayerC>();
    spawner->player = std::move(player);
    return spawner;
  }

  static glm::vec3 Stored() {
    return {SavedProgress::GetPlayerX(), SavedProgress::GetPlayerY(), SavedProgress::GetPlayerZ()};
  }

  GameObject* root = nullptr;
  GameObject* animal = nullptr;
};

// Whether the animal in the scene moves: only to a spawn point that exists,
// and never while a saved game is being restored. The stored position is
// wherever the animal ends up, and onLoadGame is always cleared.
struct PlaceCase {
  const char* label;
  std::string spawnPointName;
  bool pointExists;
  bool onLoadGame;
  bool moves;
};

class SpawnPlayerPlace : public SpawnPlayerTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(SpawnPlayerPlace, MovesTheRootOnlyToAnExistingPointOutsideALoad) {
  const PlaceCase c = GetParam();
  AddAnimal(c.spawnPointName);
  if (c.pointExists) AddSpawnPoint("Spawn_Den");
  // The flag is static and outlives the scene, so it must be set before the spawner starts. Were
  // it not cleared by the end, it would carry over into whatever scene starts next.
  SpawnPlayerC::onLoadGame = c.onLoadGame;
  AddSpawner();
  engine.RunFrames(1);

  if (c.moves) {
    EXPECT_EQ(root->transform().position(), kSpawnAt);
    EXPECT_LT(Angle(root->transform().rotation(), Euler(0.0f, 135.0f, 0.0f)), 0.1f);
  } else {
    EXPECT_EQ(root->transform().position(), kStoredStart);
  }
  const glm::vec3 stored = Stored();
  // After a move the root is at (40, 2, -12) and the animal at (40, 2.5, -12), so storing the
  // root's position would miss by 0.5.
  EXPECT_NEAR(glm::distance(stored, animal->transform().position()), 0.0f, 1e-4f) << "the animal's, not the root's";
  EXPECT_FALSE(SpawnPlayerC::onLoadGame);
}

// The second and third cases each change one thing from the first, the load flag or the point's
// existence, so each condition is shown to keep the animal in place by itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpawnPlayerPlace,
    ::testing::Values(PlaceCase{"ToThePoint", "Spawn_Den", true, false, true},
                      PlaceCase{"LoadingKeepsThePlace", "Spawn_Den", true, true, false},
                      PlaceCase{"NoSuchPoint", "Spawn_Den", false, false, false},
                      PlaceCase{"NoPointNamed", "", true, false, false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(SpawnPlayerTest, AnimalWithoutStatusStaysAndIsStillStored) {
  ScopedLogCapture log;
  // Here the animal is its own root, so the stored position equals kStoredStart exactly. Without
  // StatusC there is no spawn point name to look up, and the existing point has no effect.
  root = GameObject::Create("Wolf");
  root->SetTag("Player");
  root->transform().SetPosition(kStoredStart);
  AddSpawnPoint("Spawn_Den");
  AddSpawner();
  engine.RunFrames(1);
  EXPECT_EQ(root->transform().position(), kStoredStart);
  EXPECT_EQ(Stored(), kStoredStart);
  EXPECT_TRUE(log.Contains("SpawnPlayerC: player 'Wolf' has no status component"));
}

TEST_F(SpawnPlayerTest, AnAnimalWithItsOwnCameraRemovesEveryOther) {
  AddAnimal("Spawn_Den");
  AttackTriggerC* attack = AddAttack(/*ownCamera=*/true);
  // A Ref turns false once its object is destroyed, which a plain pointer could not show. All
  // three cameras carry the MainCamera tag, so only the attack controller's Maincam tells which
  // one to keep.
  Ref<GameObject> own = attack->Maincam.gameObject();
  Ref<GameObject> sceneCamera = AddCamera("SceneCamera");
  Ref<GameObject> menuCamera = AddCamera("MenuCamera");
  AddSpawner();
  engine.RunFrames(2);
  EXPECT_TRUE(own);
  EXPECT_FALSE(sceneCamera);
  EXPECT_FALSE(menuCamera);
}

TEST_F(SpawnPlayerTest, AnAnimalWithoutItsOwnCameraKeepsTheScenes) {
  AddAnimal("Spawn_Den");
  AddAttack(/*ownCamera=*/false);
  // This is the only camera in the scene, so removing it as in the test above would leave the
  // player without a view.
  Ref<GameObject> sceneCamera = AddCamera("SceneCamera");
  AddSpawner();
  engine.RunFrames(2);
  EXPECT_TRUE(sceneCamera);
  EXPECT_FALSE(TouchInputLayer::cursorLocked()) << "only a newly created player locks the cursor";
}

TEST_F(SpawnPlayerTest, WithoutAPlayerOneIsCreatedForTheCamera) {
  int built = 0;
  // The counter rises with each player built from the template. The template sets the Player tag
  // itself, as the lookup by tag below depends on it.
  auto wolf = std::make_shared<CodeTemplate>("Wolf", [&built](GameObject& r) {
    r.SetTag("Player");
    ++built;
  });
  GameObject* camera = AddCamera("SceneCamera");
  SpawnPlayerC* spawner = AddSpawner(wolf);
  engine.RunFrames(1);

  ASSERT_EQ(built, 1);
  GameObject* created = GameObject::FindWithTag("Player");
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->transform().position(), glm::vec3(-7.0f, 1.0f, 3.0f));
  EXPECT_LT(Angle(created->transform().rotation(), Euler(0.0f, -90.0f, 0.0f)), 0.1f);
  EXPECT_EQ(spawner->mainCam.get(), &camera->transform());
  // Creating the player has to link both ways: the spawner remembers the camera's transform, and
  // the camera's FollowCamera takes the new player as its target.
  EXPECT_EQ(camera->GetComponent<FollowCamera>()->target.get(), &created->transform());
  EXPECT_EQ(Stored(), glm::vec3(-7.0f, 1.0f, 3.0f));
  EXPECT_TRUE(TouchInputLayer::cursorLocked());
  EXPECT_FALSE(Cursor::visible);

  engine.RunFrames(5);
  EXPECT_EQ(built, 1) << "a second frame creates no second player";
}

TEST_F(SpawnPlayerTest, ANewPlayerNeedsNoCamera) {
  auto wolf = std::make_shared<CodeTemplate>("Wolf", [](GameObject& r) { r.SetTag("Player"); });
  SpawnPlayerC* spawner = AddSpawner(wolf);
  engine.RunFrames(1);
  EXPECT_NE(GameObject::FindWithTag("Player"), nullptr);
  // With no camera in the scene the reference stays empty, and the player must be created all the
  // same.
  EXPECT_FALSE(spawner->mainCam);
}

TEST_F(SpawnPlayerTest, WithNeitherPlayerNorTemplateItLogsAndStoresNothing) {
  ScopedLogCapture log;
  // A marker value: storing the spawner's own position by mistake would turn the 5 into -7.
  SavedProgress::SetPlayerX(5.0f);
  AddSpawner();
  engine.RunFrames(1);
  EXPECT_EQ(log.Count("SpawnPlayerC: 'PlayerSpawner' has no player template"), 1u);
  EXPECT_EQ(SavedProgress::GetPlayerX(), 5.0f);
  EXPECT_FALSE(TouchInputLayer::cursorLocked());
}

}  // namespace
}  // namespace wildkin
