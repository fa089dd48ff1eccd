// Skins: a renderer's main texture recolours the model's main parts to the
// picture's average colour; without a usable picture the material colour
// alone tints them.

#include "frontend/skin_tint.h"

#include <gtest/gtest.h>

#include <memory>

#include "frontend/model.h"
#include "platform/net/texture.h"
#include "platform/ui/mesh_renderer.h"

namespace wildkin::test {
namespace {

std::shared_ptr<Texture> Picture(std::vector<uint8_t> rgba, int width) {
  auto t = std::make_shared<Texture>();
  t->name = "skin";
  t->width = width;
  t->height = 1;
  t->pixels = std::move(rgba);
  return t;
}

void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(SkinTintTest, MainPartsComeOutInTheSkinsAverageColour) {
  ModelData wolf;
  wolf.mainColor = {0.5f, 0.25f, 1.0f};
  Material m;
  m.mainTexture = Picture({0, 51, 102, 255, 102, 153, 204, 255}, 2);  // averages (0.2, 0.4, 0.6)
  SkinTint skins;
  const glm::vec4 tint = skins.For(wolf, m);
  ExpectNear(wolf.mainColor * glm::vec3(tint), {0.2f, 0.4f, 0.6f});

  m.color = Color(glm::vec4(0.5f, 1.0f, 1.0f, 1.0f));  // the material colour still tints on top
  ExpectNear(wolf.mainColor * glm::vec3(skins.For(wolf, m)), {0.1f, 0.4f, 0.6f});

  m.mainTexture = Picture({255, 0, 0, 255}, 1);  // a bought skin replaces the old one at once
  m.color = Color(glm::vec4(1.0f));
  ExpectNear(wolf.mainColor * glm::vec3(skins.For(wolf, m)), {1.0f, 0.0f, 0.0f});
}

TEST(SkinTintTest, WithoutAUsablePictureTheMaterialColourAloneTints) {
  ModelData deer;
  deer.mainColor = {0.6f, 0.4f, 0.2f};
  Material m;
  m.color = Color(glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
  SkinTint skins;
  ExpectNear(glm::vec3(skins.For(deer, m)), {0.5f, 0.5f, 0.5f});
  m.mainTexture = Picture({1, 2, 3}, 1);  // pixel buffer too short for its size
  ExpectNear(glm::vec3(skins.For(deer, m)), {0.5f, 0.5f, 0.5f});
}

}  // namespace
}  // namespace wildkin::test
