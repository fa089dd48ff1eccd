#include "platform/kit/damage_popup.h"

#include "platform/content/component_registry.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_time.h"
#include "platform/engine/log.h"
#include "platform/ui/text.h"

namespace wildkin {

GameObject* DamagePopup::Show(const Template* popupTemplate, glm::vec3 position, glm::quat rotation,
                              std::string text, Color color) {
  if (!popupTemplate) {
    Log::Warningf("damage popup: no template to show '{}'", text);
    return nullptr;
  }
  GameObject* go = Instantiate(*popupTemplate, position, rotation);
  if (!go) {
    Log::Warningf("damage popup: template '{}' could not be built", popupTemplate->name());
    return nullptr;
  }
  if (auto* popup = go->GetComponentInChildren<DamagePopup>()) {
    popup->text = std::move(text);
    popup->color = color;
    popup->PushToText();
  } else if (auto* label = go->GetComponentInChildren<Text>()) {
    label->text = std::move(text);
    label->color = color;
  } else {
    Log::Warningf("damage popup: template '{}' has neither a DamagePopup nor a Text", popupTemplate->name());
  }
  return go;
}

void DamagePopup::PushToText() const {
  if (auto* label = GetComponentInChildren<Text>()) {
    if (label->text != text) label->text = text;
    label->color = color;
  }
}

void DamagePopup::Start() {
  PushToText();
  // Counted from the first frame it is seen, so fields set right after
  // Instantiate (a longer lifetime) still apply.
  Destroy(&gameObject(), lifetime > 0.0f ? lifetime : 0.0f);
}

void DamagePopup::Update() {
  // Game code may change the text while it floats (a counter adding up hits).
  PushToText();
  if (rise != 0.0f) transform().Translate(glm::vec3(0.0f, rise * Time::deltaTime, 0.0f), Space::World);
}

WILDKIN_REGISTER_COMPONENT(DamagePopup);

}  // namespace wildkin
