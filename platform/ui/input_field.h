#pragma once
// A one-line text entry. The front end types into the focused field with
// SetText and ends the edit with DeactivateInputField (return, tap elsewhere).

#include <string>

#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace wildkin {

struct InputField : Selectable {
  int characterLimit = 0;  // characters (not bytes); 0 = no limit
  std::string placeholder;
  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  // Cut to characterLimit; tells onValueChanged when the text changes.
  void SetText(const std::string& value);
  void SetTextWithoutNotify(const std::string& value);

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  // Ends the edit: onEndEdit hears the text.
  void DeactivateInputField();

  void Click() override { ActivateInputField(); }
  void OnDisable() override { focused_ = false; }

  template <class V>
  void Reflect(V& v) {
    Selectable::Reflect(v);
    v("characterLimit", characterLimit);
    v("placeholder", placeholder);
    std::string value = text_;
    v("text", value);
    SetTextWithoutNotify(value);
  }

  static void Methods(MethodTable& t) { t.Add("SetText", &InputField::SetText); }

 private:
  std::string Limited(const std::string& value) const;

  std::string text_;
  bool focused_ = false;
};

}  // namespace wildkin
