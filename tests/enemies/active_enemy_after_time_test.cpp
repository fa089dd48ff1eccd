/*
 * Steps game time over an ActiveEnemyAfterTime component and checks when it switches hidden
 * enemies on, what makes it stop for good, and how it brings in allies. Hidden makes the targets
 * and MakeActivator hands them over before the first frame. Enemies follow one by one on a two
 * second countdown, in list order or at random, whereas allies are dealt with in the component's
 * first frame. The second fixture therefore prepares their positions and switches beforehand and
 * triggers everything with one call of Activate.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/active_enemy_after_time.h"
#include "game/global_condition_c.h"
#include "platform/engine/engine_all.h"
#include "player/ai_friend_c.h"
#include "player/follow_player.h"
#include "tests/support/game_test.h"

namespace wildkin {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class ActiveEnemyAfterTimeTest : public test::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // Random mode draws its slots, so the seed keeps the drawn sequence the same on each run.
    Random::InitState(67);
  }

  GameObject* Hidden(const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->SetActive(false);
    return go;
  }

  // A null pointer in the list becomes an empty slot, which one of the tests relies on.
  ActiveEnemyAfterTime* MakeActivator(std::vector<GameObject*> enemies, bool random = false) {
    GameObject* go = GameObject::Create("Activator");
    auto* a = go->AddComponent<ActiveEnemyAfterTime>();
    for (GameObject* e : enemies) a->Enemy.emplace_back(e);
    a->RandomEnemy = random;
    return a;
  }

  // Steps until `seconds` of game time passed, noting when each object first
  // became active.
  std::vector<double> ActivationTimes(const std::vector<GameObject*>& watched, float seconds) {
    // An entry that stays at -1 means the object never became active, and it fails the time
    // checks.
    std::vector<double> at(watched.size(), -1.0);
    // Truncation may lose a frame. The twelve seconds used below have plenty to spare, as the last
    // activation is due at six.
    const int frames = static_cast<int>(seconds / kFrame);
    for (int f = 0; f < frames; ++f) {
      engine.Step(kFrame);
      for (size_t k = 0; k < watched.size(); ++k)
        if (at[k] < 0.0 && watched[k]->activeSelf()) at[k] = Time::timeAsDouble;
    }
    return at;
  }
};

TEST_F(ActiveEnemyAfterTimeTest, InOrderActivatesEveryTwoSeconds) {
  std::vector<GameObject*> enemies{Hidden("A"), Hidden("B"), Hidden("C")};
  ActiveEnemyAfterTime* a = MakeActivator(enemies);
  const auto at = ActivationTimes(enemies, 12.0f);
  // The countdown restarts in the activation frame, so each step may run a
  // frame late.
  EXPECT_NEAR(at[0], 2.0, 4 * kFrame);
  EXPECT_NEAR(at[1], 4.0, 4 * kFrame);
  // Three restarts can add up to three frames of delay, still inside the tolerance of four.
  EXPECT_NEAR(at[2], 6.0, 4 * kFrame);
  EXPECT_EQ(a->nextIndex(), 3) << "the step after the last one finds the end and stays there";
  EXPECT_TRUE(a->stopped());
}

TEST_F(ActiveEnemyAfterTimeTest, InOrderStopsForGoodAtAnActiveOrEmptySlot) {
  struct Case {
    const char* what;
    bool secondActive;  // else the second slot is empty
  };
  for (const Case c : {Case{"second already active", true}, Case{"second slot empty", false}}) {
    SCOPED_TRACE(c.what);
    GameObject* first = Hidden("A");
    GameObject* second = Hidden("B");
    GameObject* third = Hidden("C");
    second->SetActive(c.secondActive);
    ActiveEnemyAfterTime* a = MakeActivator({first, c.secondActive ? second : nullptr, third});
    // Twenty seconds would be enough for ten steps, so a third enemy still hidden means a real
    // stop and not a slow one.
    engine.RunSeconds(20.0f);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_FALSE(third->activeSelf()) << "the component stopped at the second slot";
    EXPECT_TRUE(a->stopped());
    // In list order the index moves past the slot that caused the stop: one activation and one
    // failed step make 2.
    EXPECT_EQ(a->nextIndex(), 2);
    for (GameObject* go : {first, second, third, &a->gameObject()}) Destroy(go);
    engine.RunFrames(1);
  }
}

// A repeated draw would end the run early. With 40 slots and three even draws the chance is 1 -
// 39/40 * 38/40, about 7 %, and the fixed seed rules it out.
TEST_F(ActiveEnemyAfterTimeTest, AtRandomActivatesUpToTheMaximum) {
  std::vector<GameObject*> enemies;
  for (int k = 0; k < 40; ++k) enemies.push_back(Hidden("E" + std::to_string(k)));
  ActiveEnemyAfterTime* a = MakeActivator(enemies, true);
  a->maxRandomEnemies = 3;
  // Three draws need about six seconds, and the rest of the time shows that no fourth follows.
  engine.RunSeconds(30.0f);
  int active = 0;
  for (GameObject* e : enemies) active += e->activeSelf() ? 1 : 0;
  // The seeded draws hit three different slots.
  EXPECT_EQ(active, 3);
  EXPECT_EQ(a->nextIndex(), 3);
  EXPECT_TRUE(a->stopped());
}

TEST_F(ActiveEnemyAfterTimeTest, AtRandomADrawOfAnActiveEnemyStopsForGood) {
  GameObject* only = Hidden("A");
  // With a single slot the second draw is bound to hit the enemy that the first one activated.
  ActiveEnemyAfterTime* a = MakeActivator({only}, true);
  a->maxRandomEnemies = 5;
  engine.RunSeconds(2.1f);
  EXPECT_TRUE(only->activeSelf());
  EXPECT_FALSE(a->stopped());
  engine.RunSeconds(2.0f);
  EXPECT_TRUE(a->stopped()) << "the second draw met the same, now active, enemy";
  // Unlike in list order, a failed draw does not advance the index.
  EXPECT_EQ(a->nextIndex(), 1);
  // Hiding the enemy again makes it a valid target, so only a lasting stop can keep it hidden.
  only->SetActive(false);
  engine.RunSeconds(10.0f);
  EXPECT_FALSE(only->activeSelf());
}

TEST_F(ActiveEnemyAfterTimeTest, PausedTimeHoldsTheCountdown) {
  GameObject* enemy = Hidden("A");
  MakeActivator({enemy});
  engine.RunSeconds(1.0f);
  Time::timeScale = 0.0f;
  engine.RunSeconds(5.0f);
  EXPECT_FALSE(enemy->activeSelf());
  Time::timeScale = 1.0f;
  // One second before the pause and 1.1 after it pass the two second mark together. A countdown
  // that restarted would not get there.
  engine.RunSeconds(1.1f);
  EXPECT_TRUE(enemy->activeSelf());
}

TEST_F(ActiveEnemyAfterTimeTest, EmptyEnemyListDoesNothing) {
  ActiveEnemyAfterTime* a = MakeActivator({});
  engine.RunSeconds(10.0f);
  // The timer does not even start, and the component does not count as stopped either.
  EXPECT_FLOAT_EQ(a->timeSinceActivation(), 0.0f);
  EXPECT_FALSE(a->stopped());
}

class ActiveAlliesTest : public ActiveEnemyAfterTimeTest {
 protected:
  void SetUp() override {
    ActiveEnemyAfterTimeTest::SetUp();
    master = GameObject::Create("Master");
    master->transform().SetPosition(glm::vec3(0.0f));

    // A follower that already started near its master, then was switched off
    // while the master walked away.
    follower = GameObject::Create("Kid");
    followPlayer = follower->AddComponent<FollowPlayer>();
    followPlayer->master = &master->transform();
    engine.RunFrames(2);
    followPlayer->SetEnabled(false);
    follower->SetActive(false);
    // Master and follower end up about 74 units apart, so a follower that joins makes an
    // unmistakable jump.
    master->transform().SetPosition(glm::vec3(60.0f, 0.0f, -30.0f));
    follower->transform().SetPosition(glm::vec3(-5.0f, 0.0f, 5.0f));

    companion = GameObject::Create("Clan");
    companion->transform().SetPosition(glm::vec3(10.0f, 0.0f, 10.0f));
    friendAi = companion->AddComponent<AIfriendC>();
    friendAi->master = &master->transform();
    // Also a follower: the companion AI takes precedence.
    companionFollow = companion->AddComponent<FollowPlayer>();
    companionFollow->SetEnabled(false);
    friendAi->SetEnabled(false);
    companion->SetActive(false);
  }

  void Activate(bool on) {
    GameObject* go = GameObject::Create("Activator");
    auto* a = go->AddComponent<ActiveEnemyAfterTime>();
    a->activeAllies = on;
    // The empty slot sits in the middle, so the companion behind it is reached only if the loop
    // skips it and goes on.
    a->Allies = {follower, nullptr, companion};
    engine.RunFrames(1);
  }

  GameObject* master = nullptr;
  GameObject* follower = nullptr;
  FollowPlayer* followPlayer = nullptr;
  GameObject* companion = nullptr;
  AIfriendC* friendAi = nullptr;
  FollowPlayer* companionFollow = nullptr;
};

TEST_F(ActiveAlliesTest, SwitchedOnAlliesJoinAndFollowersMoveOntoTheirMaster) {
  Activate(true);
  EXPECT_TRUE(follower->activeSelf());
  EXPECT_TRUE(followPlayer->enabled());
  EXPECT_NEAR(glm::distance(follower->transform().position(), glm::vec3(60.0f, 0.0f, -30.0f)), 0.0f, 1e-4f);
  EXPECT_TRUE(companion->activeSelf());
  EXPECT_TRUE(friendAi->enabled());
  EXPECT_FALSE(companionFollow->enabled()) << "with a companion AI the follower is left alone";
}

TEST_F(ActiveAlliesTest, SwitchedOffAlliesAreShownButStayIdleWhereTheyAre) {
  // Both are switched on first, so that the component can be seen switching them off.
  followPlayer->SetEnabled(true);
  friendAi->SetEnabled(true);
  Activate(false);
  EXPECT_TRUE(follower->activeSelf());
  EXPECT_FALSE(followPlayer->enabled());
  EXPECT_NEAR(glm::distance(follower->transform().position(), glm::vec3(-5.0f, 0.0f, 5.0f)), 0.0f, 1e-4f);
  EXPECT_TRUE(companion->activeSelf());
  EXPECT_FALSE(friendAi->enabled());
}

}  // namespace
}  // namespace wildkin
