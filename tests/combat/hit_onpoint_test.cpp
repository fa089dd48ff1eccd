// The special attack: picking marked enemies in slowed time, the timed kills
// of the attack, cancelling, taps without a camera, and the saved use count
// with its rewarded-video refill.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/rewarded_ads.h"
#include "combat/game_status_c.h"
#include "combat/hit_onpoint.h"
#include "combat/patrol_markers.h"
#include "enemies/patrolling_ai_c.h"
#include "game/saved_progress.h"
#include "platform/engine/engine_all.h"
#include "platform/input/input_feed.h"
#include "platform/physics/sphere_collider.h"
#include "platform/store/stores.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/view/camera.h"
#include "story/quest_manager.h"
#include "tests/support/game_test.h"

namespace wildkin::test {
namespace {

// Test double for the ad layer that only writes down each placement asked for, so a test can show
// that no request was made. It always reports ready, which keeps availability from being the
// reason for an empty list.
struct TestAds : RewardedAds {
  std::vector<int> asked;
  void ShowRewardedAds(int placement) override { asked.push_back(placement); }
  bool IsRewardedReady() override { return true; }
};

// Plain pointers into the scene. After an enemy's object is destroyed its entry must leave the
// list, or Dead would read a status that is gone.
struct Enemy {
  GameObject* go = nullptr;
  GameStatusC* status = nullptr;
  GameObject* marker = nullptr;
  GameObject* particles = nullptr;
};

// One more than the four an attack can take, so that a fifth tap has something to hit.
constexpr int kEnemies = 5;

class SpecialAttackTest : public GameTest {
 protected:
  void Build() {
    engine.BeginBuild();
    auto* holder = GameObject::Create("QuestManager");
    holder->SetActive(false);  // its panels and kill counting, not its quest start-up
    quest = holder->AddComponent<QuestManager>();
    quest->Test = true;
    quest->C_Player = 0;
    quest->PlayerLevel = 1;
    quest->currentQuest = 0;
    quest->MainStory.resize(1);
    PlayerLife life;
    life.SetAfterLevel = 1;
    life.TargetName = "Deer";
    // Far more than the five deer can supply, so kills alone cannot reach it.
    life.EnemyKillInLevel = 50;
    quest->MainStory[0].Story.push_back(life);
    // Set by hand, since the inactive holder cannot be counted on to register itself.
    QuestManager::ins = quest;

    auto* canvas = GameObject::Create("Canvas");
    gameBtns = GameObject::Create("GameBtns", &canvas->transform());
    mapPnl = GameObject::Create("mapPnl", &canvas->transform());
    quest->GameBtns = gameBtns;
    quest->mapPnl = mapPnl;
    videoMsg = GameObject::Create("WatchVideoMsg", &canvas->transform());
    videoMsg->SetActive(false);
    label = GameObject::Create("AttackLeft", &canvas->transform())->AddComponent<Text>();
    auto* btnGo = GameObject::Create("AttackBtn", &canvas->transform());
    attackBtn = btnGo->AddComponent<Button>();
    btnGo->SetActive(false);

    camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>();
    // Looks along +z and down at the origin, with the row of deer across the view; taps are aimed
    // by projecting through this camera.
    camera->transform().SetPosition(glm::vec3(0.0f, 6.0f, -12.0f));
    camera->transform().LookAt(glm::vec3(0.0f));

    player = GameObject::Create("Wolf");
    player->SetTag("Player");
    player->transform().SetPosition(glm::vec3(0.0f, 0.0f, -4.0f));
    special = player->AddComponent<HitOnpoint>();
    special->WatchVideoMsg = videoMsg;
    special->AttackLeftText = label;
    special->attackBtn = attackBtn;
    castEffect = GameObject::Create("CastEffect", &player->transform());
    castEffect->SetActive(false);
    special->CastEffect = castEffect;
    // The template builds nothing and just counts, which shows how often the attack makes its
    // strike.
    special->SpecialAttackPrefab = std::make_shared<CodeTemplate>("Strike", [this](GameObject&) { ++strikes; });

    for (int i = 0; i < kEnemies; ++i) enemies.push_back(MakeEnemy(i));
    engine.EndBuild();
    engine.RunFrames(1);
  }

  Enemy MakeEnemy(int i) {
    Enemy e;
    e.go = GameObject::Create("Deer" + std::to_string(i));
    e.go->SetTag("Enemy");
    // The row runs x = -4, -2, 0, 2, 4. With a radius of 0.6 neighbours stay 0.8 apart, so a tap
    // on one centre meets one collider.
    e.go->transform().SetPosition(glm::vec3(-4.0f + 2.0f * static_cast<float>(i), 0.5f, 0.0f));
    e.go->AddComponent<SphereCollider>()->radius = 0.6f;
    e.status = e.go->AddComponent<GameStatusC>();
    e.status->maxHealth = e.status->health = 40;
    e.marker = GameObject::Create("Target", &e.go->transform());
    e.particles = GameObject::Create("Selected", &e.go->transform());
    auto* patrol = e.go->AddComponent<PatrollingAiC>();
    patrol->Target = e.marker;
    patrol->SelectedParticles = &e.particles->transform();
    e.marker->SetActive(false);
    e.particles->SetActive(false);
    return e;
  }

  glm::vec2 ScreenPointOf(const Enemy& e) const {
    return glm::vec2(Camera::main()->WorldToScreenPoint(e.go->transform().position()));
  }

  void TapAt(const glm::vec2& p) {
    // The touch lasts one frame and its release gets another, so the game sees both ends before
    // the test looks at the result.
    input.BeginTouch(0, p);
    engine.RunFrames(1);
    input.EndTouch(0);
    engine.RunFrames(1);
  }
  void Tap(int i) { TapAt(ScreenPointOf(enemies[static_cast<size_t>(i)])); }

  // An enemy's status switches itself off in its death; the special attack's
  // death leaves `dead` clear, as only a killing blow sets it.
  bool Dead(int i) const { return !enemies[static_cast<size_t>(i)].status->enabled(); }

  // Game time, from the attack button, at which each enemy died (-1: alive).
  std::vector<float> RunAttack(float seconds) {
    std::vector<float> diedAt(kEnemies, -1.0f);
    // Taken before the call, so the whole cast counts. The loop measures game time, which creeps
    // in slow motion, and so needs more than 60 frames for each second.
    const float start = Time::time;
    special->BeginSuperAttack();
    while (Time::time - start < seconds) {
      engine.RunFrames(1);
      for (int i = 0; i < kEnemies; ++i)
        if (diedAt[static_cast<size_t>(i)] < 0.0f && Dead(i)) diedAt[static_cast<size_t>(i)] = Time::time - start;
    }
    return diedAt;
  }

  InputFeed input;
  QuestManager* quest = nullptr;
  GameObject* gameBtns = nullptr;
  GameObject* mapPnl = nullptr;
  GameObject* videoMsg = nullptr;
  Text* label = nullptr;
  Button* attackBtn = nullptr;
  GameObject* camera = nullptr;
  GameObject* player = nullptr;
  GameObject* castEffect = nullptr;
  HitOnpoint* special = nullptr;
  std::vector<Enemy> enemies;
  int strikes = 0;
};

TEST_F(SpecialAttackTest, PickingSlowsTimeMarksEnemiesAndPicksEachOnce) {
  Build();
  EXPECT_EQ(label->text, "1");  // a fresh game has one use
  special->GetTargets();
  EXPECT_FLOAT_EQ(Time::timeScale, HitOnpoint::kPickingTimeScale);
  EXPECT_TRUE(special->GetTarget);
  EXPECT_FALSE(gameBtns->activeSelf());
  EXPECT_FALSE(mapPnl->activeSelf());
  for (const Enemy& e : enemies) EXPECT_TRUE(e.marker->activeSelf()) << e.go->name();
  EXPECT_FALSE(attackBtn->gameObject().activeSelf());

  Tap(2);
  EXPECT_TRUE(attackBtn->gameObject().activeSelf());
  EXPECT_FALSE(enemies[2].marker->activeSelf());
  EXPECT_TRUE(enemies[2].particles->activeSelf());
  Tap(2);  // its marker is gone: not picked again
  EXPECT_EQ(special->picked(), 1);

  TapAt(glm::vec2(1.0f, 1.0f));  // empty ground
  EXPECT_EQ(special->picked(), 1);
  // Enemy 2 came first, so the slots end up holding 2, 0, 1, 3 in tap order and all four are
  // taken.
  for (int i : {0, 1, 3}) Tap(i);
  EXPECT_EQ(special->picked(), 4);
  EXPECT_EQ(special->EnemiesPicked[0].get(), enemies[2].go);
  EXPECT_EQ(special->EnemiesPicked[3].get(), enemies[3].go);

  // A fifth marked enemy ends the picking instead of being picked.
  Tap(4);
  EXPECT_EQ(special->picked(), 4);
  EXPECT_FALSE(special->GetTarget);
  EXPECT_FALSE(enemies[4].marker->activeSelf());
  EXPECT_FALSE(enemies[4].particles->activeSelf());
  EXPECT_TRUE(attackBtn->gameObject().activeSelf());
}

TEST_F(SpecialAttackTest, AttackKillsExactlyThePicksHalfASecondApartAfterTheCast) {
  Build();
  special->GetTargets();
  // These are not in index order, so the death times below prove that the kills follow the order
  // of the taps.
  for (int i : {3, 0, 1}) Tap(i);

  // The cast takes 1.5 s, each pick 0.5 s and the close 1 s: 1.5 + 3 * 0.5 + 1 = 4 s, which leaves
  // 0.2 s to spare. The kills fall at 2.0, 2.5 and 3.0 s.
  const std::vector<float> diedAt = RunAttack(4.2f);
  // One frame of game time at the attack's slow motion.
  const float frame = HitOnpoint::kAttackTimeScale / 60.0f;
  EXPECT_NEAR(diedAt[3], 2.0f, frame);
  EXPECT_NEAR(diedAt[0], 2.5f, frame);
  EXPECT_NEAR(diedAt[1], 3.0f, frame);
  EXPECT_LT(diedAt[2], 0.0f);
  EXPECT_LT(diedAt[4], 0.0f);
  EXPECT_EQ(quest->enemyDead, 3);  // counted as ordinary kills
  // One strike for the attack, not one for each of the three picks.
  EXPECT_EQ(strikes, 1);
  for (int i : {3, 0, 1}) EXPECT_FALSE(enemies[static_cast<size_t>(i)].status->dead) << i;

  EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
  EXPECT_TRUE(gameBtns->activeSelf());
  EXPECT_TRUE(mapPnl->activeSelf());
  EXPECT_FALSE(castEffect->activeSelf());
  EXPECT_FALSE(attackBtn->gameObject().activeSelf());
  EXPECT_EQ(special->picked(), 0);
  for (const auto& slot : special->EnemiesPicked) EXPECT_FALSE(slot);
  EXPECT_EQ(label->text, "0");
  EXPECT_EQ(SavedProgress::GetSAtk(), 0);
}

TEST_F(SpecialAttackTest, TimeRunsSlowOnlyWhileTheAttackRuns) {
  Build();
  special->GetTargets();
  Tap(1);
  special->BeginSuperAttack();
  EXPECT_TRUE(castEffect->activeSelf());
  EXPECT_FLOAT_EQ(Time::timeScale, HitOnpoint::kAttackTimeScale);
  EXPECT_EQ(label->text, "1");  // refreshed at the end of the attack
  // The use is spent in the save as the attack starts, while the label waits for its end, so the
  // two disagree in between.
  EXPECT_EQ(SavedProgress::GetSAtk(), 0);
  // 1.5 s cast + 0.5 s + 1 s of game time, less two frames.
  engine.RunFrames(static_cast<int>(3.0f / HitOnpoint::kAttackTimeScale * 60.0f) - 2);
  EXPECT_FLOAT_EQ(Time::timeScale, HitOnpoint::kAttackTimeScale);
  // Two frames short of the 3 s mark, then two frames past it: the pair of checks pins the end of
  // the slow motion to within four frames.
  engine.RunFrames(4);
  EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
}

TEST_F(SpecialAttackTest, RemovedPickIsSkippedWithoutItsWait) {
  Build();
  special->GetTargets();
  for (int i : {0, 1, 2}) Tap(i);
  Destroy(enemies[0].go);
  // The frame lets the removal take effect, so the pick is empty before the attack walks through
  // the slots.
  engine.RunFrames(1);
  enemies.erase(enemies.begin());  // its status went with it
  const float start = Time::time;
  special->BeginSuperAttack();
  float firstDeath = -1.0f;
  while (firstDeath < 0.0f && Time::time - start < 3.0f) {
    engine.RunFrames(1);
    // After the erase, index 0 is the former enemy 1, the second pick. It dies at 1.5 + 0.5 = 2.0
    // s; waiting for the empty slot as well would make that 2.5 s.
    if (Dead(0)) firstDeath = Time::time - start;
  }
  EXPECT_NEAR(firstDeath, 2.0f, HitOnpoint::kAttackTimeScale / 60.0f);
}

TEST_F(SpecialAttackTest, CancelSpendsNoUseAndTheNextAttackKillsOnlyTheNewPick) {
  Build();
  special->GetTargets();
  Tap(0);
  Tap(1);
  special->CancelAttack();
  EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
  EXPECT_FALSE(special->GetTarget);
  EXPECT_EQ(special->picked(), 0);
  EXPECT_EQ(special->AttackLeft, 1);
  // The missing key shows that nothing was written at all, which reading back a count of 1 would
  // not.
  EXPECT_FALSE(Stores::Progress().HasKey(SavedProgress::SAtk()));
  EXPECT_TRUE(gameBtns->activeSelf());
  EXPECT_TRUE(mapPnl->activeSelf());
  EXPECT_FALSE(attackBtn->gameObject().activeSelf());
  for (const Enemy& e : enemies) {
    EXPECT_FALSE(e.marker->activeSelf()) << e.go->name();
    EXPECT_FALSE(e.particles->activeSelf()) << e.go->name();
  }
  // Five seconds at normal speed, well past the 2.0 and 2.5 s at which the two cancelled picks
  // would have died.
  engine.RunFrames(300);
  EXPECT_FALSE(Dead(0));

  special->GetTargets();
  Tap(4);
  const std::vector<float> diedAt = RunAttack(3.2f);
  for (int i = 0; i < 4; ++i) EXPECT_LT(diedAt[static_cast<size_t>(i)], 0.0f) << i;
  EXPECT_GT(diedAt[4], 0.0f);
  EXPECT_EQ(quest->enemyDead, 1);
}

TEST_F(SpecialAttackTest, TapsWithoutACameraAreIgnored) {
  Build();
  special->GetTargets();
  // Worked out while the camera is still active, since ScreenPointOf needs Camera::main.
  const glm::vec2 onEnemy = ScreenPointOf(enemies[1]);
  camera->SetActive(false);
  ASSERT_EQ(Camera::main(), nullptr);
  TapAt(onEnemy);
  EXPECT_EQ(special->picked(), 0);
  EXPECT_TRUE(enemies[1].marker->activeSelf());
  // The same tap picks once the camera is back.
  camera->SetActive(true);
  TapAt(onEnemy);
  EXPECT_EQ(special->picked(), 1);
}

TEST_F(SpecialAttackTest, OutOfUsesShowsTheVideoPanelAndItsButtonMakesTheCountOneAgain) {
  Build();
  TestAds ads;
  RewardedAds::service = &ads;
  special->GetTargets();
  Tap(0);
  // One pick takes 3 s, so 4 s sees the attack through and the only use spent.
  RunAttack(4.0f);
  ASSERT_EQ(special->AttackLeft, 0);

  // With no uses left the picking does not start: time keeps its speed, but the game buttons and
  // the map give way to the panel.
  special->GetTargets();
  EXPECT_TRUE(videoMsg->activeSelf());
  EXPECT_FALSE(special->GetTarget);
  EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
  EXPECT_FALSE(gameBtns->activeSelf());
  EXPECT_FALSE(mapPnl->activeSelf());

  // A video some other screen asked for is not this button's business.
  RewardedAds::onRewardedVideoAdCompletedEvent.Invoke();
  EXPECT_EQ(special->AttackLeft, 0);

  special->watchVideo();
  EXPECT_TRUE(ads.asked.empty()) << "the button itself asks nothing of the ad layer";
  EXPECT_EQ(special->AttackLeft, 1);
  EXPECT_EQ(label->text, "1");
  EXPECT_EQ(SavedProgress::GetSAtk(), 1);
  EXPECT_FALSE(videoMsg->activeSelf());
  EXPECT_TRUE(gameBtns->activeSelf());
  EXPECT_TRUE(mapPnl->activeSelf());

  // Picking works again at once, without a reload of the scene.
  special->GetTargets();
  EXPECT_TRUE(special->GetTarget);
}

TEST_F(SpecialAttackTest, UpdateAttacksAddsShowsAndSaves) {
  // Saved before Build because the count is read while the scene starts; 2 + 3 = 5 then shows that
  // the call adds to the count and does not replace it.
  SavedProgress::SetSAtk(2);
  Build();
  EXPECT_EQ(special->AttackLeft, 2);
  special->UpdateAttacks(3);
  EXPECT_EQ(label->text, "5");
  EXPECT_EQ(SavedProgress::GetSAtk(), 5);
}

}  // namespace
}  // namespace wildkin::test
