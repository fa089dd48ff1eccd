#include "platform/ui/button.h"

namespace wildkin {

void Button::Click() {
  if (IsInteractable()) onClick.Invoke();
}

}  // namespace wildkin
