#pragma once
// A fire source: burnable things ("CanBurn") entering its trigger volume
// catch fire and become solid.

#include <memory>

#include "platform/content/reflect.h"
#include "platform/engine/component.h"

namespace wildkin {

class burnObjects : public Component {
 public:
  static constexpr const char* kBurnableTag = "CanBurn";

  std::shared_ptr<const Template> firePrefab;

  void OnTriggerEnter(Collider& other) override;

  template <class V>
  void Reflect(V& v) {
    v("firePrefab", firePrefab);
  }
};

}  // namespace wildkin
