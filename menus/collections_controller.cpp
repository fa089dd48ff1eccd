/*
 * Counts watched videos per pack and unlocks a pack once its count reaches AdsToWatch. watchAnAd
 * notes the pack in `ad` and requests a video; the completion event, heard only while the panel is
 * enabled, leads to rewardAfterAdd, which credits that pack. Counts are stored by pack index,
 * unlocks by PackID, and Start rebuilds the texts and buttons from both.
 */
#include "menus/collections_controller.h"

#include <fmt/format.h>

#include <algorithm>

#include "ads/rewarded_ads.h"
#include "platform/content/component_registry.h"
#include "platform/engine/engine_all.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "story/saved_progress.h"

namespace wildkin {

WILDKIN_REGISTER_COMPONENT(collectionsController);

std::string collectionsController::LockedText(int watched, int needed) {
  return fmt::format("View {} / {} Ads to Unlock.", watched, needed);
}

PackInfo* collectionsController::Pack(int index) {
  if (index < 0 || static_cast<size_t>(index) >= Collection.size()) return nullptr;
  return &Collection[static_cast<size_t>(index)];
}

void collectionsController::ShowUnlocked(PackInfo& pack) {
  if (pack.infoField) pack.infoField->text = kUnlockedText;
  if (pack.Btn) pack.Btn->interactable = false;
}

void collectionsController::Unlock(PackInfo& pack) {
  if (pack.PackID.empty())
    Log::Warning("collectionsController: a pack without a PackID unlocked; there is no key to keep it");
  else
    SavedProgress::SetPackUnlocked(pack.PackID, 1);
  ShowUnlocked(pack);
}

void collectionsController::Start() {
  for (size_t i = 0; i < Collection.size(); ++i) {
    PackInfo& pack = Collection[i];
    if (SavedProgress::GetPackUnlocked(pack.PackID) != 0) {
      ShowUnlocked(pack);
    } else if (pack.infoField) {
      pack.infoField->text = LockedText(SavedProgress::GetPack(static_cast<int>(i)), pack.AdsToWatch);
    }
  }
}

void collectionsController::OnEnable() {
  rewardConnection_ = RewardedAds::onRewardedVideoAdCompletedEvent.Subscribe([this] { rewardAfterAdd(); });
}

void collectionsController::OnDisable() { rewardConnection_.Reset(); }

void collectionsController::watchAnAd(int x) {
  // Set before the request, because the completion event carries no pack and the reward goes by
  // this field.
  ad = x;
  RewardedAds::Request(RewardedAds::kOnRewardPlacement);
}

void collectionsController::rewardAfterAdd() {
  PackInfo* pack = Pack(ad);
  if (!pack) {
    Log::Warningf("collectionsController: a video was credited to pack {}, but the collection has {} packs", ad,
                  Collection.size());
    return;
  }
  // The new count is saved before the test, so progress short of the goal is kept. With 3 videos
  // needed, a stored 1 becomes 2 and only the text changes; the next one unlocks.
  const int watched = SavedProgress::GetPack(ad) + 1;
  SavedProgress::SetPack(ad, watched);
  if (watched < pack->AdsToWatch) {
    if (pack->infoField) pack->infoField->text = LockedText(watched, pack->AdsToWatch);
    return;
  }
  if (ad != kUnlocksAll) {
    Unlock(*pack);
    return;
  }
  // One past the last index: packs 0 to 3 unlock, and in a collection of 6, packs 4 and 5 stay as
  // they are.
  const size_t last = std::min<size_t>(kUnlocksAll + 1, Collection.size());
  for (size_t i = 0; i < last; ++i) Unlock(Collection[i]);
}

}  // namespace wildkin
