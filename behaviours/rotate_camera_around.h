#pragma once
// Orbits a camera about a centre, looking at it, at a steady turn rate about
// the world's up axis.

#include "platform/content/reflect.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/transform_ref.h"

namespace wildkin {

class RotateCameraAround : public Component {
 public:
  Ref<GameObject> cam;       // the main camera's object when unset
  TransformRef ObjectLookAt;  // this object's transform when unset
  float speed = 10.0f;        // degrees per second

  void Start() override;
  void Update() override;

  template <class V>
  void Reflect(V& v) {
    v("cam", cam);
    v("ObjectLookAt", ObjectLookAt);
    v("speed", speed);
  }
};

}  // namespace wildkin
