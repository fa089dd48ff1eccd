/*
 * Runs the click listeners of a button that is interactable and not already clicking.
 */
#include "platform/ui/button.h"

#include "platform/engine/log.h"
#include "platform/io/log_text.h"

namespace wildkin {

void Button::Click() {
  if (!IsInteractable()) return;
  if (clicking_) {
    Log::Errorf("ui: {}: a click reached its own Button again through its listeners; dropped",
                LogSafe(gameObject().name()));
    return;
  }
  clicking_ = true;
  // The destructor clears the flag even when an exception leaves Invoke, so the button is not left
  // blocked.
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{clicking_};
  onClick.Invoke();
}

}  // namespace wildkin
