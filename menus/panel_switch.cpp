/*
 * Shows or hides one referenced panel on request; with no panel set, both calls do nothing.
 */
#include "menus/panel_switch.h"

#include "menus/menu_ui.h"
#include "platform/content/component_registry.h"

namespace wildkin {

WILDKIN_REGISTER_COMPONENT(PanelSwitch);

void PanelSwitch::Open() { menus::Show(panel, true); }
void PanelSwitch::Close() { menus::Show(panel, false); }

}  // namespace wildkin
