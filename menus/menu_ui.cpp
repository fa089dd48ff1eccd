/*
 * Helpers without state of their own that switch panels, flip the global listener volume, hand a
 * configured address to the link opener and quit the application.
 */
#include "menus/menu_ui.h"

#include "platform/audio/audio_listener.h"
#include "platform/engine/application.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/io/links.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace wildkin::menus {

void Show(const Ref<GameObject>& panel, bool on) {
  if (panel) panel->SetActive(on);
}

bool IsShown(const Ref<GameObject>& panel) { return panel && panel->activeSelf(); }

void ToggleSound(Button* volumeBtn, const std::vector<std::shared_ptr<Sprite>>& volImg) {
  // Any volume above 0 counts as audible, so 0.3 drops to 0 and the next call gives 1, not 0.3.
  const bool turnOn = !(AudioListener::volume > 0.0f);
  AudioListener::volume = turnOn ? 1.0f : 0.0f;
  const size_t shown = turnOn ? 1 : 0;
  // The volume has already changed here, so a missing button or short image list costs only the
  // picture.
  if (!volumeBtn || shown >= volImg.size()) return;
  if (auto* image = volumeBtn->GetComponent<Image>()) image->sprite = volImg[shown];
}

void OpenPage(std::string_view owner, std::string_view field, const std::string& url) {
  if (url.empty()) {
    Log::Warningf("{}: {} is empty; no page to open", owner, field);
    return;
  }
  Links::Open(url);
}

void QuitApp() { Application::Quit(); }

}  // namespace wildkin::menus
