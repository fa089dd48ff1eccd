#pragma once
// Skins on low-poly models: a renderer's main texture (a skin picture) gives
// the model's "main" parts the picture's average colour, so a bought skin
// shows on the animal; the material colour still tints on top.

#include <glm/glm.hpp>

#include <memory>
#include <unordered_map>

namespace wildkin {

struct Material;
struct ModelData;
struct Texture;

class SkinTint {
 public:
  // The tint the lit shader multiplies into the main parts' colour.
  glm::vec4 For(const ModelData& model, const Material& material);

  // Average colour of a picture's pixels (0..1); white for an invalid picture.
  static glm::vec3 AverageColor(const Texture& texture);

 private:
  struct Cached {
    std::weak_ptr<Texture> texture;  // the entry is stale once it expires
    glm::vec3 average;
  };
  std::unordered_map<const Texture*, Cached> averages_;
};

}  // namespace wildkin
