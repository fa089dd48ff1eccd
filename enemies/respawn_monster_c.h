#pragma once
// A one-shot respawn: copies a monster template near one of the scene's
// spawn points (found by tag), then removes its own object.

#include <memory>
#include <string>

#include "platform/content/reflect.h"
#include "platform/engine/component.h"
#include "platform/engine/routine.h"

namespace wildkin {

class RespawnMonsterC : public Component {
 public:
  static constexpr float kSpawnWait = 1.5f;  // fixed, whatever `delay` says

  std::shared_ptr<const Template> enemy;
  std::string pointName = "SpawnPoint";  // tag of the candidate spawn points
  float delay = 1.5f;                    // before the own object goes
  float randomPoint = 10.0f;             // largest offset along x and z

  void Start() override;

  template <class V>
  void Reflect(V& v) {
    v("enemy", enemy);
    v("pointName", pointName);
    v("delay", delay);
    v("randomPoint", randomPoint);
  }

 private:
  Routine Respawn();
};

}  // namespace wildkin
