/*
 * Maps the shared reward statuses, which the network adapters change, onto the pressable state of
 * a button, checked again on each Update.
 */
#include "ads/ad_available.h"

#include "platform/content/component_registry.h"
#include "platform/ui/button.h"

namespace wildkin {

WILDKIN_REGISTER_COMPONENT(adAvailable);

namespace {
bool FailedOrCalled(const std::string& s) { return s == adAvailable::kFailed || s == adAvailable::kCalled; }
}  // namespace

bool adAvailable::AnyLoaded() {
  return LumoRewardLoaded == kLoaded || AdmobRewardLoaded == kLoaded || FbRewardLoaded == kLoaded;
}

void adAvailable::Update() {
  auto* button = GetComponent<Button>();
  if (!button) return;
  if (AnyLoaded()) button->interactable = true;
  // A Lumo status of "called" satisfies neither test, so the button keeps the state it had while
  // that reload is pending.
  if (LumoRewardLoaded == kFailed && FailedOrCalled(AdmobRewardLoaded) && FailedOrCalled(FbRewardLoaded) &&
      FailedOrCalled(VungleRewardLoaded))
    button->interactable = false;
}

void adAvailable::ResetStatuses() {
  LumoRewardLoaded = kFailed;
  AdmobRewardLoaded = kFailed;
  FbRewardLoaded = kFailed;
  VungleRewardLoaded = kFailed;
}

}  // namespace wildkin
