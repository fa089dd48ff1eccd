// Health bars as baked strips: the strips must cover what ImGui's rounded
// rectangles cover, join their ends to the middle without a seam, and the
// bars that do not suit them must be left to the caller.

#include <gtest/gtest.h>

#include <imgui.h>

#include <cmath>

#include "frontend/bar_sprites.h"
#include "frontend_fixture.h"

namespace wildkin::test {
namespace {

TEST(BarSprites, StripCoversItsHeightWithSoftEdgesAndMirroredEnds) {
  struct Case {
    float height, radius;
  };
  for (const Case c : {Case{9.33f, 3.67f}, Case{14.0f, 6.0f}, Case{2.67f, 0.0f}}) {
    SCOPED_TRACE(testing::Message() << c.height << " / " << c.radius);
    const BarSprites::Strip s = BarSprites::Strip::For(c.height, c.radius, 0);
    ASSERT_GE(s.rows, static_cast<int>(c.height) + 2);
    // Down the middle column: the whole height, soft only at its edges.
    float sum = 0.0f;
    for (int row = 0; row < s.rows; ++row) sum += s.Coverage(s.cap, row);
    EXPECT_NEAR(sum, c.height, 1e-4f);
    EXPECT_EQ(s.Coverage(s.cap, 0), 0.0f) << "a margin row above";
    EXPECT_EQ(s.Coverage(s.cap, s.rows - 1), 0.0f) << "and below";
    for (int row = 0; row < s.rows; ++row) {
      // The ends meet the middle without a seam, and the right one mirrors the left.
      EXPECT_EQ(s.Coverage(s.cap - 1, row), s.Coverage(s.cap, row)) << row;
      EXPECT_EQ(s.Coverage(s.cap + 1, row), s.Coverage(s.cap, row)) << row;
      for (int column = 0; column <= s.cap; ++column)
        EXPECT_EQ(s.Coverage(column, row), s.Coverage(s.columns() - 1 - column, row));
      EXPECT_EQ(s.Coverage(0, row), 0.0f) << "a margin column";
    }
    // A rounded corner is cut; a square one is not.
    const float corner = s.Coverage(1, 1);
    if (c.radius > 1.0f) EXPECT_LT(corner, 0.7f);
    else EXPECT_EQ(corner, 1.0f);
  }
}

TEST(BarSprites, FitsOnlyRectanglesDrawnWithItsHeightAndRounding) {
  const float h = 9.0f, r = 4.5f;
  const BarSprites::Strip s = BarSprites::Strip::For(h, DrawnRounding(ImVec2(0, 0), ImVec2(100, h), r), 0);
  EXPECT_FLOAT_EQ(s.radius, 3.5f) << "ImGui rounds a 9-pixel bar by 3.5";
  struct Case {
    ImVec2 min, max;
    bool fits;
  };
  const Case cases[] = {
      {{10.5f, 20.25f}, {70.5f, 29.25f}, true},   // anywhere, any width
      {{10, 20}, {10 + 2.0f * s.cap - 2, 29}, true},  // just wide enough for both ends
      {{10, 20}, {10 + 2.0f * s.cap - 3, 29}, false},  // a short fill: its ends would overlap
      {{10, 20}, {18, 29}, false},                 // rounded less, as ImGui shrinks it
      {{10, 20}, {70, 30}, false},                 // another height
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.min.x << " " << c.max.x << " x " << c.max.y - c.min.y);
    EXPECT_EQ(s.Fits(c.min, c.max, r), c.fits);
  }
}

TEST(BarSprites, PartsFollowTheFill) {
  BarPart parts[3];
  EXPECT_EQ(BarParts(ImVec2(0, 0), ImVec2(100, 10), 0.0f, 1, 2, 5, parts), 1) << "empty: the background only";
  ASSERT_EQ(BarParts(ImVec2(0, 0), ImVec2(100, 10), 0.25f, 1, 2, 5, parts), 3);
  EXPECT_EQ(parts[0].max.x, 100.0f);
  EXPECT_EQ(parts[1].max.x, 25.0f);
  EXPECT_EQ(parts[2].max.x, 23.0f) << "the gloss stays inside the fill";
  EXPECT_EQ(parts[2].max.y, 5.0f) << "over its top half";
  ASSERT_EQ(BarParts(ImVec2(0, 0), ImVec2(100, 10), 3.0f, 1, 2, 5, parts), 3);
  EXPECT_EQ(parts[1].max.x, 100.0f) << "never past the end";
}

// A full bar is one strip (three quads), a part-full one three strips, and
// one too short for the baked ends is handed back.
TEST_F(FrontEndTest, BarsAreAFewQuadsEachAndShortFillsAreHandedBack) {
  Frames(1);  // the interface's shared drawing data is set up
  ImDrawList draw(ImGui::GetDrawListSharedData());
  draw._ResetForNewFrame();
  draw.PushClipRectFullScreen();
  draw.PushTextureID(ImGui::GetIO().Fonts->TexID);
  BarSprites sprites;
  const float h = 9.33f;
  const ImU32 red = IM_COL32(229, 72, 77, 255), dark = IM_COL32(11, 18, 26, 140);
  struct Case {
    float fill;
    int vertices;  // what the bar adds
    bool handedBack;
  };
  const Case cases[] = {{1.0f, 12, false}, {0.6f, 36, false}, {0.03f, 0, true}, {0.0f, 12, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fill);
    const int before = draw.VtxBuffer.Size;
    const std::vector<BarSprites::Bar> left =
        sprites.Draw(draw, {{ImVec2(100.3f, 50.6f), ImVec2(180.3f, 50.6f + h), c.fill, red}}, dark, h * 0.5f);
    EXPECT_EQ(draw.VtxBuffer.Size - before, c.vertices);
    EXPECT_EQ(left.size(), c.handedBack ? 1u : 0u);
  }
  EXPECT_EQ(draw._TextureIdStack.back(), ImGui::GetIO().Fonts->TexID) << "the interface's texture is back";
}

}  // namespace
}  // namespace wildkin::test
