/*
 * Checks what a picture must satisfy before it enters the cache folder: a plain file name of
 * limited length, and limits on sides, pixels and bytes. The name rules are tested first on
 * CacheName alone, then on SaveTexture and LoadSprite, and then through a whole download started
 * by PromoLinks. Listing the files under the test's root shows both what was cached and whether
 * anything landed elsewhere in that tree.
 */
#include "promo/promo_pictures.h"

#include "promo/promo_image.h"
#include "promo_test.h"
#include "game/saved_progress.h"

namespace wildkin::test {
namespace {

namespace fs = std::filesystem;

class PromoPicturesTest : public PromoTest {
 protected:
  // Every file under the test's root, as paths relative to it.
  std::vector<std::string> FilesUnderRoot() const {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
      if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), root).generic_string());
    // Directory iteration has no fixed order, so the list is sorted before it is compared with a
    // literal one.
    std::sort(files.begin(), files.end());
    return files;
  }
};

struct NameCase {
  const char* address;
  const char* name;  // the cached name; null when refused
};

TEST_F(PromoPicturesTest, OnlyPlainFileNamesAreCached) {
  // The limit is inclusive: a name of exactly kMaxNameLength characters is kept, one character
  // more is refused.
  const std::string longName(PromoPictures::kMaxNameLength + 1, 'x');
  const std::string longest(PromoPictures::kMaxNameLength, 'x');
  // Named strings rather than temporaries, because the cases hold c_str pointers into them until
  // the loop ends.
  const std::string longAddress = "http://h/p/" + longName;
  const std::string longestAddress = "http://h/p/" + longest;
  // The query and fragment are cut before the last path segment is taken. For
  // /img?name=../../etc/x.png that leaves /img and so the name img; splitting at the last slash
  // first would give x.png.
  const NameCase cases[] = {
      {"http://h/p/a.png", "a.png"},
      {"http://h/p/a.png?v=2&dir=/../../x", "a.png"},
      {"http://h/p/a.png#../../x", "a.png"},
      {"http://h/img?name=../../etc/x.png", "img"},
      {"http://h/p/%2e%2e", "%2e%2e"},  // a literal name: nothing decodes it
      {"a.png", "a.png"},
      {"../x.png", "x.png"},
      {"http://h/a/..", nullptr},
      {"http://h/a/.", nullptr},
      {"http://h/p/", nullptr},
      {"", nullptr},
      {"http://h/p/..\\x.png", nullptr},
      {"http://h/p/a\nb.png", nullptr},
      {"http://h/p/a\x7f.png", nullptr},
      {longAddress.c_str(), nullptr},
      {longestAddress.c_str(), longest.c_str()},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.address);
    ScopedLogCapture log;
    std::optional<std::string> name = PromoPictures::CacheName(c.address, "Test");
    if (c.name) {
      EXPECT_EQ(name, std::string(c.name));
    } else {
      EXPECT_FALSE(name.has_value());
      EXPECT_TRUE(log.Contains("Test: picture")) << "a refused name is logged";
    }
  }
}

TEST_F(PromoPicturesTest, HostileNamesNeverWriteOutsideTheCache) {
  const std::string longName(300, 'y');
  // These names skip the reduction that CacheName makes: it would turn ../x.png into x.png,
  // whereas saving or loading under ../x.png must fail outright.
  for (const std::string& name : {std::string("../x.png"), std::string("a/.."), std::string(".."),
                                  std::string("/tmp/x.png"), std::string("..\\x.png"), longName}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(Promo_Image::SaveTexture(Picture(1), name));
    EXPECT_EQ(Promo_Image::LoadSprite(name), nullptr);
  }
  // One accepted name shows that saving works here, so the refusals above come from the names. The
  // percent signs stay literal in the file name.
  ASSERT_TRUE(Promo_Image::SaveTexture(Picture(1), "%2e%2e"));
  EXPECT_NE(Promo_Image::LoadSprite("%2e%2e"), nullptr);
  EXPECT_EQ(FilesUnderRoot(), (std::vector<std::string>{"data/promo/%2e%2e"}));
}

TEST_F(PromoPicturesTest, DownloadedPicturesWithHostileNamesAreNotCached) {
  // Every path answers with a valid picture, so a slot can stay empty only because of its name.
  server.server().Get(R"(/.*)", [png = PngOf(Picture(2))](const httplib::Request&, httplib::Response& res) {
    res.set_content(png, "image/png");
  });
  server.Start();
  auto* promo = GameObject::Create("Promo")->AddComponent<Promo_Image>();
  engine.RunFrames(1);
  ScopedLogCapture log;
  promo->PromoLinks({"l0", "l1", "l2", "l3"},
                    {server.Url("/p/.."), server.Url("/p/a%5C..%5Cx.png"), server.Url("/img?n=../../x.png"),
                     server.Url("/p/last.png")});
  ASSERT_TRUE(Pump([] { return !SavedProgress::GetImageName(3).empty(); }));
  EXPECT_TRUE(SavedProgress::GetImageName(0).empty());
  EXPECT_TRUE(log.Contains("is not a plain file name"));
  // The %5C sequences are kept as characters and not turned into backslashes, so this counts as a
  // plain name.
  EXPECT_EQ(SavedProgress::GetImageName(1), "a%5C..%5Cx.png");
  EXPECT_EQ(SavedProgress::GetImageName(2), "img");
  EXPECT_EQ(FilesUnderRoot(),
            (std::vector<std::string>{"data/promo/a%5C..%5Cx.png", "data/promo/img", "data/promo/last.png"}));
}

TEST_F(PromoPicturesTest, PicturesOverTheLimitsAreDropped) {
  // Sides over the limit fail the decode; a picture within the sides but
  // over the pixel budget is not cached; an oversized body stops the transfer.
  const int side = static_cast<int>(PromoPictures::kMaxPictureSide);
  // Only one pixel high, so it has few pixels and breaks nothing but the limit on sides.
  server.Serve("/p/wide.png", PngOf(Picture(side + 1, 1)), "image/png");
  server.Serve("/p/many.png", PngOf(Picture(side, side)), "image/png");
  server.Serve("/p/big.png", std::string(PromoPictures::kMaxPictureBytes + 1, 'x'), "image/png");
  ServePicture("/p/ok.png", 3);
  server.Start();
  auto* promo = GameObject::Create("Promo")->AddComponent<Promo_Image>();
  engine.RunFrames(1);
  ScopedLogCapture log;
  promo->PromoLinks({"l0", "l1", "l2", "l3"}, {server.Url("/p/wide.png"), server.Url("/p/many.png"),
                                               server.Url("/p/big.png"), server.Url("/p/ok.png")});
  ASSERT_TRUE(Pump([] { return !SavedProgress::GetImageName(3).empty(); }));
  for (int n = 0; n < 3; ++n) EXPECT_TRUE(SavedProgress::GetImageName(n).empty()) << n;
  // Pictures 0 and 2 fail as downloads. Picture 1 arrives and decodes, and is turned away only
  // when it is to be cached, hence the different message.
  EXPECT_TRUE(log.Contains("picture 0 not downloaded"));
  // The pixel budget is written out in this text, so the text must change together with the limit.
  EXPECT_TRUE(log.Contains("more than 2500000 pixels"));
  EXPECT_TRUE(log.Contains("picture 2 not downloaded"));
}

}  // namespace
}  // namespace wildkin::test
