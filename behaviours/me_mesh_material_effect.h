#pragma once
// Holds the material an effect lays over the mesh it sits on, and whether it
// goes first; the effect reads it, this component does nothing itself.

#include "platform/content/reflect.h"
#include "platform/engine/component.h"
#include "platform/ui/mesh_renderer.h"

namespace wildkin {

class ME_MeshMaterialEffect : public Component {
 public:
  ::wildkin::Material Material;
  bool IsFirstMaterial = false;

  template <class V>
  void Reflect(V& v) {
    v("Material", Material);
    v("IsFirstMaterial", IsFirstMaterial);
  }
};

}  // namespace wildkin
