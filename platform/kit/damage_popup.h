#pragma once
// Floating text for damage dealt or experience gained: rises from where it
// was shown and removes itself after `lifetime` seconds of game time. Its
// text and colour are passed on to a Text widget on the same object or below,
// when the template has one. Goes on the template's root, which is what it removes.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>

#include "platform/engine/component.h"
#include "platform/view/color.h"

namespace wildkin {

class Template;
struct Text;

struct DamagePopup : Component {
  std::string text;
  Color color = Color::white;
  float lifetime = 1.0f;  // seconds of game time
  float rise = 1.0f;      // units per second, upwards

  // Instantiates the template at the pose and puts the text and colour on its
  // DamagePopup, or else on its Text. Null (with a log line) for a null template
  // or one that fails to build.
  static GameObject* Show(const Template* popupTemplate, glm::vec3 position, glm::quat rotation, std::string text,
                          Color color);

  void Start() override;
  void Update() override;

  template <class V>
  void Reflect(V& v) {
    v("text", text);
    v("color", color);
    v("lifetime", lifetime);
    v("rise", rise);
  }

 private:
  void PushToText() const;
};

}  // namespace wildkin
