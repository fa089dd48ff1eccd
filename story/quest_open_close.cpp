#include "story/quest_open_close.h"

#include "platform/content/component_registry.h"
#include "platform/engine/log.h"
#include "platform/ui/image.h"

namespace wildkin {

WILDKIN_REGISTER_COMPONENT(questOpenClose);

void questOpenClose::Start() { anim = GetComponent<Animator>(); }

void questOpenClose::OpenClose() {
  const bool wasOpen = isOpen;
  isOpen = !isOpen;
  if (anim) anim->Play(wasOpen ? kSlideState : kSlideBackState);
  // Each press runs its own picture change; a press during a slide starts a
  // second one, and whichever finishes last sets the picture.
  StartRoutine(SetButtonImage(wasOpen ? 1 : 0));
}

Routine questOpenClose::SetButtonImage(size_t trayEntry) {
  co_await WaitForSeconds(kSlideSeconds);
  if (!openCloseBtn) {
    Log::Warning("questOpenClose: openCloseBtn is not assigned");
    co_return;
  }
  Image* image = openCloseBtn->GetComponent<Image>();
  if (!image) {
    Log::Warningf("questOpenClose: button '{}' has no Image to show the tray state", openCloseBtn->name());
    co_return;
  }
  if (trayEntry >= questTray.size()) {
    Log::Warningf("questOpenClose: questTray has no entry {}", trayEntry);
    co_return;
  }
  image->sprite = questTray[trayEntry];
}

}  // namespace wildkin
