// The cross-promotion templates: the reader, both promotions, analytics and
// the update check with picture widgets on a canvas whose buttons open the
// promotions' links; and the icon slot a menu places. Read from the bundled feed, it shows
// promotions with no network at all.

#include <string>

#include "ads/ads_sequence.h"
#include "platform/content/content_template.h"
#include "platform/ui/button.h"
#include "promo/icon_cross_promo.h"
#include "promo/promo_image.h"
#include "promo/show_icon_promo.h"
#include "promo_test.h"
#include "game/saved_progress.h"

namespace wildkin::test {
namespace {

using CrossPromoTemplateTest = PromoTest;

TEST_F(CrossPromoTemplateTest, TheTemplateShowsTheBundledPromotionsAndOpensTheirLinks) {
  GameObject::Create("Ads")->AddComponent<AdsSequence>();
  std::string error;
  auto promoTemplate = ContentTemplate::Load("CrossPromo", error);
  ASSERT_NE(promoTemplate, nullptr) << error;
  GameObject* root = Instantiate(*promoTemplate);
  ASSERT_NE(root, nullptr);
  engine.RunFrames(1);
  ASSERT_TRUE(Promo_Image::ins);
  ASSERT_TRUE(Icon_CrossPromo::ins);
  GameObject* small = Promo_Image::ins->promoImage ? &Promo_Image::ins->promoImage->gameObject() : nullptr;
  ASSERT_NE(small, nullptr);
  EXPECT_FALSE(small->activeSelf()) << "hidden until a panel asks for it";
  ASSERT_TRUE(Pump([] { return !SavedProgress::GetImageName(2).empty() && !SavedProgress::GetIconImageName(2).empty(); }));

  ASSERT_TRUE(Promo_Image::ins->showPopUp(Promo_Image::kSmallPromo));
  EXPECT_TRUE(small->activeSelf());
  small->GetComponent<Button>()->Click();
  ASSERT_EQ(Links::Opened().size(), 1u);
  EXPECT_EQ(Links::Opened()[0].rfind("https://wildkin.example/store/", 0), 0u);

  ASSERT_TRUE(Promo_Image::ins->showPopUp(Promo_Image::kFullScreenPromo));
  GameObject* full = &Promo_Image::ins->Interst_promoImage->gameObject();
  full->transform().Find("Close")->gameObject().GetComponent<Button>()->Click();
  EXPECT_FALSE(full->activeSelf());

  // An icon slot placed on a menu chooses an icon as it is switched on.
  auto slotTemplate = ContentTemplate::Load("PromoIconSlot", error);
  ASSERT_NE(slotTemplate, nullptr) << error;
  ASSERT_NE(Instantiate(*slotTemplate), nullptr);
  ASSERT_TRUE(Show_IconPromo::ins);
  GameObject* icon = &Show_IconPromo::ins->IconImage->gameObject();
  EXPECT_TRUE(icon->activeSelf());
  icon->GetComponent<Button>()->Click();
  EXPECT_EQ(SavedProgress::GetIconImageClick(Show_IconPromo::ins->storeLinkNo), 1);
}

}  // namespace
}  // namespace wildkin::test
