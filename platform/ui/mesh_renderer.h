#pragma once
// What draws a model: the mesh by name and its material (colour and main
// texture). The front end draws them; game code swaps textures (skins) and
// switches renderers on and off.

#include <memory>
#include <string>

#include "platform/engine/component.h"
#include "platform/view/color.h"

namespace wildkin {

struct Texture;

struct Material {
  std::string name;
  Color color;
  std::shared_ptr<Texture> mainTexture;
  template <class V>
  void Reflect(V& v) {
    v("name", name);
    v("color", color);
    v("mainTexture", mainTexture);
  }
};

class Renderer : public Component {
 public:
  std::string mesh;  // model name the front end resolves
  Material material;
  bool castShadows = true;

  template <class V>
  void Reflect(V& v) {
    v("mesh", mesh);
    v("material", material);
    v("castShadows", castShadows);
  }
};

class MeshRenderer final : public Renderer {};

// A renderer whose mesh the animator deforms (the animals' bodies).
class SkinnedMeshRenderer final : public Renderer {};

}  // namespace wildkin
