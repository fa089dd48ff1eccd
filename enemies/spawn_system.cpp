#include "enemies/spawn_system.h"

#include <cmath>

#include "platform/content/component_registry.h"
#include "platform/engine/engine_all.h"
#include "platform/engine/tag_handle.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics.h"
#include "platform/physics/sphere_collider.h"
#include "platform/physics/terrain.h"
#include "platform/sdk/minimap_marker.h"
#include "story/quest_manager.h"

namespace wildkin {

WILDKIN_REGISTER_COMPONENT(SpawnSystem);

namespace {

bool IsPooled(const GameObject& go) { return go.name().find(SpawnSystem::kPooledMark) != std::string::npos; }

// Every enemy inside the sphere is met here every step (the stay): its tag
// is checked against the resolved entry, not by text.
const TagHandle kEnemies{"Enemy"};

}  // namespace

void SpawnSystem::Start() {
  ins = this;
  QM = QuestManager::ins;
  BuildHeightTable();
  if (!destroyer) destroyer = GetComponent<SphereCollider>();
  run_ = StartRoutine(SpawnRoutine());
}

void SpawnSystem::OnDisable() {
  // Switching the object off stops this component's routines without letting
  // the run finish, so the flag would keep CheckEnemiesLeft from ever starting
  // another. Disabling only the component leaves the run going: keep it then.
  if (!gameObject().activeInHierarchy()) isSpawning = false;
}

void SpawnSystem::OnDestroy() {
  if (ins.get() == this) ins = nullptr;
}

void SpawnSystem::UpdateValues() {
  length = 0;
  enemyHeight.clear();
  BuildHeightTable();
}

void SpawnSystem::BuildHeightTable() {
  const size_t count = enemyPrefab.size();
  enemyHeight.assign(count, 0.0f);
  templatesUsable_ = count > 0;
  if (count == 0)
    Log::Errorf("SpawnSystem: '{}' has no enemy templates (enemyPrefab is empty); nothing will spawn", name());
  for (size_t i = 0; i < count; ++i) {
    const float h = MeasureHeight(i);
    if (h < 0.0f) templatesUsable_ = false;
    // `length` is whatever the start found (0 on a fresh system); only
    // UpdateValues resets it.
    if (length >= 0 && static_cast<size_t>(length) < count) {
      enemyHeight[static_cast<size_t>(length)] = h;
      ++length;
    }
  }
}

bool SpawnSystem::TemplatesUsable() const {
  return templatesUsable_ && !enemyPrefab.empty() && enemyHeight.size() == enemyPrefab.size();
}

float SpawnSystem::MeasureHeight(size_t index) const {
  const Template* t = enemyPrefab[index].get();
  if (!t) {
    Log::Errorf("SpawnSystem: '{}': enemy template {} is empty; nothing will spawn", name(), index);
    return -1.0f;
  }
  // A template says nothing about its components until it is built, so it is
  // built aside and dropped unwoken: measuring runs none of its components.
  Engine& engine = Engine::Current();
  // Aborting a build inside another one would drop the outer build too.
  if (engine.building()) {
    Log::Errorf("SpawnSystem: '{}': cannot measure enemy template {} ('{}') while a scene is being built", name(),
                index, t->name());
    return -1.0f;
  }
  engine.BeginBuild();
  const GameObject* root = t->Build();
  const CharacterController* cc = root ? root->GetComponent<CharacterController>() : nullptr;
  const float height = cc ? cc->height : -1.0f;
  engine.AbortBuild();
  if (!root)  // the template logged why
    Log::Errorf("SpawnSystem: '{}': enemy template {} ('{}') could not be built; nothing will spawn", name(), index,
                t->name());
  else if (!cc)
    Log::Errorf("SpawnSystem: '{}': enemy template {} ('{}') has no CharacterController; nothing will spawn", name(),
                index, t->name());
  return height;
}

Routine SpawnSystem::SpawnRoutine() {
  isSpawning = true;
  int created = 0;
  if (maxEnemies <= 0) {
    isSpawning = false;
    co_return;
  }
  for (;;) {
    co_await WaitForSeconds(spawnDelay);
    // Checked after the wait too: the list may have been replaced meanwhile.
    if (!TemplatesUsable()) {
      // A fault in the content was logged when the table was built; a list
      // swapped afterwards is the one thing still unsaid.
      if (templatesUsable_ && enemyHeight.size() != enemyPrefab.size())
        Log::Errorf("SpawnSystem: '{}': enemyPrefab changed without UpdateValues; nothing spawned", name());
      break;
    }
    const int index = Random::Range(0, static_cast<int>(enemyPrefab.size()));
    const float radius = Random::Range(spawnRadiusMin, spawnRadiusMax);
    const int angle = Random::Range(0, kAngleEnd);
    const glm::vec3 point = FindSpawnPoint(radius, angle, index);
    if (GameObject* enemy = Instantiate(*enemyPrefab[static_cast<size_t>(index)], point, glm::quat(1, 0, 0, 0))) {
      enemy->SetName(enemy->name() + std::string(kPooledMark));
      enemy->SetActive(true);
    }
    if (CountPooled() >= maxEnemies) break;
    if (++created >= maxEnemies) break;
  }
  isSpawning = false;
}

glm::vec3 SpawnSystem::FindSpawnPoint(float radius, int angle, int index) {
  const float radians = static_cast<float>(angle) * 3.1415927f / 180.0f;
  const glm::vec3 own = transform().position();
  const float x = own.x + std::cos(radians) * radius;
  const float z = own.z + std::sin(radians) * radius;
  float ground = 0.0f;
  if (useTerrain) {
    if (const Terrain* terrain = Terrain::activeTerrain()) {
      ground = terrain->SampleHeight(glm::vec3(x, 0.0f, z));
    } else if (!warnedNoTerrain_) {
      warnedNoTerrain_ = true;
      Log::Warningf("SpawnSystem: '{}' uses the terrain but the scene has none; spawning at ground height 0", name());
    }
  }
  spawnPoint = glm::vec3(x, ground + spawnHeightOffset + enemyHeight[static_cast<size_t>(index)] * 0.5f, z);
  return spawnPoint;
}

void SpawnSystem::SearchTagged() {
  GameObject::FindGameObjectsWithTag(SpawnerTag, found_);
  curEnemies.assign(found_.begin(), found_.end());
}

int SpawnSystem::CountPooled() {
  SearchTagged();
  int pooled = 0;
  for (const GameObject* go : found_)
    if (IsPooled(*go)) ++pooled;
  totalEnemies = pooled;
  return pooled;
}

void SpawnSystem::CheckEnemiesLeft() {
  // A run the engine stopped (the object switched off after only the
  // component was) cannot clear the flag itself.
  if (isSpawning && !Engine::Current().routines().IsRunning(run_)) isSpawning = false;
  if (isSpawning) return;
  if (CountPooled() < maxEnemies) run_ = StartRoutine(SpawnRoutine());
}

void SpawnSystem::DestroyAllEnemies() {
  SearchTagged();
  for (GameObject* go : found_)
    if (IsPooled(*go)) Destroy(go);
}

void SpawnSystem::IgnoreWithDestroyer(Collider& other) {
  if (!destroyer) destroyer = GetComponent<SphereCollider>();
  if (SphereCollider* sphere = destroyer.get()) Physics::IgnoreCollision(sphere, &other);
}

void SpawnSystem::OnTriggerExit(Collider& other) {
  if (!other.CompareTag(SpawnerTag)) {
    IgnoreWithDestroyer(other);
    return;
  }
  GameObject& enemy = other.gameObject();
  if (enemyPrefab.empty() || !IsPooled(enemy)) return;
  Destroy(&enemy);
  if (auto* marker = enemy.GetComponentInChildren<MinimapMarker>(true)) marker->Hide();
  CheckEnemiesLeft();
}

void SpawnSystem::OnTriggerEnter(Collider& other) {
  if (kEnemies.Matches(other.gameObject())) return;
  IgnoreWithDestroyer(other);
}

void SpawnSystem::OnTriggerStay(Collider& other) { OnTriggerEnter(other); }

}  // namespace wildkin
