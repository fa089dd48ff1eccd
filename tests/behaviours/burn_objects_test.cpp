/*
 * Checks how burnObjects reacts when a collider enters its trigger zone: a thing tagged CanBurn
 * gets a copy of firePrefab at its position and turns from trigger to solid. The tests place or
 * move a box, run a few frames so that the overlap is noticed, then count the fires at that spot.
 */
#include <gtest/gtest.h>

#include <memory>

#include "behaviours/burn_objects.h"
#include "platform/engine/engine_all.h"
#include "platform/physics/box_collider.h"
#include "tests/support/game_test.h"

namespace wildkin {
namespace {

class BurnTest : public test::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    GameObject* fireSource = GameObject::Create("Campfire");
    auto* zone = fireSource->AddComponent<BoxCollider>();
    zone->isTrigger = true;
    zone->size = glm::vec3(2.0f);
    burner = fireSource->AddComponent<burnObjects>();
    // The fixture owns the template as a plain member, so the shared pointer gets a deleter that
    // does nothing; the default one would delete memory that never came from new.
    burner->firePrefab = std::shared_ptr<const Template>(&fire, [](const Template*) {});
  }

  // The box starts as a trigger, so a test can see whether burnObjects made it solid.
  BoxCollider* AddThing(const char* tag, const glm::vec3& at) {
    GameObject* go = GameObject::Create("Crate");
    go->SetTag(tag);
    go->transform().SetPosition(at);
    auto* box = go->AddComponent<BoxCollider>();
    box->isTrigger = true;
    return box;
  }

  // Positions are compared exactly, so a fire even slightly off the burnable's position is not
  // counted.
  int Fires(const glm::vec3& at) const {
    int n = 0;
    engine.ForEachObject([&](GameObject& go) {
      if (go.name() == "Fire" && go.transform().position() == at) ++n;
    });
    return n;
  }

  CodeTemplate fire{"Fire", [](GameObject&) {}};
  burnObjects* burner = nullptr;
};

TEST_F(BurnTest, EachEntryOfABurnableSetsOneFireAtItAndMakesItSolid) {
  const glm::vec3 inside(0.5f, 0.0f, 0.5f);
  const glm::vec3 outside(10.0f, 0.0f, 0.0f);
  BoxCollider* crate = AddThing("CanBurn", outside);
  engine.RunFrames(3);
  EXPECT_EQ(Fires(inside) + Fires(outside), 0);

  crate->transform().SetPosition(inside);
  engine.RunFrames(3);
  EXPECT_EQ(Fires(inside), 1);
  EXPECT_FALSE(crate->isTrigger);
  engine.RunFrames(10);
  EXPECT_EQ(Fires(inside), 1) << "staying inside is one entry";

  // The first fire stays where it was, so a second entry brings the count at this spot to 2.
  crate->transform().SetPosition(outside);
  engine.RunFrames(3);
  crate->transform().SetPosition(inside);
  engine.RunFrames(3);
  EXPECT_EQ(Fires(inside), 2);
}

TEST_F(BurnTest, OtherTagsAreIgnored) {
  BoxCollider* rock = AddThing("Props", glm::vec3(0.5f, 0.0f, 0.5f));
  engine.RunFrames(5);
  EXPECT_EQ(Fires(glm::vec3(0.5f, 0.0f, 0.5f)), 0);
  EXPECT_TRUE(rock->isTrigger);
}

TEST_F(BurnTest, WithoutAFireTemplateItSaysSoAndLeavesTheBurnableAlone) {
  burner->firePrefab.reset();
  ScopedLogCapture log;
  BoxCollider* crate = AddThing("CanBurn", glm::vec3(0.5f, 0.0f, 0.5f));
  engine.RunFrames(5);
  // Five frames inside are one entry, hence one message.
  EXPECT_EQ(log.Count("burnObjects: 'Campfire' has no firePrefab"), 1u);
  EXPECT_TRUE(crate->isTrigger);
}

}  // namespace
}  // namespace wildkin
