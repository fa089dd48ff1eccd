#include "promo/icon_cross_promo.h"

#include "promo/promo_pictures.h"
#include "promo/show_icon_promo.h"
#include "promo_test.h"
#include "game/saved_progress.h"

namespace wildkin::test {
namespace {

class IconCrossPromoTest : public PromoTest {
 protected:
  void SetUp() override {
    PromoTest::SetUp();
    icons = GameObject::Create("Icons")->AddComponent<Icon_CrossPromo>();
    engine.RunFrames(1);
  }

  // Icons A (1 px wide) and B (2 px wide), downloaded and cached.
  void TakeAB() {
    ServePicture("/i/a.png", 1);
    ServePicture("/i/b.png", 2);
    server.Start();
    icons->PromoLinks({"https://s.example/A", "https://s.example/B"}, {server.Url("/i/a.png"), server.Url("/i/b.png")});
    ASSERT_TRUE(Pump([] { return !SavedProgress::GetIconImageName(1).empty(); }));
  }

  // An icon slot, switched on: it asks for an icon as it is enabled.
  Show_IconPromo* Slot() {
    auto* go = GameObject::Create("Slot");
    go->SetActive(false);
    auto* slot = go->AddComponent<Show_IconPromo>();
    slot->IconImage = HiddenImage("Icon", &go->transform());
    return slot;
  }

  static int ShownWidth(const Ref<Image>& image) {
    return image->gameObject().activeSelf() && image->sprite ? static_cast<int>(image->sprite->rect.width) : 0;
  }

  Icon_CrossPromo* icons = nullptr;
};

TEST_F(IconCrossPromoTest, AFollowedIconIsPassedOverForTheOther) {
  TakeAB();
  EXPECT_EQ(SavedProgress::GetIconStoreLink(1), "https://s.example/B");
  SavedProgress::SetIconImageClick(0, 1);  // A was followed in an earlier run
  for (int draw : {0, 1}) {
    SCOPED_TRACE(draw);
    Icon_CrossPromo::current_No = 0;
    Show_IconPromo* slot = Slot();
    SeedNextDraw(2, draw);
    slot->gameObject().SetActive(true);
    EXPECT_EQ(ShownWidth(slot->IconImage), 2) << "B is shown";
    EXPECT_EQ(slot->storeLinkNo, 1);
    EXPECT_EQ(Icon_CrossPromo::current_No, 1);
    EXPECT_EQ(icons->clicked, 0) << "no followed icon was met";
    slot->Showgame();
    EXPECT_EQ(Links::Opened().back(), "https://s.example/B");
    SavedProgress::SetIconImageClick(1, 0);
    Destroy(&slot->gameObject());
    engine.RunFrames(1);
  }
}

TEST_F(IconCrossPromoTest, ASingleFollowedIconShowsNothing) {
  ServePicture("/i/a.png", 1);
  server.Start();
  icons->PromoLinks({"https://s.example/A"}, {server.Url("/i/a.png")});
  ASSERT_TRUE(Pump([] { return !SavedProgress::GetIconImageName(0).empty(); }));
  SavedProgress::SetIconImageClick(0, 1);

  ScopedLogCapture log;
  Show_IconPromo* slot = Slot();
  slot->gameObject().SetActive(true);
  EXPECT_EQ(icons->clicked, 1);
  EXPECT_EQ(log.Count("Clicked"), 1u) << "one followed icon counted, then the choice stops";
  EXPECT_FALSE(slot->IconImage->gameObject().activeSelf());
  EXPECT_EQ(slot->storeLinkNo, 0) << "still names the last icon tried";
}

TEST_F(IconCrossPromoTest, FollowingAnIconOpensItsLinkAndHidesItForGood) {
  TakeAB();
  icons->playLink(1);
  EXPECT_EQ(Links::Opened(), (std::vector<std::string>{"https://s.example/B"}));
  EXPECT_EQ(SavedProgress::GetIconImageClick(1), 1);

  // B never comes back. The count of followed icons met lasts as long as
  // the component: once it has reached the number of icons, meeting B ends
  // the choice with nothing shown; otherwise A is shown.
  int empty = 0;
  for (int i = 0; i < 20; ++i) {
    Show_IconPromo* slot = Slot();
    const int metBefore = icons->clicked;
    slot->gameObject().SetActive(true);
    const bool metB = icons->clicked > metBefore;
    const bool limitReached = icons->clicked >= 2;
    EXPECT_EQ(ShownWidth(slot->IconImage), metB && limitReached ? 0 : 1) << "try " << i;
    if (metB && limitReached) ++empty;
    Destroy(&slot->gameObject());
    engine.RunFrames(1);
  }
  EXPECT_GT(empty, 0);
}

TEST_F(IconCrossPromoTest, WithoutAFeedTheSlotShowsNothing) {
  // A picture cached by an earlier run is not enough: this run has no lists.
  ASSERT_TRUE(PromoPictures::SaveTexture(Picture(1), "a.png"));
  SavedProgress::SetIconImageName(0, "a.png");
  Show_IconPromo* slot = Slot();
  slot->gameObject().SetActive(true);
  EXPECT_FALSE(slot->IconImage->gameObject().activeSelf());
  slot->Showgame();
  EXPECT_TRUE(Links::Opened().empty());
}

}  // namespace
}  // namespace wildkin::test
