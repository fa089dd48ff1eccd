/*
 * Checks the selection screen, where animals, skins and hats are previewed, bought with coins and
 * taken into play. The tests seed the progress store, open the scene, call the screen's methods
 * and compare panels, coins and stored choices. Choosing an item previews it, but the choice is
 * stored only when the item is owned. A confirmed purchase takes the price and stores the choice;
 * too few coins lead to the video offer, which pays through the shared ad-completed event.
 */
#include "menus/inappurchase.h"

#include "game/rewarded_ads.h"
#include "menu_scene_test.h"
#include "platform/ui/text.h"
#include "game/saved_progress.h"

namespace wildkin {
namespace {

// Two animals: the wolf with two skins and two hats, the deer with one of each.
constexpr const char* kSelection = R"({"objects": [
  {"name": "Platform", "components": [{"type": "Animator", "fields": {"states": [{"name": "Idle"}, {"name": "Move"}]}}],
   "children": [
    {"name": "Wolf", "children": [{"name": "Body", "components": [{"type": "SkinnedMeshRenderer"}]},
      {"name": "Leaf"}, {"name": "Crown", "active": false}]},
    {"name": "Deer", "active": false, "children": [{"name": "Body", "components": [{"type": "SkinnedMeshRenderer"}]},
      {"name": "Garland"}]}]},
  {"name": "UI", "children": [
    {"name": "Buy", "active": false}, {"name": "Play"}, {"name": "BuyPnl", "active": false},
    {"name": "Video", "active": false}, {"name": "Restrict", "active": false}, {"name": "Exit", "active": false},
    {"name": "Coins", "components": [{"type": "Text"}]}, {"name": "Price", "components": [{"type": "Text"}]},
    {"name": "WolfBtns"}, {"name": "DeerBtns", "active": false},
    {"name": "WolfTab"}, {"name": "DeerTab", "active": false}]},
  {"name": "Selection", "components": [{"type": "inappurchase", "fields": {
    "buyy": "UI/Buy", "playbtn": "UI/Play", "BuyPnl": "UI/BuyPnl", "watchVideoPanel": "UI/Video",
    "RestrictPnl": "UI/Restrict", "ExitPnl": "UI/Exit", "scoretxt": "UI/Coins", "Playerprice": "UI/Price",
    "PlatefomAnimator": "Platform", "Activebtns": ["UI/WolfTab", "UI/DeerTab"],
    "playerData": [
      {"Player": "Platform/Wolf", "PlayerBtns": "UI/WolfBtns", "PlayerBody": "Platform/Wolf/Body",
       "P_BodyTexture": ["WolfGrey", "WolfSnow"], "Hats": ["Platform/Wolf/Leaf", "Platform/Wolf/Crown"],
       "texturePrices": [0, 1500], "HatsPrices": [0, 800]},
      {"Player": "Platform/Deer", "PlayerBtns": "UI/DeerBtns", "PlayerBody": "Platform/Deer/Body",
       "P_BodyTexture": ["DeerFawn"], "Hats": ["Platform/Deer/Garland"], "texturePrices": [700], "HatsPrices": [0]}]}}]}
]})";

class InappurchaseTest : public MenuSceneTest {
 protected:
  // The textures named in kSelection are written before a test opens the scene, because the skin
  // check reads the name of the loaded texture.
  void SetUp() override {
    MenuSceneTest::SetUp();
    for (const char* skin : {"WolfGrey", "WolfSnow", "DeerFawn"}) WriteTexture(skin);
  }
  // Each call points sel at the component of the newly opened scene, so loops that reopen the
  // screen do not go on using the one before.
  void OpenSelection() {
    Open("MainMenu", kSelection);
    sel = GameObject::Find("Selection")->GetComponent<inappurchase>();
    ASSERT_NE(sel, nullptr);
  }
  // A reference that is not set counts as not shown. activeSelf reads the object's own flag and
  // ignores whether its parents are active.
  bool Shown(const Ref<GameObject>& panel) const { return panel && panel->activeSelf(); }
  void Wait(float seconds) { engine.RunSeconds(seconds); }

  inappurchase* sel = nullptr;
};

// The items owned at the start are the ones priced 0 in kSelection: WolfGrey, Leaf and Garland.
// WolfSnow, DeerFawn and Crown cost 1500, 700 and 800.
TEST_F(InappurchaseTest, FirstStartOwnsTheFirstSkinAndEveryFirstHat) {
  OpenSelection();
  EXPECT_EQ(inappurchase::ins.get(), sel);
  EXPECT_EQ(SavedProgress::GetSkinOwned("WolfGrey"), 1);
  EXPECT_EQ(SavedProgress::GetSkinOwned("WolfSnow"), 0);
  EXPECT_EQ(SavedProgress::GetSkinOwned("DeerFawn"), 0) << "the deer's first skin is bought";
  EXPECT_EQ(SavedProgress::GetHatOwned("Leaf", 0), 1);
  EXPECT_EQ(SavedProgress::GetHatOwned("Garland", 1), 1);
  EXPECT_EQ(SavedProgress::GetHatOwned("Crown", 0), 0);
  EXPECT_TRUE(Shown(sel->playbtn));
  EXPECT_FALSE(Shown(sel->buyy));
  EXPECT_EQ(sel->playerData[0].PlayerBody->material.mainTexture->name, "WolfGrey");
}

// A stored index the content no longer covers shows entry 0, with one line.
TEST_F(InappurchaseTest, OutOfRangeStoredIndexesFallBackToTheFirst) {
  struct Case {
    const char* key;
    int value;
    const char* what;
  };
  for (const Case& c : {Case{"Player", 7, "animal"}, Case{"P_Tex0", 5, "skin"}, Case{"P_Hat0", -1, "hat"}}) {
    SCOPED_TRACE(c.key);
    Stores::Progress().DeleteAll();
    SavedProgress::SetPlayer(0);
    // Written after SetPlayer, so that the 7 of the first case is what the screen reads. With two
    // animals and two wolf skins, 7 and 5 are too high, and -1 is too low.
    Stores::Progress().SetInt(c.key, c.value);
    ScopedLogCapture log;
    OpenSelection();
    EXPECT_EQ(sel->p, 0);
    EXPECT_EQ(sel->textureNo, 0);
    EXPECT_EQ(sel->HatNo, 0);
    EXPECT_EQ(log.Count(std::string("stored ") + c.what), 1u);
    EXPECT_EQ(log.Count("inappurchase:"), 1u) << "one line, nothing else";
  }
}

TEST_F(InappurchaseTest, BuyingWithCoins) {
  struct Case {
    int coins;
    bool bought;
    int left;
  };
  // WolfSnow costs 1500: exactly that much is enough and leaves 0, while one coin less buys
  // nothing and stays at 1499.
  for (const Case& c : {Case{1500, true, 0}, Case{1499, false, 1499}}) {
    SCOPED_TRACE(c.coins);
    Stores::Progress().DeleteAll();
    SavedProgress::SetCoins(c.coins);
    OpenSelection();
    sel->ChooseTexture(1);
    EXPECT_EQ(sel->Playerprice->text, "1500");
    EXPECT_TRUE(Shown(sel->buyy));
    EXPECT_EQ(SavedProgress::GetPTex(0), 0) << "an unowned skin is not stored";
    Wait(0.45f);  // the platform turns before the skin changes
    sel->openBuyPnl();
    sel->openbuyy();
    EXPECT_EQ(SavedProgress::GetSkinOwned("WolfSnow"), c.bought ? 1 : 0);
    EXPECT_EQ(SavedProgress::GetCoins(), c.left);
    EXPECT_EQ(Shown(sel->watchVideoPanel), !c.bought) << "too few coins offers a video";
    EXPECT_FALSE(Shown(sel->BuyPnl));
    EXPECT_EQ(Shown(sel->playbtn), c.bought);
    // The purchase itself stores the new skin, with no second ChooseTexture call.
    EXPECT_EQ(SavedProgress::GetPTex(0), c.bought ? 1 : 0);
    // The coin text is brought up to date while frames run, so one has to pass before it is read.
    engine.RunFrames(1);
    EXPECT_EQ(sel->scoretxt->text, std::to_string(c.left));
  }
}

TEST_F(InappurchaseTest, ASecondConfirmationOfAnOwnedItemTakesNothing) {
  SavedProgress::SetCoins(2000);
  OpenSelection();
  // Crown costs 800, so the first confirmation takes the balance from 2000 to 1200. Then both
  // openbuyy and buy are called on the owned hat, and neither may charge again.
  sel->ChooseHat(1);
  sel->openbuyy();
  EXPECT_EQ(SavedProgress::GetCoins(), 1200);
  sel->openbuyy();
  sel->buy();
  EXPECT_EQ(SavedProgress::GetCoins(), 1200);
  EXPECT_EQ(SavedProgress::GetPHat(0), 1);
}

TEST_F(InappurchaseTest, HatsAreStoredOnlyWhenOwned) {
  OpenSelection();
  sel->ChooseHat(1);
  EXPECT_EQ(SavedProgress::GetPHat(0), 0);
  // The unowned hat is still previewed in place of the first one, although index 0 stays stored.
  EXPECT_TRUE(Shown(sel->playerData[0].Hats[1]));
  EXPECT_FALSE(Shown(sel->playerData[0].Hats[0]));
  sel->ChooseHat(0);
  EXPECT_EQ(SavedProgress::GetPHat(0), 0);
  EXPECT_TRUE(Shown(sel->playbtn));
  SavedProgress::SetHatOwned("Crown", 0, 1);
  sel->ChooseHat(1);
  EXPECT_EQ(SavedProgress::GetPHat(0), 1) << "an owned hat is stored at once";
}

TEST_F(InappurchaseTest, AnAnimalWithoutItsFirstSkinShowsTheRestriction) {
  OpenSelection();
  sel->SetPlayer(1);
  // The wolf's buttons go at once; the animals, tabs and restriction panel are read only after the
  // wait, since the platform turns first.
  EXPECT_FALSE(Shown(sel->playerData[0].PlayerBtns));
  Wait(0.45f);
  EXPECT_TRUE(Shown(sel->RestrictPnl));
  EXPECT_TRUE(Shown(sel->playerData[1].Player));
  EXPECT_FALSE(Shown(sel->playerData[0].Player));
  EXPECT_TRUE(Shown(sel->Activebtns[1]));
  EXPECT_FALSE(Shown(sel->Activebtns[0]));
  EXPECT_TRUE(Shown(sel->buyy));
  EXPECT_EQ(sel->Playerprice->text, "700");
  sel->SetPlayer(0);
  EXPECT_FALSE(Shown(sel->RestrictPnl)) << "switching on hides it first";
  Wait(0.45f);
  EXPECT_FALSE(Shown(sel->RestrictPnl));
  EXPECT_TRUE(Shown(sel->playbtn));
}

TEST_F(InappurchaseTest, PlayDropsOnlyAnUnfinishedDailyMission) {
  struct Case {
    int before;
    int after;
  };
  // Progress 1 falls back to 0, but 2 stays, so a finished mission is not lost by pressing play.
  for (const Case& c : {Case{1, 0}, Case{2, 2}, Case{0, 0}}) {
    SCOPED_TRACE(c.before);
    SavedProgress::SetDMProgress(c.before);
    OpenSelection();
    sel->play();
    EXPECT_EQ(SavedProgress::GetDMProgress(), c.after);
    EXPECT_EQ(SavedProgress::GetPlayer(), 0);
    EXPECT_EQ(SceneAfterAFrame(), "Loading");
  }
}

TEST_F(InappurchaseTest, VideoCoinsArePaidOnlyForTheScreensOwnRequest) {
  SavedProgress::SetCoins(100);
  OpenSelection();
  RewardedAds::onRewardedVideoAdCompletedEvent.Invoke();
  EXPECT_EQ(SavedProgress::GetCoins(), 100) << "another screen's video pays nothing here";
  sel->getCoins();
  sel->watchVideo();
  EXPECT_FALSE(Shown(sel->watchVideoPanel));
  RewardedAds::onRewardedVideoAdCompletedEvent.Invoke();
  EXPECT_EQ(SavedProgress::GetCoins(), 1100);
  EXPECT_TRUE(Shown(sel->buyy));
  EXPECT_FALSE(Shown(sel->playbtn));
  RewardedAds::onRewardedVideoAdCompletedEvent.Invoke();
  EXPECT_EQ(SavedProgress::GetCoins(), 1100) << "one video, one payment";
  engine.RunFrames(1);
  EXPECT_EQ(sel->scoretxt->text, "1100");

  // The reward is the screen's setting (content/balance.json).
  sel->videoCoins = 250;
  // watchVideo alone makes the request here, without getCoins before it. The 250 is added to 1100,
  // and scorecount is already current before another frame runs.
  sel->watchVideo();
  RewardedAds::onRewardedVideoAdCompletedEvent.Invoke();
  EXPECT_EQ(SavedProgress::GetCoins(), 1350);
  EXPECT_EQ(sel->scorecount, 1350);
}

}  // namespace
}  // namespace wildkin
