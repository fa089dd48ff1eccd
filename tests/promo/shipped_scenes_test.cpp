// The shipped scenes: the start scene reads the bundled feed and keeps the
// promotions with the ad mediation across scene loads; the main menu's icon
// slot shows an icon.

#include "ads/ads_sequence.h"
#include "platform/content/content_scenes.h"
#include "platform/engine/scene_manager.h"
#include "promo/icon_cross_promo.h"
#include "promo/promo_image.h"
#include "promo/show_icon_promo.h"
#include "promo_test.h"
#include "services/fb_analytics.h"
#include "game/saved_progress.h"

namespace wildkin::test {
namespace {

using ShippedScenesTest = PromoTest;

TEST_F(ShippedScenesTest, TheStartSceneConfiguresPromotionsThatLastIntoTheMainMenu) {
  ScopedLogCapture log;
  ASSERT_TRUE(ContentScenes::Install());
  SavedProgress::SetPolicy(SavedProgress::kPolicyGiven);  // the consent panel would hold the start scene
  ASSERT_TRUE(SceneManager::LoadSceneNow("Start"));
  ASSERT_TRUE(Pump([] {
    return SceneManager::GetActiveScene().name == "MainMenu" && !SavedProgress::GetImageName(2).empty() &&
           !SavedProgress::GetIconImageName(2).empty();
  }));
  ASSERT_TRUE(AdsSequence::instance);
  EXPECT_TRUE(AdsSequence::Internet_Available);
  EXPECT_TRUE(AdsSequence::instance->scenesArray[0].interstialScene.interstitialAndVideoDetails.has_value());
  ASSERT_TRUE(Promo_Image::ins) << "the promotions persist with the mediation";
  EXPECT_TRUE(Promo_Image::ins->showPopUp(Promo_Image::kFullScreenPromo));
  EXPECT_TRUE(FbAnalytics::f_base);
  EXPECT_TRUE(log.Contains("Update Not Available"));

  ASSERT_TRUE(Show_IconPromo::ins);
  GameObject* slot = &Show_IconPromo::ins->gameObject();
  slot->SetActive(false);
  slot->SetActive(true);
  EXPECT_TRUE(Show_IconPromo::ins->IconImage->gameObject().activeInHierarchy());
  EXPECT_FALSE(log.Contains("content:"));
}

}  // namespace
}  // namespace wildkin::test
