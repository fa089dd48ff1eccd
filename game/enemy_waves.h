#pragma once
// The scene's enemy spawns (SpawnSystem), as the animal's interactions use
// them: no enemy follows it into the water, and they come back after.

namespace wildkin {

struct EnemyWaves {
  virtual ~EnemyWaves() = default;
  virtual void DestroyAllEnemies() = 0;
  virtual void CheckEnemiesLeft() = 0;
};

}  // namespace wildkin
