#pragma once
// The collections panel: reward packs unlocked by watching a number of
// rewarded videos each. An unlocked pack sets its own key (`PackID`) to 1,
// which is the whole reward; the last pack unlocks all of them.

#include <string>
#include <vector>

#include "platform/content/reflect.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/object.h"

namespace wildkin {

struct Button;
struct Text;

struct PackInfo {
  std::string PackID;  // key set to 1 when the pack unlocks
  int AdsToWatch = 0;  // videos needed
  Ref<Text> infoField; // status text
  Ref<Button> Btn;     // watch button

  template <class V>
  void Reflect(V& v) {
    v("PackID", PackID);
    v("AdsToWatch", AdsToWatch);
    v("infoField", infoField);
    v("Btn", Btn);
  }
};

class collectionsController : public Component {
 public:
  static constexpr int kUnlocksAll = 3;  // completing this pack unlocks packs 0 to 3
  static constexpr const char* kUnlockedText = "Unlocked";

  std::vector<PackInfo> Collection = std::vector<PackInfo>(4);
  int ad = 0;  // the pack whose video was asked for last

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void watchAnAd(int x);
  void rewardAfterAdd();

  // "View 2 / 5 Ads to Unlock."
  static std::string LockedText(int watched, int needed);

  template <class V>
  void Reflect(V& v) {
    v("Collection", Collection);
    v("ad", ad);
  }

  static void Methods(MethodTable& m) {
    m.Add("watchAnAd", &collectionsController::watchAnAd).Add("rewardAfterAdd", &collectionsController::rewardAfterAdd);
  }

 private:
  PackInfo* Pack(int index);
  void ShowUnlocked(PackInfo& pack);
  void Unlock(PackInfo& pack);

  Connection rewardConnection_;
};

}  // namespace wildkin
