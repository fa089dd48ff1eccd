#include "menus/start_screen.h"

#include "platform/content/component_registry.h"
#include "platform/engine/engine_all.h"

namespace wildkin {

WILDKIN_REGISTER_COMPONENT(StartScreen);

void StartScreen::Start() {
  if (autoNextAfter > 0.0f) StartRoutine(NextLater());
}

Routine StartScreen::NextLater() {
  co_await WaitForSeconds(autoNextAfter);
  next();
}

void StartScreen::next() {
  if (left_) return;
  left_ = true;
  SceneManager::LoadScene(kNextBuildIndex);
}

}  // namespace wildkin
