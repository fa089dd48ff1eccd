/*
 * Checks how the collections panel counts completed reward videos toward unlocking packs. The
 * tests seed the progress store, open a small scene, choose a pack with watchAnAd and then raise
 * the ad-completed event by hand, so no real advert is needed. They compare the info text, the
 * watch button and the stored values. Counts are stored by pack index, unlocked flags by PackID.
 */
#include "menus/collections_controller.h"

#include "ads/rewarded_ads.h"
#include "menu_scene_test.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "story/saved_progress.h"

namespace wildkin {
namespace {

// Four packs needing 1, 2, 3 and 5 videos.
constexpr const char* kCollections = R"({"objects": [
  {"name": "Collections", "components": [{"type": "collectionsController", "fields": {"Collection": [
    {"PackID": "PackMoon", "AdsToWatch": 1, "infoField": "P0/Info", "Btn": "P0/Watch"},
    {"PackID": "PackRiver", "AdsToWatch": 2, "infoField": "P1/Info", "Btn": "P1/Watch"},
    {"PackID": "PackStorm", "AdsToWatch": 3, "infoField": "P2/Info", "Btn": "P2/Watch"},
    {"PackID": "PackLegend", "AdsToWatch": 5, "infoField": "P3/Info", "Btn": "P3/Watch"}]}}]},
  {"name": "P0", "children": [{"name": "Info", "components": [{"type": "Text"}]}, {"name": "Watch", "components": [{"type": "Button"}]}]},
  {"name": "P1", "children": [{"name": "Info", "components": [{"type": "Text"}]}, {"name": "Watch", "components": [{"type": "Button"}]}]},
  {"name": "P2", "children": [{"name": "Info", "components": [{"type": "Text"}]}, {"name": "Watch", "components": [{"type": "Button"}]}]},
  {"name": "P3", "children": [{"name": "Info", "components": [{"type": "Text"}]}, {"name": "Watch", "components": [{"type": "Button"}]}]}
]})";

class CollectionsTest : public MenuSceneTest {
 protected:
  collectionsController* OpenPanel() {
    Open("MainMenu", kCollections);
    return GameObject::Find("Collections")->GetComponent<collectionsController>();
  }
  static std::string Info(int pack) {
    return GameObject::Find(("P" + std::to_string(pack) + "/Info").c_str())->GetComponent<Text>()->text;
  }
  static bool Watchable(int pack) {
    return GameObject::Find(("P" + std::to_string(pack) + "/Watch").c_str())->GetComponent<Button>()->interactable;
  }
  // The event names no pack, so the one credited is the pack last passed to watchAnAd.
  static void VideoWatched() { RewardedAds::onRewardedVideoAdCompletedEvent.Invoke(); }
};

TEST_F(CollectionsTest, StartShowsStoredCountsAndFlags) {
  SavedProgress::SetPack(1, 1);
  // 2 is still short of the 3 videos PackStorm needs, so its "Unlocked" text below can only come
  // from the flag.
  SavedProgress::SetPack(2, 2);
  SavedProgress::SetPackUnlocked("PackStorm", 1);  // set elsewhere, whatever its count
  OpenPanel();
  EXPECT_EQ(Info(0), "View 0 / 1 Ads to Unlock.");
  EXPECT_EQ(Info(1), "View 1 / 2 Ads to Unlock.");
  EXPECT_EQ(Info(2), "Unlocked");
  EXPECT_FALSE(Watchable(2));
  EXPECT_TRUE(Watchable(3));
}

TEST_F(CollectionsTest, VideosCountTowardThePackAskedForAndReopeningShowsThem) {
  collectionsController* panel = OpenPanel();
  panel->watchAnAd(0);
  VideoWatched();
  EXPECT_EQ(Info(0), "Unlocked") << "a one-video pack unlocks on the first";
  EXPECT_EQ(SavedProgress::GetPackUnlocked("PackMoon"), 1);
  EXPECT_FALSE(Watchable(0));

  // One request is followed by two completions and both count, so a request stays in force after
  // it is paid: 0 + 1 + 1 gives 2 of 5.
  panel->watchAnAd(3);
  VideoWatched();
  VideoWatched();
  EXPECT_EQ(Info(3), "View 2 / 5 Ads to Unlock.");
  EXPECT_EQ(SavedProgress::GetPack(3), 2);

  OpenPanel();
  EXPECT_EQ(Info(3), "View 2 / 5 Ads to Unlock.");
  EXPECT_EQ(Info(0), "Unlocked");
}

TEST_F(CollectionsTest, TheLastPackUnlocksThemAll) {
  // Four of the five videos are already stored, so one more reaches 5 and unlocks the other packs
  // too, although their own counts are still 0.
  SavedProgress::SetPack(3, 4);
  collectionsController* panel = OpenPanel();
  panel->watchAnAd(3);
  VideoWatched();
  for (int pack = 0; pack < 4; ++pack) {
    EXPECT_EQ(Info(pack), "Unlocked") << pack;
    EXPECT_FALSE(Watchable(pack)) << pack;
  }
  for (const char* id : {"PackMoon", "PackRiver", "PackStorm", "PackLegend"})
    EXPECT_EQ(SavedProgress::GetPackUnlocked(id), 1) << id;
  EXPECT_EQ(SavedProgress::GetPack(1), 0) << "only the last pack's count moved";
}

TEST_F(CollectionsTest, AClosedPanelIsNotPaid) {
  collectionsController* panel = OpenPanel();
  panel->watchAnAd(1);
  panel->gameObject().SetActive(false);
  VideoWatched();
  EXPECT_EQ(SavedProgress::GetPack(1), 0);
  // The request for pack 1 outlives the closing: once the panel is active again, the next
  // completion counts without a new watchAnAd call.
  panel->gameObject().SetActive(true);
  VideoWatched();
  EXPECT_EQ(SavedProgress::GetPack(1), 1);
}

}  // namespace
}  // namespace wildkin
