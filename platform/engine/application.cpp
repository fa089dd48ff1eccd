/*
 * Ends the run once: the flag is set before listeners run, so a nested Quit returns early.
 */
#include "platform/engine/application.h"

#include "platform/engine/log.h"

namespace wildkin {

void Application::Quit() {
  if (quitting_) return;
  quitting_ = true;
  Log::Info("app: quit requested; ending the run");
  quitting.Invoke();
}

}  // namespace wildkin
