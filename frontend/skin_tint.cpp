#include "frontend/skin_tint.h"

#include <algorithm>

#include "frontend/model.h"
#include "platform/net/texture.h"
#include "platform/ui/mesh_renderer.h"

namespace wildkin {

glm::vec3 SkinTint::AverageColor(const Texture& texture) {
  if (!texture.IsValid()) return glm::vec3(1.0f);
  glm::dvec3 sum(0.0);
  for (size_t i = 0; i < texture.pixels.size(); i += Texture::kBytesPerPixel)
    sum += glm::dvec3(texture.pixels[i], texture.pixels[i + 1], texture.pixels[i + 2]);
  const size_t pixels = texture.pixels.size() / Texture::kBytesPerPixel;
  const double count = static_cast<double>(pixels);
  return glm::vec3(sum / (count * 255.0));
}

glm::vec4 SkinTint::For(const ModelData& model, const Material& material) {
  const glm::vec4 color = material.color.vec4();
  const std::shared_ptr<Texture>& texture = material.mainTexture;
  if (!texture || !texture->IsValid()) return color;
  Cached& cached = averages_[texture.get()];
  if (cached.texture.lock() != texture) cached = {texture, AverageColor(*texture)};
  // The shader multiplies the slot colour by the tint; dividing by it first
  // makes the main parts come out in the skin's own colour.
  const glm::vec3 slot = glm::max(model.mainColor, glm::vec3(1.0f / 255.0f));
  return glm::vec4(glm::vec3(color) * cached.average / slot, color.w);
}

}  // namespace wildkin
