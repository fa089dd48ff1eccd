/*
 * Checks where, when and from which template a spawner drops its enemies, by running it in stepped
 * game time and reading back what appeared. Each test sets up a player and one or more spawners,
 * then steps the engine. The templates carry a probe that writes name, position, rotation and time
 * into the fixture's shared list as a copy wakes, so the assertions read that list and need not
 * search the scene. Spawner fields are set before that spawner's first frame, and the random seed
 * is fixed for each test so the draws repeat.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "enemies/enemy_spawner_script.h"
#include "platform/engine/engine_all.h"
#include "platform/physics/terrain.h"
#include "tests/support/game_test.h"

namespace wildkin {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Each copy of a template reports itself here with the game time it woke at.
struct DropRecord {
  std::string templateName;
  glm::vec3 position{0.0f};
  glm::quat rotation{1, 0, 0, 0};
  double at = 0.0;
};

// Awake writes through records, so the template's builder has to set it before the copy wakes.
struct DropProbe : Component {
  std::vector<DropRecord>* records = nullptr;
  std::string templateName;
  // Instantiate wakes the copy at once, so this is the moment it was created.
  void Awake() override {
    records->push_back({templateName, transform().position(), transform().rotation(), Time::timeAsDouble});
  }
};

class EnemySpawnerScriptTest : public test::GameTest {
 protected:
  EnemySpawnerScriptTest() { Random::InitState(67); }

  // The builder captures the fixture and points the probe at its list, so the template may be
  // instantiated only while the test object lives. The default yaw of 30 degrees differs from no
  // rotation, which shows whether a copy kept its template's rotation.
  std::shared_ptr<const Template> EnemyTemplate(const std::string& name,
                                                glm::quat rotation = glm::angleAxis(glm::radians(30.0f),
                                                                                    glm::vec3(0, 1, 0))) {
    return std::make_shared<CodeTemplate>(name, [this, name, rotation](GameObject& root) {
      root.SetTag("Enemy");
      root.transform().SetRotation(rotation);
      auto* probe = root.AddComponent<DropProbe>();
      probe->records = &drops;
      probe->templateName = name;
    });
  }

  GameObject* MakePlayer(const glm::vec3& at) {
    player = GameObject::Create("Animal");
    player->SetTag("Player");
    player->transform().SetPosition(at);
    return player;
  }

  // Rising ground, so a drop that misses its own ground point shows in y.
  Terrain* Slope() {
    auto* go = GameObject::Create("Terrain");
    go->transform().SetPosition(glm::vec3(-1000.0f, 0.0f, -1000.0f));
    auto* t = go->AddComponent<Terrain>();
    t->SetSize(2000.0f, 2000.0f);
    // The plane rises 1 in 100 along x and 1 in 200 along z. A move of +300 in x and -300 in z
    // changes the height by 3 - 1.5 = 1.5, far above the 1e-3 tolerance used on y.
    t->SetHeightsFrom(65, 65, [](float x, float z) { return 0.01f * (x + 1000.0f) + 0.005f * (z + 1000.0f); });
    return t;
  }

  // Writes to entry 0, so it relies on a new spawner already holding one entry. The delay keeps
  // its default unless the test changes it on the returned spawner.
  EnemySpawnerScript* MakeSpawner(std::vector<std::shared_ptr<const Template>> enemies, float radius) {
    auto* go = GameObject::Create("EnemySpawner");
    auto* spawner = go->AddComponent<EnemySpawnerScript>();
    spawner->enemyToSpawn[0].Enemies = std::move(enemies);
    spawner->enemyToSpawn[0].Radius = radius;
    return spawner;
  }

  std::vector<DropRecord> drops;
  GameObject* player = nullptr;
};

TEST_F(EnemySpawnerScriptTest, BurstOfFiveOnThePlusSideTwoSecondsApartOnTheGround) {
  Terrain* ground = Slope();
  MakePlayer(glm::vec3(10.0f, 40.0f, -20.0f));  // standing above the ground: the ray starts 20 over the player
  MakeSpawner({EnemyTemplate("Wolf")}, 80.0f);

  // After each drop the player jumps away: the next drop must still be placed
  // from where the player stood when it was drawn (right after the last drop).
  std::vector<glm::vec3> drawnFrom{player->transform().position()};
  // Fourteen seconds cover the drops due at 2, 4, 6, 8 and 10 s and leave time for a sixth at 12
  // s, which would end the loop and fail the count.
  for (int frame = 0; frame < 60 * 14 && drops.size() < 6; ++frame) {
    const size_t before = drops.size();
    engine.Step(kFrame);
    if (drops.size() > before) {
      // Noted before the jump, because the next drop is drawn from here. The player's x for the
      // five drops is therefore 10, 10, 310, 610 and 910, and the last drop, at most at 990, still
      // lies on the terrain, which ends at 1000.
      drawnFrom.push_back(player->transform().position());
      player->transform().SetPosition(player->transform().position() + glm::vec3(300.0f, 5.0f, -300.0f));
    }
  }

  ASSERT_EQ(drops.size(), 5u) << "one burst is five enemies, and no more follow";
  for (size_t k = 0; k < drops.size(); ++k) {
    SCOPED_TRACE("drop " + std::to_string(k));
    const glm::vec3 offset = drops[k].position - drawnFrom[k];
    EXPECT_GE(offset.x, 50.0f);
    EXPECT_LE(offset.x, 80.0f);
    EXPECT_GE(offset.z, 50.0f);
    EXPECT_LE(offset.z, 80.0f);
    EXPECT_NEAR(drops[k].position.y, ground->SampleHeight(drops[k].position), 1e-3f);
    EXPECT_NEAR(drops[k].at, 2.0 * static_cast<double>(k + 1), 2.0 * kFrame);
    EXPECT_NEAR(glm::degrees(glm::eulerAngles(drops[k].rotation).y), 30.0f, 1e-3f) << "the template's own rotation";
  }
}

TEST_F(EnemySpawnerScriptTest, WithNothingBelowTheDropPointTheEnemyStaysAtItsStartHeight) {
  MakePlayer(glm::vec3(0.0f, 7.0f, 0.0f));
  EnemySpawnerScript* spawner = MakeSpawner({EnemyTemplate("Wolf")}, 60.0f);
  spawner->enemyToSpawn[0].delay = 0.5f;
  engine.RunSeconds(3.0f);
  ASSERT_EQ(drops.size(), 5u);
  // With no ground to hit, y stays at the start height, 20 over the player: 7 + 20 = 27.
  for (const DropRecord& d : drops) EXPECT_FLOAT_EQ(d.position.y, 27.0f);
  EXPECT_NEAR(drops.back().at, 2.5, 2.0 * kFrame) << "delay 0.5 s per drop";
}

TEST_F(EnemySpawnerScriptTest, TemplateDrawLeavesOutTheLastOfSeveralTemplates) {
  struct Case {
    std::vector<std::string> templates;
    std::vector<std::string> expectedSeen;
  };
  const std::vector<Case> cases = {
      {{"Wolf"}, {"Wolf"}},
      {{"Wolf", "Bear"}, {"Wolf"}},
      {{"Wolf", "Bear", "Boar"}, {"Wolf", "Bear"}},
  };
  MakePlayer(glm::vec3(0.0f));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.templates.size()) + " templates");
    drops.clear();
    std::vector<std::shared_ptr<const Template>> templates;
    for (const std::string& n : c.templates) templates.push_back(EnemyTemplate(n));
    // Eight bursts: forty draws.
    for (int s = 0; s < 8; ++s) MakeSpawner(templates, 70.0f)->enemyToSpawn[0].delay = 0.1f;
    engine.RunSeconds(1.0f);
    ASSERT_EQ(drops.size(), 40u);
    std::vector<std::string> seen;
    for (const DropRecord& d : drops)
      if (std::find(seen.begin(), seen.end(), d.templateName) == seen.end()) seen.push_back(d.templateName);
    std::sort(seen.begin(), seen.end());
    std::vector<std::string> expected = c.expectedSeen;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(seen, expected);
  }
}

TEST_F(EnemySpawnerScriptTest, UsesTheGivenPlayerOverTheTaggedOne) {
  MakePlayer(glm::vec3(0.0f));
  GameObject* other = GameObject::Create("Decoy");
  other->transform().SetPosition(glm::vec3(1000.0f, 0.0f, 1000.0f));
  EnemySpawnerScript* spawner = MakeSpawner({EnemyTemplate("Wolf")}, 80.0f);
  spawner->Player = other;
  // Long enough for the drop at 2 s but not the one at 4 s. Around the decoy at 1000 it lands
  // between 1050 and 1080; around the tagged player x would be 50 to 80.
  engine.RunSeconds(2.5f);
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_GE(drops[0].position.x, 1050.0f);
  EXPECT_LE(drops[0].position.x, 1080.0f);
}

TEST_F(EnemySpawnerScriptTest, MissingTemplatesOrPlayerAreLoggedAndNothingIsDropped) {
  struct Case {
    const char* what;
    bool withPlayer;
    int entries;     // size of enemyToSpawn
    bool nullSlot;   // Enemies holds one empty slot
    const char* logged;
  };
  const Case cases[] = {
      {"no entry", true, 0, false, "EnemySpawnerScript: EnemySpawner: no enemy templates"},
      {"empty Enemies", true, 1, false, "EnemySpawnerScript: EnemySpawner: no enemy templates"},
      {"empty slot", true, 1, true, "EnemySpawnerScript: EnemySpawner: enemyToSpawn[0].Enemies[0] is empty"},
      {"no player", false, 1, false, "EnemySpawnerScript: EnemySpawner: no player"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedLogCapture log;
    drops.clear();
    // Forgets the player destroyed in the previous case, so the case without a player does not
    // destroy it again below.
    player = nullptr;
    if (c.withPlayer) MakePlayer(glm::vec3(0.0f));
    EnemySpawnerScript* spawner = MakeSpawner({}, 80.0f);
    // Done after MakeSpawner, which needs entry 0 to exist; a size of 0 then removes it.
    spawner->enemyToSpawn.resize(static_cast<size_t>(c.entries));
    if (c.entries > 0 && c.nullSlot) spawner->enemyToSpawn[0].Enemies.push_back(nullptr);
    // A usable template leaves the player as the only thing missing, so the log line can only be
    // about that.
    if (c.entries > 0 && !c.withPlayer) spawner->enemyToSpawn[0].Enemies.push_back(EnemyTemplate("Wolf"));
    // Longer than a whole default burst of 10 s, so the single log entry shows that the message is
    // not repeated for each drop.
    engine.RunSeconds(12.0f);
    EXPECT_TRUE(drops.empty());
    EXPECT_EQ(spawner->spawned(), 0);
    EXPECT_EQ(log.Count(c.logged), 1u) << (log.Lines().empty() ? "" : log.Lines().front());
    // Clear the scene for the next case.
    Destroy(&spawner->gameObject());
    if (player) Destroy(player);
    engine.RunFrames(1);
  }
}

}  // namespace
}  // namespace wildkin
