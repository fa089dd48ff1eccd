#pragma once
// Limits chosen legacy clips to the upper body (the bones below upperBody), so
// an attack can play over the legs' movement clip.

#include <string>
#include <vector>

#include "platform/content/reflect.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/transform_ref.h"

namespace wildkin {

class UpperBodyAnimationMixC : public Component {
 public:
  Ref<GameObject> mainModel;  // the status component's mainModel when unset
  TransformRef upperBody;
  // Clip names; the first empty slot ends the list.
  std::vector<std::string> animationFile = std::vector<std::string>(1);

  void Start() override;

  template <class V>
  void Reflect(V& v) {
    v("mainModel", mainModel);
    v("upperBody", upperBody);
    v("animationFile", animationFile);
  }
};

}  // namespace wildkin
