#pragma once
// Sits under the player animal and takes its forward movement away in front
// of obstacles with listed tags, through the character motor's control flag.

#include <string>
#include <vector>

#include "platform/content/reflect.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/transform_ref.h"
#include "platform/physics/raycast_hit.h"

namespace wildkin {

class AttackTriggerC;
class CharacterMotor;

class ObstructionDetector : public Component {
 public:
  static constexpr const char* kObjectName = "ObstructionPointsParent";

  float obstructionDistance = 1.0f;  // length of each probe ray
  std::vector<std::string> obstacleTags;
  Ref<CharacterMotor> Controller;  // found among the parents when unset
  Ref<AttackTriggerC> Attacker;    // found among the parents when unset

  // The probe points, one per child, gathered each time the detector is enabled.
  const std::vector<TransformRef>& probePoints() const { return detectionPoints; }

  // Whether moving with this vertical axis value runs into a listed obstacle.
  bool Obstructed(float vertical);

  void OnEnable() override;
  void Update() override;

  template <class V>
  void Reflect(V& v) {
    v("obstructionDistance", obstructionDistance);
    v("obstacleTags", obstacleTags);
    v("Controller", Controller);
    v("Attacker", Attacker);
  }

 private:
  std::vector<TransformRef> detectionPoints;
  RaycastHit rayHit;  // scratch
};

}  // namespace wildkin
