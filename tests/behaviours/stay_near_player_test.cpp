/*
 * Moves a helper object to a tagged player's position, raised by a set height, and checks that the
 * tag is looked up again as it moves between animals. A single scenario runs one frame after each
 * change and compares positions exactly.
 */
#include "behaviours/stay_near_player.h"

#include <gtest/gtest.h>

#include "platform/engine/engine_all.h"
#include "tests/support/game_test.h"

namespace wildkin {
namespace {

using StayNearPlayerTest = test::GameTest;

TEST_F(StayNearPlayerTest, FollowsWhicheverObjectIsTaggedPlayerAndWaitsWhileNoneIs) {
  GameObject* wolf = GameObject::Create("Wolf");
  GameObject* bear = GameObject::Create("Bear");
  wolf->transform().SetPosition({10, 2, -5});
  bear->transform().SetPosition({-40, 7, 30});
  GameObject* rig = GameObject::Create("SpawnSystem");
  rig->AddComponent<StayNearPlayer>()->height = 1.0f;

  engine.RunFrames(1);
  EXPECT_EQ(rig->transform().position(), glm::vec3(0, 0, 0)) << "no player yet: it stays";

  wolf->SetTag("Player");
  engine.RunFrames(1);
  // Height is added to the player's own y: 2 + 1 = 3.
  EXPECT_EQ(rig->transform().position(), glm::vec3(10, 3, -5));
  wolf->transform().SetPosition({12, 2, -8});
  engine.RunFrames(1);
  EXPECT_EQ(rig->transform().position(), glm::vec3(12, 3, -8)) << "it moves along the same frame";

  wolf->SetTag("Untagged");  // out of play, as during a meal or a cut scene
  engine.RunFrames(1);
  // With the tag gone the last position stays, and there is no jump back to the origin.
  EXPECT_EQ(rig->transform().position(), glm::vec3(12, 3, -8));

  bear->SetTag("Player");
  engine.RunFrames(1);
  EXPECT_EQ(rig->transform().position(), glm::vec3(-40, 8, 30));
}

}  // namespace
}  // namespace wildkin
