/*
 * Checks that a pickup grants its experience to the object tagged Player once, at start, and that
 * without such an object nobody gains any. Each test adds a character first, then the grant, and
 * runs the frame that starts both.
 */
#include <gtest/gtest.h>

#include "platform/engine/engine_all.h"
#include "platform/kit/status_c.h"
#include "player/gain_exp_c.h"
#include "tests/player/meters_scene.h"

namespace wildkin {
namespace {

class GainEXPCTest : public test::MetersTest {
 protected:
  StatusC* AddCharacter(const char* name, const char* tag, int exp) {
    auto* go = GameObject::Create(name);
    go->SetTag(tag);
    auto* s = go->AddComponent<StatusC>();
    s->exp = exp;
    s->maxExp = 100;
    return s;
  }
};

TEST_F(GainEXPCTest, PlayerGainsTheExperienceThroughItsStatusRules) {
  StatusC* player = AddCharacter("Wolf", "Player", 90);
  auto* grant = GameObject::Create("Pickup")->AddComponent<GainEXPC>();
  grant->expGain = 25;
  engine.RunFrames(1);
  EXPECT_EQ(grant->player.get(), &player->gameObject());
  // The status component's own gain rule runs: 115 of 100 is a level-up.
  EXPECT_EQ(player->level, 2);
  // The 90 held plus 25 gained make 115; the level-up uses up 100 and carries the remaining 15
  // over.
  EXPECT_EQ(player->exp, 15);
  engine.RunFrames(5);
  EXPECT_EQ(player->exp, 15) << "granted once, at start";
}

TEST_F(GainEXPCTest, NothingWithoutAPlayer) {
  StatusC* other = AddCharacter("Hyena", "Enemy", 0);
  auto* grant = GameObject::Create("Pickup")->AddComponent<GainEXPC>();
  engine.RunFrames(1);
  EXPECT_FALSE(grant->player);
  EXPECT_EQ(other->exp, 0);
}

}  // namespace
}  // namespace wildkin
