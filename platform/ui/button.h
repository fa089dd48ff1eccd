#pragma once
// A push button: a tap runs its click listeners (added in code or wired by
// content) in the order they were added.

#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace wildkin {

struct Button : Selectable {
  UiEvent<> onClick;

  void Click() override;

  static void Methods(MethodTable& t) { t.Add("Click", &Button::Click); }

 private:
  // Content may wire buttons into a loop (A clicks B, B clicks A); a click
  // that reaches its own button again is dropped instead of recursing.
  bool clicking_ = false;
};

}  // namespace wildkin
