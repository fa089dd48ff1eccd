#include "platform/ui/input_field.h"

namespace wildkin {

std::string InputField::Limited(const std::string& value) const {
  if (characterLimit <= 0) return value;
  // Count UTF-8 lead bytes so a name is never cut inside a character.
  int characters = 0;
  for (size_t i = 0; i < value.size(); ++i) {
    const auto byte = static_cast<unsigned char>(value[i]);
    if ((byte & 0xC0) == 0x80) continue;
    if (characters == characterLimit) return value.substr(0, i);
    ++characters;
  }
  return value;
}

void InputField::SetText(const std::string& value) {
  std::string limited = Limited(value);
  if (limited == text_) return;
  text_ = std::move(limited);
  // A copy, so a listener that edits the field does not change what later
  // listeners are told.
  const std::string now = text_;
  onValueChanged.Invoke(now);
}

void InputField::SetTextWithoutNotify(const std::string& value) { text_ = Limited(value); }

void InputField::ActivateInputField() {
  if (IsInteractable()) focused_ = true;
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  focused_ = false;
  const std::string now = text_;
  onEndEdit.Invoke(now);
}

}  // namespace wildkin
