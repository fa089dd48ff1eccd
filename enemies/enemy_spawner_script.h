#pragma once
// Drops a burst of five enemies onto the ground near the player, one every
// `delay` seconds, always on the player's +x/+z side.

#include <memory>
#include <vector>

#include "platform/content/reflect.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace wildkin {

class QuestManager;

// One burst: the templates to draw from, how far out (50 .. Radius along
// both x and z) and the wait before each drop.
struct EnemyData {
  std::vector<std::shared_ptr<const Template>> Enemies;
  float Radius = 0.0f;
  float delay = 2.0f;

  template <class V>
  void Reflect(V& v) {
    v("Enemies", Enemies);
    v("Radius", Radius);
    v("delay", delay);
  }
};

class EnemySpawnerScript : public Component {
 public:
  static constexpr int kBurstSize = 5;
  static constexpr float kNearestOffset = 50.0f;
  static constexpr float kDropHeight = 20.0f;     // the ground ray starts this far above the player
  static constexpr float kGroundRayLength = 1000.0f;

  Ref<GameObject> Player;  // the object tagged "Player" when unset
  // Only entry 0 is used.
  std::vector<EnemyData> enemyToSpawn = std::vector<EnemyData>(1);

  void Start() override;

  // Enemies this component has created so far.
  int spawned() const { return spawned_; }

  template <class V>
  void Reflect(V& v) {
    v("Player", Player);
    v("QM", QM);
    v("enemyToSpawn", enemyToSpawn);
  }

 private:
  Routine DropEnemies();
  // Where a ray straight down from `from` meets something, else `from`.
  static glm::vec3 GroundBelow(const glm::vec3& from);

  Ref<QuestManager> QM;
  int spawned_ = 0;
  bool reportedEmptySlot_ = false;
};

}  // namespace wildkin
