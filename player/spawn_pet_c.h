#pragma once
// The pet summon: lives on the summon effect (whose damage carrier's shooter
// is the summoning animal), replaces that animal's pet with a new one in front
// of it, then removes itself.

#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"

namespace wildkin {

class SpawnPetC : public Component {
 public:
  std::shared_ptr<const Template> petPrefab;
  float additionY = 0.3f;  // the pet appears this much above the effect

  void Start() override;

  template <class V>
  void Reflect(V& v) {
    v("petPrefab", petPrefab);
    v("additionY", additionY);
  }

  static void Methods(MethodTable&) {}
};

}  // namespace wildkin
