/*
 * Start launches a routine that shows the tip, waits and then calls LoadLevel, which leaves the
 * load's handle in AO for Update to poll.
 */
#include "menus/loading.h"

#include "menus/menu_ui.h"
#include "menus/scene_names.h"
#include "platform/content/component_registry.h"
#include "platform/engine/engine_all.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace wildkin {

WILDKIN_REGISTER_COMPONENT(loading);

void loading::Start() { StartRoutine(ShowTipThenLoad()); }

Routine loading::ShowTipThenLoad() {
  if (tipsPnl) {
    menus::Show(tipsPnl, true);
    if (!Tips.empty() && tipsTextField)
      tipsTextField->text = Tips[static_cast<size_t>(Random::Range(0, static_cast<int>(Tips.size())))];
  }
  co_await WaitForSeconds(kTipSeconds);
  LoadLevel(std::string(scenes::kGamePlay));
}

void loading::Update() {
  // AO is empty while the tip is up, so logging begins only with the load.
  if (AO) Log::Infof("LOADING.....{}", AO->progress());
}

void loading::LoadLevel(const std::string& LevelID) { AO = SceneManager::LoadSceneAsync(LevelID); }

}  // namespace wildkin
