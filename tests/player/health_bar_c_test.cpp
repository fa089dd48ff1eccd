/*
 * Checks a status display that finds the player by tag and draws its bars and labels directly each
 * frame. Build creates the player and the bars, a frame is run, and the tests then read the
 * recorded draw commands by position, so the drawing order is part of what is checked. Bar widths
 * come from percentages multiplied by barMultiply, while the labels show the raw values.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine/engine_all.h"
#include "platform/kit/status_c.h"
#include "platform/store/stores.h"
#include "platform/ui/draw_list.h"
#include "player/health_bar_c.h"
#include "tests/player/meters_scene.h"

namespace wildkin {
namespace {

// The texture has no image data; its name is enough to recognise it among the draw commands.
std::shared_ptr<Texture> NamedTexture(const char* name) {
  auto t = std::make_shared<Texture>();
  t->name = name;
  return t;
}

class HealthBarCTest : public test::MetersTest {
 protected:
  // The player's status as a hurt animal shows it; the bars are found by tag.
  HealthBarC* Build(bool withPlayer = true) {
    // Without a player, stat stays null and must not be used by the test.
    engine.BeginBuild();
    if (withPlayer) {
      auto* animal = GameObject::Create("Wolf");
      animal->SetTag("Player");
      stat = animal->AddComponent<StatusC>();
      stat->level = 2;
      stat->maxHealth = 75;
      stat->health = 30;
      stat->maxMana = 50;
      stat->mana = 37.5f;
      stat->maxExp = 75;
      stat->exp = 15;
    }
    auto* bars = GameObject::Create("Hud")->AddComponent<HealthBarC>();
    bars->maxHpBar = NamedTexture("frame");
    bars->hpBar = NamedTexture("hp");
    bars->mpBar = NamedTexture("mp");
    bars->expBar = NamedTexture("exp");
    // Two pixels per percent, so a full bar is 200 wide. The status values above give 40, 75 and
    // 20 percent.
    bars->barMultiply = 2.0f;
    // The two styles get different colours so that a label drawn in the wrong one is noticed.
    bars->textStyle.textColor = Color::red;
    bars->hpTextStyle.textColor = Color::green;
    engine.EndBuild();
    return bars;
  }

  StatusC* stat = nullptr;
};

TEST_F(HealthBarCTest, DrawsFrameBarsLevelAndRawValues) {
  HealthBarC* bars = Build();
  EXPECT_FLOAT_EQ(bars->hptext, 200.0f) << "value labels are as wide as a full bar";
  ASSERT_TRUE(bars->player);
  engine.RunFrames(1);

  const auto& drawn = DrawList::Current().commands();
  // Must stop the test on a mismatch, because the loop below indexes this list by the expected
  // entries.
  ASSERT_EQ(drawn.size(), 7u);
  struct Expected {
    DrawCommandType type;
    Rect rect;
    const char* what;  // texture name or label text
  };
  // The frame comes first so that the bars are painted over it, and the labels come last so that
  // they lie on top of the bars.
  const std::vector<Expected> expected{
      {DrawCommandType::Texture, Rect(20, 20, 310, 115), "frame"},
      {DrawCommandType::Texture, Rect(152, 48, 2.0f * 40.0f, 19), "hp"},  // 30 of 75 is 40 %
      {DrawCommandType::Texture, Rect(152, 71, 75.0f * 2.0f, 19), "mp"},  // 37.5 of 50 is 75 %
      {DrawCommandType::Texture, Rect(152, 94, 2.0f * 20.0f, 8), "exp"},  // 15 of 75 is 20 %
      {DrawCommandType::Label, Rect(24, 86, 50, 50), "2"},
      {DrawCommandType::Label, Rect(152, 48, 200, 19), "30/75"},
      {DrawCommandType::Label, Rect(152, 71, 200, 19), "37.5/50"},
  };
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].what);
    EXPECT_EQ(drawn[i].type, expected[i].type);
    EXPECT_NEAR(drawn[i].rect.x, expected[i].rect.x, 1e-3f);
    EXPECT_NEAR(drawn[i].rect.y, expected[i].rect.y, 1e-3f);
    EXPECT_NEAR(drawn[i].rect.width, expected[i].rect.width, 1e-3f);
    EXPECT_NEAR(drawn[i].rect.height, expected[i].rect.height, 1e-3f);
    if (expected[i].type == DrawCommandType::Texture) {
      ASSERT_TRUE(drawn[i].texture);
      EXPECT_EQ(drawn[i].texture->name, expected[i].what);
    } else {
      EXPECT_EQ(drawn[i].text, expected[i].what);
    }
  }
  EXPECT_EQ(drawn[4].color, Color::red) << "the level in textStyle";
  EXPECT_EQ(drawn[5].color, Color::green) << "the values in hpTextStyle";
}

TEST_F(HealthBarCTest, BarsFollowTheStatusEveryPass) {
  Build();
  engine.RunFrames(1);
  stat->health = 75;
  // Empty mana still produces a bar command of width 0, so the positions of the later commands do
  // not shift.
  stat->mana = 0.0f;
  engine.RunFrames(1);
  const auto& drawn = DrawList::Current().commands();
  // Still seven after a second frame: the list holds one pass and does not grow from frame to
  // frame.
  ASSERT_EQ(drawn.size(), 7u);
  EXPECT_NEAR(drawn[1].rect.width, 200.0f, 1e-3f);
  EXPECT_NEAR(drawn[2].rect.width, 0.0f, 1e-3f);
  EXPECT_EQ(drawn[5].text, "75/75");
  EXPECT_EQ(drawn[6].text, "0/50");
}

TEST_F(HealthBarCTest, DrawsNothingWithoutAPlayer) {
  HealthBarC* bars = Build(/*withPlayer=*/false);
  EXPECT_FALSE(bars->player);
  engine.RunFrames(2);
  EXPECT_TRUE(DrawList::Current().empty());
}

}  // namespace
}  // namespace wildkin
