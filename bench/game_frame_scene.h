#pragma once
// One frame of the game scene at 100, 1,000 and 10,000 enemies: the spawn
// system with its despawn sphere, a player, ten companions, and per enemy
// the enemy AI, its patrol component, the statistics component and a
// character controller, on a flat terrain. Enemies stand at a fixed density
// (one per kSpacing x kSpacing square), so any growth beyond linear is a
// per-enemy scan, not crowding. Half hunt, half are passive wanderers;
// everyone is immortal so the population stays put while frames are timed.

#include <cmath>
#include <memory>
#include <vector>

#include "combat/game_status_c.h"
#include "enemies/ai_set_c.h"
#include "enemies/patrolling_ai_c.h"
#include "enemies/spawn_system.h"
#include "platform/engine/engine_all.h"
#include "platform/kit/bullet_status_c.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/sphere_collider.h"
#include "platform/physics/terrain.h"
#include "player/ai_friend_c.h"
#include "story/quest_manager.h"

namespace wildkin::game_frame {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kSpacing = 8.0f;
constexpr int kCompanions = 10;
constexpr int kWarmUpFrames = 120;  // past the spawn system's first creation and every Start
// The patrols stand 2 s and walk 3 s in step, a 300-frame cycle whose walking part
// costs about three times its waiting part, so the frames timed are a fixed
// whole number of cycles: a count the library picked would weigh the two
// parts differently from run to run.
constexpr int kTimedFrames = 1200;

// Attack objects remove themselves, as the content's do.
struct Expire : Component {
  float seconds = 0.3f;
  void Start() override { Destroy(&gameObject(), seconds); }
};

inline std::shared_ptr<const Template> HitTemplate() {
  return std::make_shared<CodeTemplate>("Hit", [](GameObject& root) {
    auto* trigger = root.AddComponent<SphereCollider>();
    trigger->isTrigger = true;
    trigger->radius = 0.5f;
    root.AddComponent<BulletStatusC>();
    root.AddComponent<Expire>();
  });
}

inline void AddCharacter(GameObject& go) {
  go.AddComponent<CharacterController>();
  auto* stat = go.AddComponent<GameStatusC>();
  stat->immortal = true;
}

inline std::shared_ptr<const Template> EnemyTemplate(std::shared_ptr<const Template> hit) {
  return std::make_shared<CodeTemplate>("Wolf", [hit](GameObject& root) {
    root.SetTag("Enemy");
    AddCharacter(root);
    auto* ai = root.AddComponent<AIsetC>();
    ai->bulletPrefab = hit;
    ai->attackAnimation = {"bite"};
    root.AddComponent<PatrollingAiC>();
  });
}

struct Scene {
  Engine engine;
  std::shared_ptr<const Template> hit = HitTemplate();
  std::shared_ptr<const Template> enemy = EnemyTemplate(hit);
  int enemies = 0;

  explicit Scene(int n) : enemies(n) {
    Random::InitState(67);
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    const float half = static_cast<float>(side) * kSpacing * 0.5f;

    // The scene's quest controller, published as its start would but kept
    // asleep: everything that takes QuestManager::ins finds it, and no quest runs.
    GameObject* quest = GameObject::Create("QuestManager");
    quest->SetActive(false);
    QuestManager::ins = quest->AddComponent<QuestManager>();

    GameObject* ground = GameObject::Create("Terrain");
    ground->transform().SetPosition({-half - 50.0f, 0.0f, -half - 50.0f});
    auto* terrain = ground->AddComponent<Terrain>();
    terrain->SetSize(2.0f * half + 100.0f, 2.0f * half + 100.0f);

    GameObject* player = GameObject::Create("Player");
    player->SetTag("Player");
    player->transform().SetPosition({0.0f, 1.0f, 0.0f});
    AddCharacter(*player);

    for (int i = 0; i < kCompanions; ++i) {
      GameObject* friendly = GameObject::Create("Clan");
      friendly->SetTag("Ally");
      const float a = 6.2831853f * static_cast<float>(i) / kCompanions;
      friendly->transform().SetPosition({4.0f * std::cos(a), 1.0f, 4.0f * std::sin(a)});
      AddCharacter(*friendly);
      auto* ai = friendly->AddComponent<AIfriendC>();
      ai->master = &player->transform();
      ai->attackPrefab = hit;
    }

    // The system keeps the population and would create one more at 0.5 s;
    // the grid leaves room for exactly that one.
    GameObject* spawner = GameObject::Create("EnemySpawner");
    auto* sphere = spawner->AddComponent<SphereCollider>();
    sphere->isTrigger = true;
    sphere->radius = half * 3.0f + 100.0f;  // nobody wanders out while frames are timed
    auto* spawn = spawner->AddComponent<SpawnSystem>();
    spawn->enemyPrefab = {enemy};
    spawn->SpawnerTag = "Enemy";
    spawn->maxEnemies = n;

    for (int i = 0; i < n - 1; ++i) {
      const float x = (static_cast<float>(i % side) + 0.5f) * kSpacing - half;
      const float z = (static_cast<float>(i / side) + 0.5f) * kSpacing - half;
      GameObject* e = Instantiate(*enemy, {x, 1.0f, z}, glm::quat(1, 0, 0, 0));
      e->SetName("Wolf_Pooled");
      e->GetComponent<AIsetC>()->Agressive = i % 2 == 0;
    }
    engine.RunFrames(kWarmUpFrames, kFrame);
  }

  int PooledEnemies() const {
    int count = 0;
    for (GameObject* go : GameObject::FindGameObjectsWithTag("Enemy"))
      if (go->name().find(SpawnSystem::kPooledMark) != std::string::npos) ++count;
    return count;
  }
};

}  // namespace wildkin::game_frame
