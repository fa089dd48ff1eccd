/*
 * Checks a system that keeps a population of pooled enemies on a ring around its object. A run
 * creates one copy per `spawnDelay` and ends when the count reaches `maxEnemies` or when it has
 * made that many creations, whichever comes first; `CheckEnemiesLeft` starts the next run if none
 * is going. The count goes by tag and by "_Pooled" in the name, so changing an enemy's tag takes
 * it out of the count while its body remains. Template heights are measured at the start and must
 * be refreshed with `UpdateValues` when the list changes. A trigger sphere removes pooled enemies
 * that leave it, and switching the object off cuts a run short.
 */
#include "enemies/spawn_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/content/component_calls.h"
#include "platform/engine/engine_all.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics.h"
#include "platform/physics/sphere_collider.h"
#include "platform/physics/terrain.h"
#include "platform/sdk/minimap_marker.h"
#include "tests/support/game_test.h"
#include "tests/support/param_names.h"

namespace wildkin {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Away from the origin on all three axes, so a ring drawn round the wrong centre, or a height
// taken from the spawner, shows up in the numbers.
const glm::vec3 kSpawnerAt{5.0f, 7.0f, -3.0f};

// Counts wake-ups of template copies, so a test sees whether measuring a
// template ran any of its components.
struct AwakeCounter : Component {
  // Static, so it outlives a single test and is reset in `SetUp`.
  static inline int awakened = 0;
  void Awake() override { ++awakened; }
};

// Builds an enemy whose controller height is the one thing the system measures. The name, height
// and tag are captured by value, because the builder runs again for each copy.
std::shared_ptr<const Template> EnemyTemplate(std::string name, float colliderHeight, std::string tag = "Enemy") {
  return std::make_shared<CodeTemplate>(name, [colliderHeight, tag](GameObject& root) {
    root.SetTag(tag);
    root.AddComponent<CharacterController>()->height = colliderHeight;
    root.AddComponent<AwakeCounter>();
    // The marker sits on a child, so hiding it when the enemy leaves takes a search below the
    // root.
    GameObject* icon = GameObject::Create("Icon", &root.transform());
    icon->AddComponent<MinimapMarker>();
  });
}

std::shared_ptr<const Template> ColliderlessTemplate(std::string name) {
  // Tagged like an enemy but without a `CharacterController`, so there is no height to measure.
  return std::make_shared<CodeTemplate>(name, [](GameObject& root) { root.SetTag("Enemy"); });
}

// A template whose build fails half-way, leaving an object it made.
struct UnbuildableTemplate final : Template {
  std::string name_ = "Broken";
  const std::string& name() const override { return name_; }
  GameObject* Build() const override {
    // This object stays in the scene when the build fails. The object count in the broken-template
    // test shows that it gets cleaned up.
    GameObject::Create("Half");
    // Lacks the "SpawnSystem:" prefix, so it does not upset the test that expects exactly one line
    // from the system.
    Log::Error("template 'Broken': a part is missing");
    return nullptr;
  }
};

// Goes by the name alone, so an enemy placed by hand as "Bear_Pooled" counts as pooled too.
bool IsPooled(const GameObject& go) { return go.name().find("_Pooled") != std::string::npos; }

// Pooled enemies the system would count now (tagged, active, pooled name).
std::vector<GameObject*> PooledEnemies() {
  std::vector<GameObject*> out;
  // A destroyed object still exists until the engine clears it away, so it is filtered out here.
  // The system's own count in that same frame still includes it, which the tests on leaving the
  // sphere depend on.
  for (GameObject* go : GameObject::FindGameObjectsWithTag("Enemy"))
    if (IsPooled(*go) && !go->isDestroyPending()) out.push_back(go);
  return out;
}

// Every copy the system ever made that still exists, whatever its tag.
int PooledObjects() {
  int n = 0;
  // Walks the engine's objects instead of searching by tag, so bodies that have lost their tag are
  // included.
  Engine::Current().ForEachObject([&n](GameObject& go) {
    if (IsPooled(go) && !go.isDestroyPending()) ++n;
  });
  return n;
}

// Height is left out because the ring lies in the x-z plane, while copies stand on the ground and
// the spawner at height 7.
float HorizontalDistance(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

class SpawnSystemTest : public test::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Random::InitState(67);
    AwakeCounter::awakened = 0;
  }

  // The system on an object at kSpawnerAt with a despawn sphere of
  // `sphereRadius` (none when 0). Nothing runs until the first frame.
  SpawnSystem* AddSpawner(std::vector<std::shared_ptr<const Template>> templates, float sphereRadius = 35.0f,
                          bool useTerrain = false) {
    GameObject* go = GameObject::Create("EnemySpawner");
    go->transform().SetPosition(kSpawnerAt);
    if (sphereRadius > 0.0f) {
      auto* sphere = go->AddComponent<SphereCollider>();
      // A trigger lets enemies pass through and still reports them entering and leaving. The
      // default radius of 35 holds the whole ring: a copy 30 out at height 1 is 6 below the
      // centre, about 30.6 away.
      sphere->isTrigger = true;
      sphere->radius = sphereRadius;
    }
    auto* spawn = go->AddComponent<SpawnSystem>();
    spawn->enemyPrefab = std::move(templates);
    spawn->SpawnerTag = "Enemy";
    spawn->useTerrain = useTerrain;
    return spawn;
  }

  // Ten creations half a second apart end at 5.0 s, and the remaining 0.2 s is margin. The checks
  // are EXPECTs, so a shortfall is reported here while the calling test goes on.
  SpawnSystem* FullPopulation() {
    SpawnSystem* spawn = AddSpawner({EnemyTemplate("Wolf", 2.0f)});
    engine.RunSeconds(5.2f);
    EXPECT_EQ(PooledEnemies().size(), 10u);
    EXPECT_FALSE(spawn->isSpawning);
    return spawn;
  }

};

TEST_F(SpawnSystemTest, DefaultsMakeTenEnemiesHalfASecondApartOnTheRing) {
  SpawnSystem* spawn = AddSpawner({EnemyTemplate("Wolf", 2.0f)});
  engine.RunSeconds(0.45f);
  EXPECT_TRUE(spawn->isSpawning);
  EXPECT_EQ(PooledEnemies().size(), 0u) << "the first creation waits spawnDelay";
  engine.RunSeconds(0.1f);
  EXPECT_EQ(PooledEnemies().size(), 1u);
  EXPECT_EQ(SpawnSystem::ins.get(), spawn);

  // The creations fall at 0.5, 1.0 and so on up to 4.5 s, which makes nine by 4.55 s. The tenth
  // comes at 5.0 s.
  engine.RunSeconds(4.0f);  // 4.55 s: nine creations
  EXPECT_EQ(PooledEnemies().size(), 9u);
  engine.RunSeconds(0.6f);
  EXPECT_EQ(PooledEnemies().size(), 10u);
  EXPECT_FALSE(spawn->isSpawning);
  EXPECT_EQ(spawn->totalEnemies, 10);

  engine.RunSeconds(5.0f);
  EXPECT_EQ(PooledObjects(), 10) << "a full population creates nothing more";

  for (GameObject* enemy : PooledEnemies()) {
    EXPECT_EQ(enemy->name(), "Wolf_Pooled");
    EXPECT_TRUE(enemy->activeSelf());
    const glm::vec3 p = enemy->transform().position();
    const float r = HorizontalDistance(p, kSpawnerAt);
    EXPECT_GE(r, 20.0f - 1e-3f);
    EXPECT_LE(r, 30.0f + 1e-3f);
    EXPECT_NEAR(p.y, 1.0f, 1e-4f) << "ground 0 + offset 0 + half the collider";
    const glm::quat q = enemy->transform().rotation();
    // A rotation and its negative are the same, so the absolute value of w is compared.
    EXPECT_NEAR(std::abs(q.w), 1.0f, 1e-5f) << "created without rotation";
  }
}

TEST_F(SpawnSystemTest, AnglesAreWholeDegreesAndNever359) {
  // No despawn sphere here, so nothing is removed while the thousand copies build up.
  SpawnSystem* spawn = AddSpawner({EnemyTemplate("Wolf", 2.0f)}, 0.0f);
  spawn->maxEnemies = 1000;
  spawn->spawnDelay = 0.0f;  // one creation a frame
  // One creation a frame needs a thousand frames, and ten more are spare.
  engine.RunFrames(1010);
  ASSERT_EQ(PooledEnemies().size(), 1000u);
  int highest = -1;
  for (GameObject* enemy : PooledEnemies()) {
    const glm::vec3 p = enemy->transform().position();
    float degrees = glm::degrees(std::atan2(p.z - kSpawnerAt.z, p.x - kSpawnerAt.x));
    // atan2 returns -180 to 180, so negative angles are moved up by 360: -90 becomes 270. The
    // threshold of -0.5 keeps a rounding error at zero, say -0.003, from turning into nearly 360.
    if (degrees < -0.5f) degrees += 360.0f;
    const float whole = std::round(degrees);
    ASSERT_NEAR(degrees, whole, 0.01f) << "angle drawn in whole degrees";
    highest = std::max(highest, static_cast<int>(whole));
    EXPECT_GE(whole, 0.0f);
    EXPECT_LE(whole, 358.0f);
  }
  // It takes just one of the thousand draws landing between 350 and 358.
  EXPECT_GE(highest, 350) << "the draw covers the whole ring";
}

TEST_F(SpawnSystemTest, EachTemplateStandsOnItsOwnColliderHeight) {
  SpawnSystem* spawn = AddSpawner({EnemyTemplate("Wolf", 2.0f), EnemyTemplate("Bear", 5.0f)});
  // With this offset a wolf stands at 1.5 + 1.0 = 2.5 and a bear at 1.5 + 2.5 = 4.0, so a mixed-up
  // height table cannot pass.
  spawn->spawnHeightOffset = 1.5f;
  engine.RunSeconds(5.2f);
  // The table follows the order of `enemyPrefab`, one height per template.
  ASSERT_EQ(spawn->enemyHeight, (std::vector<float>{2.0f, 5.0f}));
  EXPECT_EQ(spawn->length, 2);
  int wolves = 0, bears = 0;
  for (GameObject* enemy : PooledEnemies()) {
    const bool bear = enemy->name() == "Bear_Pooled";
    (bear ? bears : wolves)++;
    EXPECT_NEAR(enemy->transform().position().y, 1.5f + (bear ? 2.5f : 1.0f), 1e-4f) << enemy->name();
  }
  EXPECT_EQ(wolves + bears, 10);
  // The template is drawn for each creation, and with the fixed seed ten draws must include both
  // kinds.
  EXPECT_GT(wolves, 0);
  EXPECT_GT(bears, 0);
}

TEST_F(SpawnSystemTest, MeasuringTemplatesWakesNothingAndLeavesNothingBehind) {
  const size_t before = engine.objectCount();
  AddSpawner({EnemyTemplate("Wolf", 2.0f), EnemyTemplate("Bear", 5.0f)});
  engine.RunFrames(1);
  EXPECT_EQ(AwakeCounter::awakened, 0);
  // Measuring needs temporary copies, and by the end of the first frame they must be gone.
  EXPECT_EQ(engine.objectCount(), before + 1) << "only the spawner itself";
  // Passes the first creation at 0.5 s but not the second at 1.0 s, so one wake-up is expected.
  engine.RunSeconds(0.6f);
  EXPECT_EQ(AwakeCounter::awakened, 1) << "the first real copy";
}

struct GroundCase {
  const char* label;
  bool useTerrain;
  bool terrainInScene;
  bool logsMissingTerrain;
  // Makes the test framework print the label instead of the raw bytes when a case fails.
  friend void PrintTo(const GroundCase& c, std::ostream* os) { *os << c.label; }
};

class SpawnGroundTest : public SpawnSystemTest, public ::testing::WithParamInterface<GroundCase> {};

TEST_P(SpawnGroundTest, HeightComesFromTheTerrainOnlyWhenAskedAndPresent) {
  const GroundCase& c = GetParam();
  if (c.terrainInScene) {
    GameObject* ground = GameObject::Create("Terrain");
    // A 200 by 200 terrain starting at -100 on both axes reaches well beyond the ring.
    ground->transform().SetPosition({-100.0f, 0.0f, -100.0f});
    auto* terrain = ground->AddComponent<Terrain>();
    terrain->SetSize(200.0f, 200.0f);
    // The slope takes x from the terrain's corner, not from the world origin, hence the + 100 in
    // the expected height. A copy at world x = 25 has ground at 0.05 * 125 = 6.25 and stands at
    // 6.25 + 0.25 + 1.0 = 7.5.
    terrain->SetHeightsFrom(41, 41, [](float x, float) { return 0.05f * x; });
  }
  ScopedLogCapture log;
  SpawnSystem* spawn = AddSpawner({EnemyTemplate("Wolf", 2.0f)}, 35.0f, c.useTerrain);
  spawn->spawnHeightOffset = 0.25f;
  engine.RunSeconds(5.2f);
  ASSERT_EQ(PooledEnemies().size(), 10u);
  for (GameObject* enemy : PooledEnemies()) {
    const glm::vec3 p = enemy->transform().position();
    const float ground = c.useTerrain && c.terrainInScene ? 0.05f * (p.x + 100.0f) : 0.0f;
    EXPECT_NEAR(p.y, ground + 0.25f + 1.0f, 1e-3f) << "the spawner's own height 7 is not used";
  }
  // Ten creations went by, so a count of one shows that the missing terrain is not reported per
  // copy.
  EXPECT_EQ(log.Count("SpawnSystem: 'EnemySpawner' uses the terrain but the scene has none"),
            c.logsMissingTerrain ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Ground, SpawnGroundTest,
                         ::testing::Values(GroundCase{"terrain off, none in scene", false, false, false},
                                           GroundCase{"terrain off, one in scene", false, true, false},
                                           GroundCase{"terrain on, one in scene", true, true, false},
                                           GroundCase{"terrain on, none in scene: logged once, ground 0", true, false,
                                                      true}),
                         test::NameFromValue{});

TEST_F(SpawnSystemTest, AnUntaggedDeathTopsUpExactlyOneHalfASecondLater) {
  FullPopulation();
  GameObject* dead = PooledEnemies().front();
  dead->SetTag("Untagged");  // what the enemy's death handling does
  // Called by class and method name, the way code without a pointer to the system reaches it. The
  // result must be true, or nothing was called.
  ASSERT_TRUE(ComponentCalls::Invoke("SpawnSystem", "CheckEnemiesLeft"));
  engine.RunSeconds(0.45f);
  EXPECT_EQ(PooledEnemies().size(), 9u);
  engine.RunSeconds(0.1f);
  EXPECT_EQ(PooledEnemies().size(), 10u);
  engine.RunSeconds(5.0f);
  EXPECT_EQ(PooledEnemies().size(), 10u) << "the run ends as soon as the count is back at ten";
  // Nine living enemies, the untagged body and one replacement.
  EXPECT_EQ(PooledObjects(), 11) << "the untagged body is no longer counted but still there";
}

TEST_F(SpawnSystemTest, ADeathThatKeepsItsTagIsStillCounted) {
  SpawnSystem* spawn = FullPopulation();
  // The count still finds ten tagged enemies, so there is nothing to fill and no run starts.
  spawn->CheckEnemiesLeft();
  engine.RunSeconds(2.0f);
  EXPECT_EQ(PooledObjects(), 10);
  EXPECT_FALSE(spawn->isSpawning);
}

TEST_F(SpawnSystemTest, ADeathDuringARunStartsNoSecondRun) {
  SpawnSystem* spawn = AddSpawner({EnemyTemplate("Wolf", 2.0f)});
  // 1.55 s lies just past the third creation, which leaves the run with seven still to make.
  engine.RunSeconds(1.55f);  // three creations
  ASSERT_EQ(PooledEnemies().size(), 3u);
  PooledEnemies().front()->SetTag("Untagged");
  spawn->CheckEnemiesLeft();
  ASSERT_TRUE(spawn->isSpawning);

  // A single run has reached its creations at 2.0 and 2.5 s, making five in all.
  engine.RunSeconds(1.0f);  // 2.55 s: five creations, one of them dead
  EXPECT_EQ(PooledObjects(), 5) << "a second run would create twice as fast";
  engine.RunSeconds(3.0f);  // 5.55 s: the run's ten creations are made
  EXPECT_FALSE(spawn->isSpawning);
  EXPECT_EQ(PooledObjects(), 10);
  // The run has used up its ten creations with one of them dead, so it stops at nine living. The
  // missing one needs another call to `CheckEnemiesLeft`.
  EXPECT_EQ(PooledEnemies().size(), 9u) << "a run makes at most maxEnemies creations";

  spawn->CheckEnemiesLeft();
  engine.RunSeconds(2.0f);
  EXPECT_EQ(PooledEnemies().size(), 10u);
  EXPECT_EQ(PooledObjects(), 11);
}

// Switching the object off stops the run where it is; it must not leave the
// system believing a run still goes on.
struct SwitchOffCase {
  const char* label;
  bool viaParent;  // the spawner's parent is switched off, not the spawner
  friend void PrintTo(const SwitchOffCase& c, std::ostream* os) { *os << c.label; }
};

class SpawnSwitchOffTest : public SpawnSystemTest, public ::testing::WithParamInterface<SwitchOffCase> {};

TEST_P(SpawnSwitchOffTest, ARunCutShortLetsCheckEnemiesLeftStartTheNext) {
  SpawnSystem* spawn = AddSpawner({EnemyTemplate("Wolf", 2.0f)});
  GameObject* switched = &spawn->gameObject();
  if (GetParam().viaParent) {
    switched = GameObject::Create("World");
    // Reparented before the first frame, so the whole run takes place under the parent.
    spawn->transform().SetParent(&switched->transform());
  }
  engine.RunSeconds(1.55f);  // three creations
  ASSERT_EQ(PooledEnemies().size(), 3u);
  ASSERT_TRUE(spawn->isSpawning);

  // The flag is read straight after this call with no frame between, so switching off has to clear
  // it at once.
  switched->SetActive(false);
  EXPECT_FALSE(spawn->isSpawning);
  // An uninterrupted run would have made four more copies in this time.
  engine.RunSeconds(2.0f);
  EXPECT_EQ(PooledObjects(), 3) << "the run stopped with the object";

  switched->SetActive(true);
  engine.RunSeconds(2.0f);
  EXPECT_EQ(PooledEnemies().size(), 3u) << "switching on again starts nothing by itself";
  EXPECT_FALSE(spawn->isSpawning);

  spawn->CheckEnemiesLeft();
  EXPECT_TRUE(spawn->isSpawning);
  // Seven creations take 3.5 s, and with the three that survived the switch they make ten.
  engine.RunSeconds(3.6f);  // seven more creations
  EXPECT_EQ(PooledEnemies().size(), 10u);
  EXPECT_FALSE(spawn->isSpawning);
}

INSTANTIATE_TEST_SUITE_P(Lifecycle, SpawnSwitchOffTest,
                         ::testing::Values(SwitchOffCase{"spawner switched off", false},
                                           SwitchOffCase{"its parent switched off", true}),
                         test::NameFromValue{});

TEST_F(SpawnSystemTest, DisablingOnlyTheComponentLetsTheRunGoOn) {
  SpawnSystem* spawn = AddSpawner({EnemyTemplate("Wolf", 2.0f)});
  engine.RunSeconds(1.55f);
  ASSERT_EQ(PooledEnemies().size(), 3u);
  // A run belongs to the object, not to the component's enabled state, so this neither stops it
  // nor clears the flag.
  spawn->SetEnabled(false);
  EXPECT_TRUE(spawn->isSpawning) << "the run is still going";
  spawn->CheckEnemiesLeft();  // must not start a second run next to it
  engine.RunSeconds(1.0f);
  EXPECT_EQ(PooledObjects(), 5) << "one run, one creation every 0.5 s";
  // Reaches 5.15 s, just past the tenth creation at 5.0 s, so the original timetable was kept
  // throughout.
  engine.RunSeconds(2.6f);
  EXPECT_EQ(PooledEnemies().size(), 10u);
  EXPECT_FALSE(spawn->isSpawning);
}

TEST_F(SpawnSystemTest, ARunStoppedAfterOnlyTheComponentWasDisabledDoesNotBlockTheNext) {
  SpawnSystem* spawn = AddSpawner({EnemyTemplate("Wolf", 2.0f)});
  engine.RunSeconds(1.55f);
  ASSERT_EQ(PooledEnemies().size(), 3u);
  spawn->SetEnabled(false);
  // The order matters: with the component disabled first, the object going off finds it already
  // disabled, and the stopped run must still be noticed. The test checks what `CheckEnemiesLeft`
  // does afterwards, not the flag in between.
  spawn->gameObject().SetActive(false);  // stops the run; the component was already off
  spawn->gameObject().SetActive(true);
  spawn->SetEnabled(true);
  engine.RunSeconds(1.0f);
  ASSERT_EQ(PooledObjects(), 3) << "the stopped run made nothing more";

  spawn->CheckEnemiesLeft();
  engine.RunSeconds(3.6f);
  EXPECT_EQ(PooledEnemies().size(), 10u);
  EXPECT_FALSE(spawn->isSpawning);
}

TEST_F(SpawnSystemTest, WaterRemovesEveryPooledEnemyAndLeavingItRefills) {
  GameObject* placed = GameObject::Create("Bear");  // a scene enemy, not pooled
  placed->SetTag("Enemy");
  // 25 units out, on the ring and inside the sphere, so position does not set it apart from the
  // pooled enemies.
  placed->transform().SetPosition(kSpawnerAt + glm::vec3(25.0f, 0.0f, 0.0f));
  SpawnSystem* spawn = FullPopulation();

  ASSERT_TRUE(ComponentCalls::Invoke("SpawnSystem", "DestroyAllEnemies"));
  // Zero at once because `PooledEnemies` skips objects awaiting destruction. The objects
  // themselves go in the next frame.
  EXPECT_EQ(PooledEnemies().size(), 0u);
  engine.RunFrames(1);
  EXPECT_EQ(PooledObjects(), 0);
  EXPECT_FALSE(spawn->isSpawning) << "removing starts no creations";
  EXPECT_TRUE(GameObject::Find("Bear")) << "a placed enemy is not the system's";
  engine.RunSeconds(2.0f);
  EXPECT_EQ(PooledObjects(), 0);

  ASSERT_TRUE(ComponentCalls::Invoke("SpawnSystem", "CheckEnemiesLeft"));
  // An empty population needs a full run again, ten creations in 5 s.
  engine.RunSeconds(5.2f);
  EXPECT_EQ(PooledEnemies().size(), 10u) << "the placed enemy is not counted toward the ten";
  EXPECT_FALSE(spawn->isSpawning);
  EXPECT_TRUE(GameObject::Find("Bear"));
}

TEST_F(SpawnSystemTest, WaterDuringARunLetsTheRunFinishItsCreations) {
  SpawnSystem* spawn = AddSpawner({EnemyTemplate("Wolf", 2.0f)});
  // Creations at 0.5, 1.0, 1.5 and 2.0 s, so six of the run's ten are still to come.
  engine.RunSeconds(2.05f);  // four creations
  ASSERT_EQ(PooledEnemies().size(), 4u);
  spawn->DestroyAllEnemies();
  engine.RunSeconds(4.0f);
  EXPECT_FALSE(spawn->isSpawning);
  // The four removed copies still count as creations of this run, so it ends at six living enemies
  // and not ten.
  EXPECT_EQ(PooledEnemies().size(), 6u) << "the run goes on to its tenth creation";
  spawn->CheckEnemiesLeft();
  // The four missing enemies need 2.0 s.
  engine.RunSeconds(2.2f);
  EXPECT_EQ(PooledEnemies().size(), 10u);
}

TEST_F(SpawnSystemTest, APooledEnemyLeavingTheSphereIsRemovedAndItsMarkerHidden) {
  SpawnSystem* spawn = FullPopulation();
  GameObject* leaver = PooledEnemies().front();
  auto* marker = leaver->GetComponentInChildren<MinimapMarker>();
  ASSERT_NE(marker, nullptr);

  // The handler is called directly, so the count it triggers happens in the same frame, before the
  // leaver is gone.
  spawn->OnTriggerExit(*leaver->GetComponent<CharacterController>());
  EXPECT_TRUE(leaver->isDestroyPending());
  EXPECT_TRUE(marker->hidden);
  EXPECT_FALSE(spawn->isSpawning) << "the count in the same frame still sees the leaver: ten";
  // No later recount happens by itself: two seconds on, the population is still one short.
  engine.RunSeconds(2.0f);
  EXPECT_EQ(PooledEnemies().size(), 9u);

  // Below the limit a departure starts a run that refills.
  GameObject* second = PooledEnemies().front();
  // This count sees nine, with the one now leaving still among them, and that is below ten. Eight
  // remain, and the run's creations at 0.5 and 1.0 s bring them back to ten.
  spawn->OnTriggerExit(*second->GetComponent<CharacterController>());
  EXPECT_TRUE(spawn->isSpawning);
  engine.RunSeconds(1.1f);
  EXPECT_EQ(PooledEnemies().size(), 10u);
}

TEST_F(SpawnSystemTest, WalkingOutOfTheSphereRemovesAPooledEnemyButNotAPlacedOne) {
  GameObject* placed = GameObject::Create("Bear");
  placed->SetTag("Enemy");
  placed->AddComponent<CharacterController>();
  placed->transform().SetPosition(kSpawnerAt + glm::vec3(0.0f, 0.0f, 25.0f));
  SpawnSystem* spawn = FullPopulation();
  GameObject* leaver = PooledEnemies().front();
  // The leaver will be destroyed, so its raw pointer must not be used after the frames below. The
  // `Ref` reports that it is gone.
  Ref<GameObject> leaverRef(leaver);

  // 80 units is far outside the radius of 35, so the engine reports the exit on its own, without a
  // direct call to the handler.
  leaver->transform().SetPosition(kSpawnerAt + glm::vec3(80.0f, 0.0f, 0.0f));
  placed->transform().SetPosition(kSpawnerAt + glm::vec3(0.0f, 0.0f, 80.0f));
  engine.RunFrames(3);
  EXPECT_FALSE(leaverRef);
  EXPECT_TRUE(GameObject::Find("Bear"));
  // As with the direct call, the count made on leaving still saw ten, so no run starts.
  EXPECT_EQ(PooledEnemies().size(), 9u);
  EXPECT_FALSE(spawn->isSpawning);
}

TEST_F(SpawnSystemTest, OtherCollidersAreIgnoredByTheSphereFromThenOn) {
  SpawnSystem* spawn = FullPopulation();
  // `AddSpawner` does not assign `destroyer`; the system finds the sphere on its own object.
  ASSERT_TRUE(spawn->destroyer) << "found on the object";
  auto collider = [](const char* name, const char* tag, glm::vec3 at) {
    GameObject* go = GameObject::Create(name);
    go->SetTag(tag);
    go->transform().SetPosition(at);
    return go->AddComponent<SphereCollider>();
  };
  SphereCollider* player = collider("Player", "Player", kSpawnerAt);
  SphereCollider* placedEnemy = collider("Bear", "Enemy", kSpawnerAt + glm::vec3(10.0f, 0.0f, 0.0f));
  // 80 units out, beyond the sphere, so neither entering nor leaving is reported for it.
  SphereCollider* rock = collider("Rock", "Untagged", kSpawnerAt + glm::vec3(80.0f, 0.0f, 0.0f));
  engine.RunFrames(3);
  SphereCollider* sphere = spawn->destroyer.get();
  EXPECT_TRUE(Physics::GetIgnoreCollision(sphere, player)) << "entering: ignored";
  EXPECT_FALSE(Physics::GetIgnoreCollision(sphere, placedEnemy)) << "an Enemy entering is left to the exit rule";
  EXPECT_FALSE(Physics::GetIgnoreCollision(sphere, rock)) << "never touched";

  // Called by hand because the rock was never inside and would not trigger an exit.
  spawn->OnTriggerExit(*rock);  // leaving with another tag: ignored too, not removed
  EXPECT_TRUE(Physics::GetIgnoreCollision(sphere, rock));
  EXPECT_FALSE(rock->gameObject().isDestroyPending());
}

// Faults in the content: the system says so once and creates nothing.
enum class Broken { kNone, kColliderless, kNullEntry, kUnbuildable };

// A case lists `wolves` good templates followed by at most one broken entry, so the broken entry's
// index equals `wolves`: two wolves put the fault at template 2.
struct BrokenCase {
  const char* label;
  int wolves;     // good templates before the broken one
  Broken broken;  // then one broken entry
  const char* logged;
  friend void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.label; }
};

class SpawnBrokenTemplatesTest : public SpawnSystemTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(SpawnBrokenTemplatesTest, LogsOneLineAndCreatesNothing) {
  const BrokenCase& c = GetParam();
  std::vector<std::shared_ptr<const Template>> templates;
  for (int i = 0; i < c.wolves; ++i) templates.push_back(EnemyTemplate("Wolf", 2.0f));
  if (c.broken == Broken::kColliderless) templates.push_back(ColliderlessTemplate("Ghost"));
  if (c.broken == Broken::kNullEntry) templates.push_back(nullptr);
  if (c.broken == Broken::kUnbuildable) templates.push_back(std::make_shared<UnbuildableTemplate>());
  GameObject* placed = GameObject::Create("Bear_Pooled");  // pooled-looking, inside the sphere
  placed->SetTag("Enemy");
  placed->AddComponent<CharacterController>();
  placed->transform().SetPosition(kSpawnerAt);

  ScopedLogCapture log;
  // Taken after the placed bear is made, so the spawner is the one addition allowed.
  const size_t before = engine.objectCount();
  SpawnSystem* spawn = AddSpawner(std::move(templates));
  // Long enough for six creations if the system had gone ahead.
  engine.RunSeconds(3.0f);
  EXPECT_EQ(log.Count(c.logged), 1u) << ::testing::PrintToString(log.Lines());
  EXPECT_EQ(log.Count("SpawnSystem:"), 1u) << "one line for the fault " << ::testing::PrintToString(log.Lines());
  EXPECT_EQ(engine.objectCount(), before + 1) << "only the spawner: measuring leaves nothing behind";
  EXPECT_EQ(PooledEnemies().size(), 1u) << "only the placed one";
  EXPECT_FALSE(spawn->isSpawning);

  // Asking again must not get round the refusal.
  spawn->CheckEnemiesLeft();
  engine.RunSeconds(2.0f);
  EXPECT_EQ(PooledEnemies().size(), 1u);
  EXPECT_FALSE(spawn->isSpawning);

  spawn->OnTriggerExit(*placed->GetComponent<CharacterController>());
  // False for the empty list alone, where there are no wolves and no broken entry. In the other
  // cases the exit rule still works although the system creates nothing.
  EXPECT_EQ(placed->isDestroyPending(), c.wolves > 0 || c.broken != Broken::kNone)
      << "with no templates at all a leaver is not removed";
}

INSTANTIATE_TEST_SUITE_P(
    Content, SpawnBrokenTemplatesTest,
    ::testing::Values(
        BrokenCase{"empty list", 0, Broken::kNone,
                   "SpawnSystem: 'EnemySpawner' has no enemy templates (enemyPrefab is empty); nothing will spawn"},
        BrokenCase{"only template lacks a collider", 0, Broken::kColliderless,
                   "SpawnSystem: 'EnemySpawner': enemy template 0 ('Ghost') has no CharacterController"},
        BrokenCase{"third of three lacks a collider", 2, Broken::kColliderless,
                   "SpawnSystem: 'EnemySpawner': enemy template 2 ('Ghost') has no CharacterController"},
        BrokenCase{"an empty slot", 1, Broken::kNullEntry,
                   "SpawnSystem: 'EnemySpawner': enemy template 1 is empty; nothing will spawn"},
        BrokenCase{"a template that fails to build", 1, Broken::kUnbuildable,
                   "SpawnSystem: 'EnemySpawner': enemy template 1 ('Broken') could not be built; nothing will spawn"}),
    test::NameFromValue{});

TEST_F(SpawnSystemTest, ReplacedTemplatesNeedUpdateValues) {
  SpawnSystem* spawn = AddSpawner({EnemyTemplate("Wolf", 2.0f)});
  spawn->maxEnemies = 2;
  // Both copies exist by 1.0 s, which ends the run at the lowered limit.
  engine.RunSeconds(1.2f);
  ASSERT_EQ(PooledEnemies().size(), 2u);

  // A longer list without a new height table: refused, not read past its end.
  spawn->enemyPrefab = {EnemyTemplate("Wolf", 2.0f), EnemyTemplate("Bear", 5.0f)};
  // Raising the limit makes room for two more, so what holds creation back is the mismatch between
  // two templates and one measured height.
  spawn->maxEnemies = 4;
  ScopedLogCapture log;
  spawn->CheckEnemiesLeft();
  engine.RunSeconds(1.2f);
  EXPECT_EQ(PooledEnemies().size(), 2u);
  EXPECT_EQ(log.Count("SpawnSystem: 'EnemySpawner': enemyPrefab changed without UpdateValues"), 1u);

  // The same length as the old height table but a different template, so `UpdateValues` is what
  // brings the height from 2 to 5.
  spawn->enemyPrefab = {EnemyTemplate("Bear", 5.0f)};
  ASSERT_TRUE(ComponentCalls::Invoke("SpawnSystem", "UpdateValues"));
  EXPECT_EQ(spawn->enemyHeight, std::vector<float>{5.0f});
  EXPECT_EQ(spawn->length, 1);
  spawn->CheckEnemiesLeft();
  engine.RunSeconds(1.2f);
  // The two wolves from before are kept and count toward the limit of four, so two bears are
  // added.
  ASSERT_EQ(PooledEnemies().size(), 4u);
  int bears = 0;
  for (GameObject* e : PooledEnemies())
    if (e->name() == "Bear_Pooled") {
      ++bears;
      // Ground 0 plus half of 5. With the old height the bears would stand at 1.0.
      EXPECT_NEAR(e->transform().position().y, 2.5f, 1e-4f);
    }
  EXPECT_EQ(bears, 2);
}

TEST_F(SpawnSystemTest, NoLimitMeansNoRun) {
  SpawnSystem* spawn = AddSpawner({EnemyTemplate("Wolf", 2.0f)});
  // Set before the first frame, so the start itself must decline to begin a run. At the usual pace
  // two seconds would have brought several copies.
  spawn->maxEnemies = 0;
  engine.RunSeconds(2.0f);
  EXPECT_FALSE(spawn->isSpawning);
  EXPECT_EQ(PooledObjects(), 0);
}

}  // namespace
}  // namespace wildkin
