/*
 * Runs Promo_Image from feed lists to opened links. PromoLinks saves the links and starts
 * downloads that finish over later frames, showPopUp picks a cached picture at random for the
 * small or the full-screen widget, and the play methods open the chosen link. A slot's image name
 * in SavedProgress stays empty until its picture is cached, so tests wait on that name before
 * asking for a popup. A picture's width in pixels tells which one is on screen.
 */
#include "promo/promo_image.h"

#include <set>

#include "promo/promo_pictures.h"
#include "promo_test.h"
#include "game/saved_progress.h"

namespace wildkin::test {
namespace {

namespace fs = std::filesystem;

class PromoImageTest : public PromoTest {
 protected:
  void SetUp() override {
    PromoTest::SetUp();
    auto* canvas = GameObject::Create("Canvas");
    small = HiddenImage("PromoImage", &canvas->transform());
    full = HiddenImage("InterstPromoImage", &canvas->transform());
    // Shown in the file: the start step hides them.
    small->gameObject().SetActive(true);
    full->gameObject().SetActive(true);
    // The widgets are attached before the first frame runs, because the start step that hides them
    // happens in that frame.
    promo = GameObject::Create("Promo")->AddComponent<Promo_Image>();
    promo->promoImage = small;
    promo->Interst_promoImage = full;
    engine.RunFrames(1);
  }

  // Three promotions whose pictures are 1, 2 and 3 pixels wide.
  void ServeThree() {
    ServePicture("/p/a.png", 1);
    ServePicture("/p/b.png", 2);
    ServePicture("/p/c.png", 3);
    server.Start();
  }
  std::vector<std::string> Three() { return {server.Url("/p/a.png"), server.Url("/p/b.png"), server.Url("/p/c.png")}; }
  // Tests wait on the last slot to mean the whole list is done, which relies on pictures being
  // handled in list order.
  bool Cached(int n) {
    return Pump([&] { return !SavedProgress::GetImageName(n).empty(); });
  }
  // Gives 0 when no sprite is set. It ignores whether the widget is active, so visibility needs
  // its own check.
  int ShownWidth(const Image* image) { return image->sprite ? static_cast<int>(image->sprite->rect.width) : 0; }

  Image* small = nullptr;
  Image* full = nullptr;
  Promo_Image* promo = nullptr;
};

TEST_F(PromoImageTest, FirstRunCachesEveryPictureAndShowsOneAtRandom) {
  EXPECT_EQ(Promo_Image::ins.get(), promo);
  EXPECT_FALSE(small->gameObject().activeSelf());
  EXPECT_FALSE(full->gameObject().activeSelf());
  ServeThree();

  promo->PromoLinks({"https://s.example/0", "https://s.example/1", "https://s.example/2"}, Three());
  ASSERT_TRUE(Cached(2));
  const char* names[] = {"a.png", "b.png", "c.png"};
  for (int n = 0; n < 3; ++n) {
    EXPECT_EQ(SavedProgress::GetImageName(n), names[n]);
    EXPECT_EQ(SavedProgress::GetStoreLink(n), "https://s.example/" + std::to_string(n));
    EXPECT_EQ(SavedProgress::GetImgLink(n), Three()[static_cast<size_t>(n)]);
    EXPECT_TRUE(fs::is_regular_file(PromoPictures::Folder() / names[n]));
  }

  std::set<int> seen;
  // With even draws, the chance that 60 of them miss one of three pictures is about 3 * (2/3)^60,
  // far below one in a billion, so no seed is needed.
  for (int i = 0; i < 60; ++i) {
    ASSERT_TRUE(promo->showPopUp(Promo_Image::kSmallPromo));
    seen.insert(ShownWidth(small));
    EXPECT_EQ(ShownWidth(small), promo->random_No + 1) << "the picture of the promotion chosen";
  }
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
  EXPECT_TRUE(small->gameObject().activeSelf());
  EXPECT_FALSE(full->gameObject().activeSelf());

  promo->destroyPromo();
  EXPECT_FALSE(small->gameObject().activeSelf());
}

TEST_F(PromoImageTest, ACachedSlotKeepsItsFirstPictureWhenTheFeedChangesIt) {
  ServePicture("/p/a2.png", 5);
  ServeThree();
  promo->PromoLinks({"https://s.example/old"}, {server.Url("/p/a.png")});
  ASSERT_TRUE(Cached(0));

  // A later run: promotion 0 has a new picture and link; promotion 1 is new.
  promo->PromoLinks({"https://s.example/new", "https://s.example/1"}, {server.Url("/p/a2.png"), server.Url("/p/b.png")});
  // Slot 1 being filled means slot 0 has already been passed, so the missing a2.png was skipped
  // and is not merely late.
  ASSERT_TRUE(Cached(1));
  EXPECT_EQ(SavedProgress::GetImageName(0), "a.png");
  EXPECT_FALSE(fs::exists(PromoPictures::Folder() / "a2.png"));

  // The first argument must match the number of promotions in the feed, here two, since a seed
  // that draws 0 of two may draw something else of three.
  SeedNextDraw(2, 0);
  ASSERT_TRUE(promo->showPopUp(Promo_Image::kFullScreenPromo));
  // Picture and link may come from different feeds: slot 0 still shows the 1 px a.png, not the 5
  // px a2.png, while its link is already the new one.
  EXPECT_EQ(ShownWidth(full), 1) << "the old cached picture";
  EXPECT_EQ(promo->Interst_storeLink, "https://s.example/new");
  EXPECT_TRUE(full->gameObject().activeSelf());
}

TEST_F(PromoImageTest, NothingIsShownWithoutAFeedOrWithoutCachedPictures) {
  EXPECT_FALSE(promo->showPopUp(Promo_Image::kSmallPromo)) << "no feed read in this run";
  EXPECT_FALSE(promo->showPopUp(Promo_Image::kFullScreenPromo));

  // The feed arrived but the picture server is gone: errors are logged and skipped.
  server.Start();
  // Taken while the server runs, so the address is a real one at which nothing answers after the
  // stop.
  std::string address = server.Url("/p/a.png");
  server.Stop();
  ScopedLogCapture log;
  promo->PromoLinks({"https://s.example/0"}, {address});
  ASSERT_TRUE(Pump([&] { return log.Contains("Promo_Image: picture 0 not downloaded"); }));
  EXPECT_TRUE(SavedProgress::GetImageName(0).empty());
  EXPECT_FALSE(promo->showPopUp(Promo_Image::kSmallPromo));
  EXPECT_FALSE(promo->showPopUp(Promo_Image::kFullScreenPromo));
  EXPECT_FALSE(small->gameObject().activeSelf());
  EXPECT_FALSE(full->gameObject().activeSelf());
}

TEST_F(PromoImageTest, AFailedDownloadIsSkippedAndTheNextPictureStillComes) {
  // Two different failures: the first is an error status, the second a body that does not decode
  // as a picture.
  server.Serve("/p/missing.png", "not here", "text/plain", 404);
  server.Serve("/p/not-a-picture.png", "<html>", "text/html");
  ServePicture("/p/c.png", 3);
  server.Start();
  promo->PromoLinks({"l0", "l1", "l2"},
                    {server.Url("/p/missing.png"), server.Url("/p/not-a-picture.png"), server.Url("/p/c.png")});
  ASSERT_TRUE(Cached(2));
  EXPECT_TRUE(SavedProgress::GetImageName(0).empty());
  EXPECT_TRUE(SavedProgress::GetImageName(1).empty());
  EXPECT_EQ(SavedProgress::GetImageName(2), "c.png");
}

TEST_F(PromoImageTest, PlayLinkOpensThePromotionChosenLastOfEitherKind) {
  ServeThree();
  promo->PromoLinks({"https://s.example/0", "https://s.example/1", "https://s.example/2"}, Three());
  ASSERT_TRUE(Cached(2));

  SeedNextDraw(3, 0);
  ASSERT_TRUE(promo->showPopUp(Promo_Image::kSmallPromo));
  SeedNextDraw(3, 1);
  ASSERT_TRUE(promo->showPopUp(Promo_Image::kFullScreenPromo));
  // The small draw chose 0 and the later full-screen draw chose 1, so both calls open link 1.
  promo->playLink();
  promo->play_InterstLink();
  SeedNextDraw(3, 2);
  ASSERT_TRUE(promo->showPopUp(Promo_Image::kSmallPromo));
  // The new small draw moves playLink to link 2, while play_InterstLink stays with the last
  // full-screen choice, link 1.
  promo->playLink();
  promo->play_InterstLink();
  EXPECT_EQ(Links::Opened(), (std::vector<std::string>{"https://s.example/1", "https://s.example/1",
                                                         "https://s.example/2", "https://s.example/1"}));
}

TEST_F(PromoImageTest, ListsOfDifferentLengthsTakeOnlyThePairs) {
  ServeThree();

  // Fewer pictures than links: the pairs are saved, nothing is downloaded.
  {
    ScopedLogCapture log;
    promo->PromoLinks({"l0", "l1", "l2"}, {server.Url("/p/a.png"), server.Url("/p/b.png")});
    EXPECT_TRUE(log.Contains("Promo_Image: the feed lists 3 store links but only 2 pictures"));
  }
  // The third link is saved as well, although no picture is paired with it.
  EXPECT_EQ(SavedProgress::GetStoreLink(2), "l2");
  EXPECT_EQ(SavedProgress::GetImgLink(1), server.Url("/p/b.png"));
  engine.RunFrames(30);

  // More pictures than links: only the paired picture is fetched, and the
  // unpaired index shows nothing.
  promo->PromoLinks({"l0"}, Three());
  ASSERT_TRUE(Cached(0));
  engine.RunFrames(30);
  // The count runs from the start of the test: none for the first feed and one, a.png, for the
  // second.
  EXPECT_EQ(served, 1);
  EXPECT_EQ(promo->img_Links, (std::vector<std::string>{server.Url("/p/a.png"), "", ""}));
  // The draw covers all three picture entries, not just the single pair, so it can land on index
  // 1, whose address was blanked.
  SeedNextDraw(3, 1);
  EXPECT_FALSE(promo->showPopUp(Promo_Image::kSmallPromo));
}

}  // namespace
}  // namespace wildkin::test
