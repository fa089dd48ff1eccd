#pragma once
// The sliding quest tray: one button slides it out of view and back, and
// the button's picture follows the tray's position once the slide is over.

#include <memory>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/ui/button.h"
#include "platform/ui/sprite.h"

namespace wildkin {

class questOpenClose : public Component {
 public:
  static constexpr const char* kSlideState = "QuestSlide";        // open -> closed
  static constexpr const char* kSlideBackState = "QuestSlideR";   // closed -> open
  static constexpr float kSlideSeconds = 1.5f;

  Ref<Animator> anim;                              // taken from the own object at start
  bool isOpen = true;
  std::vector<std::shared_ptr<Sprite>> questTray;  // 0: button picture when open, 1: when closed
  Ref<Button> openCloseBtn;

  void Start() override;

  // Tray button.
  void OpenClose();

  template <class V>
  void Reflect(V& v) {
    v("anim", anim);
    v("isOpen", isOpen);
    v("questTray", questTray);
    v("openCloseBtn", openCloseBtn);
  }

  static void Methods(MethodTable& m) { m.Add("OpenClose", &questOpenClose::OpenClose); }

 private:
  Routine SetButtonImage(size_t trayEntry);
};

}  // namespace wildkin
