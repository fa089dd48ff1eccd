/*
 * Swaps the two screen roots, hiding one before showing the other so they do not overlap; Start
 * settles on MainMenu.
 */
#include "menus/game_start_point.h"

#include "menus/menu_ui.h"
#include "platform/content/component_registry.h"

namespace wildkin {

WILDKIN_REGISTER_COMPONENT(gameStartPoint);

void gameStartPoint::Start() { gotoMainMenu(); }

void gameStartPoint::gotoMainMenu() {
  menus::Show(InApp, false);
  menus::Show(MainMenu, true);
}

void gameStartPoint::gotoInApp() {
  menus::Show(MainMenu, false);
  menus::Show(InApp, true);
}

}  // namespace wildkin
