#pragma once
// Keeps a population of enemies on a ring around its object: creates pooled
// copies ("_Pooled" names) of its templates one by one up to `maxEnemies`,
// removes pooled enemies that leave its despawn sphere, and tops up on demand.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "game/enemy_waves.h"
#include "platform/engine/component.h"
#include "platform/engine/engine_owned.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace wildkin {

class QuestManager;
class SphereCollider;
class Template;

class SpawnSystem : public Component, public EnemyWaves {
 public:
  // What every object this system creates carries in its name, and the only
  // objects it counts or removes.
  static constexpr std::string_view kPooledMark = "_Pooled";
  // The whole-degree draw leaves out 359: Random::Range(0, 359).
  static constexpr int kAngleEnd = 359;

  std::vector<std::shared_ptr<const Template>> enemyPrefab;
  float spawnHeightOffset = 0.0f;
  float spawnRadiusMin = 20.0f;
  float spawnRadiusMax = 30.0f;
  float spawnDelay = 0.5f;
  bool useTerrain = true;
  std::vector<float> enemyHeight;  // character collider height by template index
  int curWave = 1;
  bool isSpawning = false;
  int maxEnemies = 10;
  std::vector<Ref<GameObject>> curEnemies;  // the last search by tag
  glm::vec3 spawnPoint{0.0f};
  std::string SpawnerTag;
  int length = 0;  // fill position of enemyHeight while it is built
  Ref<SphereCollider> destroyer;  // the despawn sphere
  static inline SingleInstance<SpawnSystem> ins;
  int totalEnemies = 0;  // the last count of pooled enemies
  Ref<QuestManager> QM;

  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Starts a run when none is going on and fewer than maxEnemies pooled
  // enemies exist.
  void CheckEnemiesLeft() override;
  // Removes every pooled enemy (at the end of the frame); creates nothing.
  void DestroyAllEnemies() override;
  // Rebuilds enemyHeight after enemyPrefab was replaced.
  void UpdateValues();

  void OnTriggerExit(Collider& other) override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;

  template <class V>
  void Reflect(V& v) {
    v("enemyPrefab", enemyPrefab);
    v("spawnHeightOffset", spawnHeightOffset);
    v("spawnRadiusMin", spawnRadiusMin);
    v("spawnRadiusMax", spawnRadiusMax);
    v("spawnDelay", spawnDelay);
    v("useTerrain", useTerrain);
    v("enemyHeight", enemyHeight);
    v("curWave", curWave);
    v("isSpawning", isSpawning);
    v("maxEnemies", maxEnemies);
    v("curEnemies", curEnemies);
    v("spawnPoint", spawnPoint);
    v("SpawnerTag", SpawnerTag);
    v("length", length);
    v("destroyer", destroyer);
    v("totalEnemies", totalEnemies);
    v("QM", QM);
  }

  static void Methods(MethodTable& m) {
    m.Add("CheckEnemiesLeft", &SpawnSystem::CheckEnemiesLeft)
        .Add("DestroyAllEnemies", &SpawnSystem::DestroyAllEnemies)
        .Add("UpdateValues", &SpawnSystem::UpdateValues);
  }

 private:
  Routine SpawnRoutine();
  // Ground point on the ring at `radius` and whole-degree `angle`, raised so
  // template `index`'s collider stands on it.
  glm::vec3 FindSpawnPoint(float radius, int angle, int index);
  // Finds the active objects carrying SpawnerTag into found_ and curEnemies.
  void SearchTagged();
  // Counts pooled objects carrying SpawnerTag into totalEnemies.
  int CountPooled();
  // Whether every template was measured; a run creates nothing otherwise.
  bool TemplatesUsable() const;
  // Measures every template into enemyHeight from position `length` on.
  void BuildHeightTable();
  // Height of template `index`'s character collider, built aside without
  // waking; negative (after logging why) when it cannot be measured.
  float MeasureHeight(size_t index) const;
  void IgnoreWithDestroyer(Collider& other);

  std::vector<GameObject*> found_;  // search buffer, reused
  RoutineHandle run_;               // the latest run
  bool templatesUsable_ = false;
  bool warnedNoTerrain_ = false;
};

}  // namespace wildkin
