/*
 * Loads the next scene after a delay and a possible hold, or at once when next is called directly.
 */
#include "menus/start_screen.h"

#include "platform/content/component_registry.h"
#include "platform/engine/engine_all.h"
#include "platform/engine/game_object.h"

namespace wildkin {

WILDKIN_REGISTER_COMPONENT(StartScreen);

void StartScreen::Start() {
  if (autoNextAfter > 0.0f) StartRoutine(NextLater());
}

Routine StartScreen::NextLater() {
  co_await WaitForSeconds(autoNextAfter);
  // Checked after the delay, so a panel that appears during those seconds still holds the move.
  co_await WaitUntil([this] { return !holdWhileShown || !holdWhileShown->activeInHierarchy(); });
  next();
}

void StartScreen::next() {
  if (left_) return;
  left_ = true;
  SceneManager::LoadScene(kNextBuildIndex);
}

}  // namespace wildkin
