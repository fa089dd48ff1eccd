/*
 * Moves checkpoints onto the animal and checks what finding one does: it is counted once, scored,
 * taken off the map and put away, and a mate or kid waiting below it is released to follow.
 * AddCheckPoint builds the checkpoint out of reach, and the physics contact after the move starts
 * the rest. The later tests run the clock to just before and just after an expected moment to pin
 * down the heart effect and the quest completion.
 */
#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <ostream>

#include "tests/player/game_play_scene.h"

namespace wildkin::gameplay_test {
namespace {

// The parts a test inspects afterwards. The follower stays null when AddCheckPoint gets no
// follower name, so tests that read it must pass one.
struct CheckPoint {
  GameObject* go = nullptr;
  SphereCollider* trigger = nullptr;
  MinimapMarker* marker = nullptr;
  FollowPlayer* follower = nullptr;
};

// A checkpoint with its map marker below it, and optionally a follower
// (the mate or a kid) waiting there, switched off until it is found.
CheckPoint AddCheckPoint(const char* name, const char* followerName = nullptr, bool isMate = false) {
  CheckPoint c;
  c.go = GameObject::Create(name);
  c.go->SetTag("CheckPoint");
  c.go->transform().SetPosition(kFarAway);
  c.trigger = c.go->AddComponent<SphereCollider>();
  c.trigger->isTrigger = true;
  c.marker = Child("Marker", *c.go)->AddComponent<MinimapMarker>();
  if (followerName) {
    GameObject* f = Child(followerName, *c.go);
    f->transform().SetLocalPosition(glm::vec3(3.0f, 0.0f, 0.0f));
    c.follower = f->AddComponent<FollowPlayer>();
    c.follower->isMate = isMate;
    // The component starts disabled, so finding it enabled later shows that the checkpoint did it.
    c.follower->SetEnabled(false);
  }
  return c;
}

using CheckPointTest = GamePlayTest;

TEST_F(CheckPointTest, ReachingACheckPointCountsItAndPutsItAway) {
  GamePlayScene s = BuildGamePlayScene(engine);
  CheckPoint c = AddCheckPoint("Rock");
  BringInReach(engine, c.go);

  EXPECT_EQ(s.quest->checkPoints, 1);
  EXPECT_GE(s.quest->currentScore, 20);
  EXPECT_LE(s.quest->currentScore, 59);
  EXPECT_FALSE(c.trigger->enabled());
  EXPECT_TRUE(c.marker->hidden);
  EXPECT_FALSE(c.go->activeSelf());
  EXPECT_FALSE(s.quest->isMateLevel);
  EXPECT_TRUE(s.findParticles->activeSelf());
  // 1.1 s is 66 frames, a few past the one second the effect is expected to last.
  RunSeconds(engine, 1.1f);
  EXPECT_FALSE(s.findParticles->activeSelf()) << "the find effect shows for one second";

  c.go->SetActive(true);  // even switched on again, it counts only once
  // These frames give physics time to report a contact again; a second count would show as 2.
  engine.RunFrames(3);
  EXPECT_EQ(s.quest->checkPoints, 1);
}

TEST_F(CheckPointTest, AMarkerOnTheCheckPointItselfIsHiddenWhenThereIsNoneBelow) {
  GamePlayScene s = BuildGamePlayScene(engine);
  CheckPoint c = AddCheckPoint("Rock");
  Destroy(&c.marker->gameObject());
  auto* own = c.go->AddComponent<MinimapMarker>();
  // The checkpoint is still far away during this frame, so the exchange of markers is over before
  // the animal meets it.
  engine.RunFrames(1);
  BringInReach(engine, c.go);
  EXPECT_TRUE(own->hidden);
  EXPECT_EQ(s.quest->checkPoints, 1);
}

struct FollowerCase {
  const char* name;
  bool isMate;
  friend void PrintTo(const FollowerCase& c, std::ostream* os) { *os << c.name; }
};

class CheckPointFollowerTest : public GamePlayTest, public ::testing::WithParamInterface<FollowerCase> {};

TEST_P(CheckPointFollowerTest, TheFollowerWaitingThereJoinsTheAnimal) {
  const FollowerCase f = GetParam();
  GamePlayScene s = BuildGamePlayScene(engine);
  CheckPoint c = AddCheckPoint("Den", f.name, f.isMate);
  // Half a unit is within the animal's reach of radius 1. The follower hangs 3 units further along
  // x and so starts at x = 3.5, far enough from the animal for the direction between them to be
  // well defined.
  c.go->transform().SetPosition(glm::vec3(0.5f, 0.0f, 0.0f));
  engine.RunFrames(2);

  GameObject& follower = c.follower->gameObject();
  EXPECT_EQ(follower.transform().parent(), nullptr) << "detached, so it stays when the checkpoint goes";
  EXPECT_TRUE(follower.activeInHierarchy());
  EXPECT_TRUE(c.follower->enabled());
  EXPECT_FALSE(c.go->activeSelf());
  EXPECT_EQ(s.quest->checkPoints, 1);
  EXPECT_EQ(s.quest->isMateLevel, f.isMate);
  EXPECT_EQ(s.heartEffect->activeSelf(), f.isMate);
  EXPECT_FALSE(s.findParticles->activeSelf()) << "the find effect is for an empty checkpoint";

  if (f.isMate) {
    // The dot product of two unit vectors is the cosine of the angle between them, so 0.99 lets
    // the mate be off by about 8 degrees.
    const glm::vec3 toAnimal = glm::normalize(s.animal->transform().position() - follower.transform().position());
    EXPECT_GT(glm::dot(follower.transform().forward(), toAnimal), 0.99f) << "the mate turns to the animal";
    // Together the two runs reach 5.2 s, so the heart effect has to end between 4.8 s and 5.2 s.
    RunSeconds(engine, 4.8f);
    EXPECT_TRUE(s.heartEffect->activeSelf());
    RunSeconds(engine, 0.4f);
    EXPECT_FALSE(s.heartEffect->activeSelf());
  }
}

INSTANTIATE_TEST_SUITE_P(Followers, CheckPointFollowerTest,
                         ::testing::Values(FollowerCase{"Mate", true}, FollowerCase{"Kid", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The last checkpoint of a quest completes it; finding the mate there makes
// the completion wait 5 s instead of 0.5 s (then 1.5 s for the camera).
struct CompletionCase {
  const char* name;
  const char* follower;
  bool isMate;
  // Seconds after the contact at which the success panel must still be hidden and must be up. They
  // enclose the expected moment: 0.5 + 1.5 = 2 s lies between 1.8 and 2.2, and with the mate 5 +
  // 1.5 = 6.5 s lies between 6.3 and 6.7.
  float notYet, shown;
  friend void PrintTo(const CompletionCase& c, std::ostream* os) { *os << c.name; }
};

class CheckPointCompletionTest : public GamePlayTest, public ::testing::WithParamInterface<CompletionCase> {};

TEST_P(CheckPointCompletionTest, TheLastCheckPointCompletesTheQuest) {
  const CompletionCase k = GetParam();
  SceneOptions options;
  // With no kills or meals asked for, the single checkpoint is the last open target and completes
  // the quest by itself.
  options.kills = 0;
  options.eats = 0;
  options.checkPoints = 1;
  GamePlayScene s = BuildGamePlayScene(engine, options);
  CheckPoint c = AddCheckPoint("Den", k.follower, k.isMate);
  BringInReach(engine, c.go);

  RunSeconds(engine, k.notYet);
  EXPECT_FALSE(s.successPanel->activeSelf());
  // Runs just the difference, so the total since the contact is k.shown; for the mate that is 6.3
  // s and then 0.4 s.
  RunSeconds(engine, k.shown - k.notYet);
  EXPECT_TRUE(s.successPanel->activeSelf());
  EXPECT_EQ(s.quest->currentQuest, 1);
}

INSTANTIATE_TEST_SUITE_P(CheckPoints, CheckPointCompletionTest,
                         ::testing::Values(CompletionCase{"Plain", nullptr, false, 1.8f, 2.2f},
                                           CompletionCase{"Kid", "Kid", false, 1.8f, 2.2f},
                                           CompletionCase{"Mate", "Mate", true, 6.3f, 6.7f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wildkin::gameplay_test
