/*
 * Checks that a trigger object plays its reaction clip when something tagged Player enters it, and
 * stays still for another tag. The fixture builds the trigger with its clips, Arrive brings in a
 * tagged visitor, and Plays counts clip starts in the animation history.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/anim/animation.h"
#include "platform/engine/engine_all.h"
#include "platform/physics/sphere_collider.h"
#include "player/food_script.h"
#include "tests/player/meters_scene.h"

namespace wildkin {
namespace {

class FoodScriptTest : public test::MetersTest {
 protected:
  void SetUp() override {
    MetersTest::SetUp();
    auto* food = GameObject::Create("Kangaroo");
    anim = food->AddComponent<Animation>();
    anim->playAutomatically = false;
    anim->AddClip("Kang|IdleA", 1.0f);
    anim->AddClip("Kang|IdleB", 1.0f);
    food->AddComponent<SphereCollider>()->isTrigger = true;
    script = food->AddComponent<FoodScript>();
  }

  // The visitor first spends two frames at 5 units, outside the trigger, so that the move to 0.2
  // is a real entry and not an overlap present from the beginning. The last two frames let physics
  // report it.
  void Arrive(const char* tag) {
    auto* visitor = GameObject::Create("Visitor");
    visitor->SetTag(tag);
    visitor->transform().SetPosition(glm::vec3(5.0f, 0.0f, 0.0f));
    visitor->AddComponent<SphereCollider>();
    engine.RunFrames(2);
    visitor->transform().SetPosition(glm::vec3(0.2f, 0.0f, 0.0f));
    engine.RunFrames(2);
  }

  int Plays(const char* clip) const {
    return static_cast<int>(std::count_if(anim->history().begin(), anim->history().end(),
                                          [clip](const Animation::PlayRecord& r) { return r.clip == clip; }));
  }

  Animation* anim = nullptr;
  FoodScript* script = nullptr;
};

TEST_F(FoodScriptTest, PlayerWalkingInPlaysTheReaction) {
  engine.RunFrames(1);
  EXPECT_EQ(script->Eat.get(), anim);
  Arrive("Player");
  EXPECT_EQ(Plays("Kang|IdleB"), 1);
  EXPECT_TRUE(anim->IsPlaying("Kang|IdleB"));
}

TEST_F(FoodScriptTest, OthersWalkingInPlayNothing) {
  Arrive("Enemy");
  EXPECT_EQ(Plays("Kang|IdleB"), 0);
}

}  // namespace
}  // namespace wildkin
