/*
 * Writes component fields by name from JSON values through FieldAccess, then compares them with
 * the C++ members, or reads them back as JSON. The cases take in enum names, a colour, a
 * rectangle, values that are clamped or cut, and a sprite that reads back as a name. A refused
 * write returns false, and the fixture's Set turns that into a test failure.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/content/field_access.h"
#include "platform/engine/engine_all.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "platform/view/camera.h"

namespace wildkin {
namespace {

using nlohmann::json;

// Content and scenario scripts reach widget fields through their Reflect
// description; values that have rules (clamps, limits) keep them.
struct WidgetFieldsTest : testing::Test {
  Engine engine;
  GameObject* go = GameObject::Create("Health");
  void Set(Component& c, const char* field, const json& value) {
    std::string error;
    // The message shows only when the write is refused. A test that expects a refusal calls
    // FieldAccess::Set itself.
    EXPECT_TRUE(FieldAccess::Set(c, field, value, error)) << field << ": " << error;
  }
};

TEST_F(WidgetFieldsTest, ImageFieldsByNameWithEnumNamesAndClampedFill) {
  auto* image = go->AddComponent<Image>();
  Set(*image, "type", "Filled");
  Set(*image, "fillMethod", "Horizontal");
  // Out of range is not an error here: the write succeeds and the field ends at 1.
  Set(*image, "fillAmount", 3.5);
  Set(*image, "color", json::array({1.0, 0.5, 0.0, 1.0}));
  EXPECT_EQ(image->type, Image::Type::Filled);
  EXPECT_EQ(image->fillMethod, Image::FillMethod::Horizontal);
  EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
  EXPECT_EQ(image->color, Color(1.0f, 0.5f, 0.0f, 1.0f));
  EXPECT_EQ(FieldAccess::Get(*image, "type"), json("Filled"));
  std::string error;
  // A name the enum does not have is refused, so the caller gets false.
  EXPECT_FALSE(FieldAccess::Set(*image, "type", "Round", error));
}

// What an image shows reads back by name: the sprite's own, else its
// texture's; a picture with no name at all still reads as set.
TEST_F(WidgetFieldsTest, ImageSpriteReadsAsTheNameOfWhatItShows) {
  auto* image = go->AddComponent<Image>();
  EXPECT_EQ(FieldAccess::Get(*image, "sprite"), json(nullptr));
  auto texture = std::make_shared<Texture>();
  texture->name = "heart_full";
  image->sprite = std::make_shared<Sprite>();
  image->sprite->texture = texture;
  EXPECT_EQ(FieldAccess::Get(*image, "sprite"), json("heart_full"));
  image->sprite->name = "Heart";
  EXPECT_EQ(FieldAccess::Get(*image, "sprite"), json("Heart"));
  // This sprite has neither a name nor a texture. Reading true keeps it apart from the null of an
  // image with no sprite.
  image->sprite = std::make_shared<Sprite>();
  EXPECT_EQ(FieldAccess::Get(*image, "sprite"), json(true));
}

TEST_F(WidgetFieldsTest, TextInputFieldAndCameraFields) {
  auto* text = go->AddComponent<Text>();
  Set(*text, "text", "Unlocks when you get a Pet.");
  Set(*text, "alignment", "MiddleCenter");
  Set(*text, "fontSize", 32);
  EXPECT_EQ(text->text, "Unlocks when you get a Pet.");
  EXPECT_EQ(text->alignment, TextAnchor::MiddleCenter);
  EXPECT_EQ(text->fontSize, 32);

  auto* field = GameObject::Create("Name")->AddComponent<InputField>();
  // The limit is in place before the text arrives, and it cuts the seven letters of Bramble to
  // three.
  Set(*field, "characterLimit", 3);
  Set(*field, "text", "Bramble");
  EXPECT_EQ(field->text(), "Bra");

  auto* cam = GameObject::Create("Cam")->AddComponent<Camera>();
  // A rectangle comes as an object with named parts, whereas the colour above is a plain array.
  Set(*cam, "rect", json{{"x", 0.5}, {"y", 0.0}, {"width", 0.5}, {"height", 1.0}});
  Set(*cam, "clearFlags", "SolidColor");
  EXPECT_EQ(cam->rect, Rect(0.5f, 0.0f, 0.5f, 1.0f));
  EXPECT_EQ(cam->clearFlags, CameraClearFlags::SolidColor);
}

}  // namespace
}  // namespace wildkin
