#pragma once
// A timed spawner: every `spawnTime` seconds it copies a random template at a
// random spawn point, under its own object, until `SpawnLimit` copies exist;
// reaching the limit stops every spawner of this kind in the scene.

#include <memory>
#include <vector>

#include "platform/content/reflect.h"
#include "platform/engine/component.h"
#include "platform/engine/engine_owned.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/engine/transform_ref.h"

namespace wildkin {

class QuestManager;

class spawnEnemy : public Component {
 public:
  // Quest indices whose insects need their capsule collider on.
  static constexpr int kInsectQuestFirst = 20;
  static constexpr int kInsectQuestLast = 21;

  std::vector<std::shared_ptr<const Template>> enemy;
  float spawnTime = 15.0f;
  std::vector<TransformRef> spawnPoints;
  int SpawnLimit = 0;

  // Shared by every spawner of the scene; each start clears it.
  static inline EngineOwned<bool> stopEnemy = false;

  void Start() override;
  void Spawn();

  int spawnedCount() const { return count; }

  template <class V>
  void Reflect(V& v) {
    v("enemy", enemy);
    v("spawnTime", spawnTime);
    v("spawnPoints", spawnPoints);
    v("SpawnLimit", SpawnLimit);
    v("questManager", questManager);
    v("count", count);
  }

  static void Methods(MethodTable& m) { m.Add("Spawn", &spawnEnemy::Spawn); }

 private:
  Routine SpawnEvery();

  Ref<QuestManager> questManager;
  int count = 0;
  bool reportedEmpty_ = false;
};

}  // namespace wildkin
