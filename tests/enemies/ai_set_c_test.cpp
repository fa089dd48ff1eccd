/*
 * Runs one enemy's AIsetC component frame by frame against a player or ally at chosen distances,
 * and checks how it searches, chases, attacks, casts, flinches and flees. The shared fixture's
 * MakeEnemy and MakePlayer set the scene, and its fields give access to the enemy's status,
 * patrol, health bar and clips, while bites counts the attack objects made. Settings that the
 * enemy reads at its start must be in place before the first frame. The tests then run a frame or
 * more until the enemy has reacted, change one condition and watch what follows. Durations are
 * given in seconds and turned into frames at 60 a second.
 */
#include "enemies/ai_set_c.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/content/field_access.h"
#include "tests/enemies/enemy_ai_scene.h"

namespace wildkin::test {
namespace {

constexpr int kFps = 60;
// Rounds to the nearest frame, because a product that falls a hair below a whole number would lose
// one if truncated. 0.6 s gives 36 frames.
int Frames(float seconds) { return static_cast<int>(std::lround(seconds * kFps)); }

using AIsetCTest = EnemyAiTest;

// ---- Set-up ------------------------------------------------------------------

TEST_F(AIsetCTest, StartTagsTheEnemyHidesItsBarAndTakesItsAttackValues) {
  MakeEnemy({.patrolOn = true});
  // Taking the tag away before the first frame shows that the start itself puts it back.
  enemy->SetTag("Untagged");
  engine.RunFrames(1);

  EXPECT_EQ(enemy->tag(), "Enemy");
  EXPECT_EQ(ai->HealthCanvas.get(), canvas);
  EXPECT_FALSE(canvas->enabled());
  EXPECT_FALSE(canvasSound->enabled());
  EXPECT_EQ(ai->atk, 12);
  EXPECT_EQ(ai->matk, 7);
  EXPECT_EQ(ai->mainModel.get(), enemy);
  // The enemy's own transform serves as the attack point here. A test that wants another one
  // assigns a child before the first frame.
  EXPECT_EQ(ai->attackPoint.get(), &enemy->transform());
  EXPECT_EQ(stat->mainModel.get(), enemy);
  EXPECT_EQ(ai->followState, AIState::Idle);
  EXPECT_TRUE(ai->isPatrolling);
  EXPECT_EQ(clips->GetClip("hurt")->layer, AIsetC::kHurtLayer);
  EXPECT_TRUE(clips->IsPlaying("idle"));
}

TEST_F(AIsetCTest, AnAnimatedEnemyFindsItsAnimatorAndHandsUseMecanimToItsStatus) {
  MakeEnemy();
  // Has to be set before the first frame, because the enemy passes it on to its status when it
  // starts.
  ai->useMecanim = true;
  auto* animator = enemy->AddComponent<Animator>();
  engine.RunFrames(1);
  EXPECT_EQ(ai->animator.get(), animator);
  EXPECT_TRUE(stat->useMecanim);
  EXPECT_FALSE(ai->isPatrolling);
}

// ---- Target search ---------------------------------------------------------

struct SearchCase {
  const char* what;
  float playerAt;  // units along x
  bool wounded;
  const char* tag;
  bool found;
};

class AIsetCSearchTest : public EnemyAiTest, public ::testing::WithParamInterface<SearchCase> {};

// The cases bracket two ranges: a healthy enemy finds a player at 14 but not at 16, a wounded one
// finds a player at 117 but not at 119. Only the tags Player and Ally make a target.
TEST_P(AIsetCSearchTest, TakesTheNearestPlayerOrAllyWithinItsRange) {
  const SearchCase& c = GetParam();
  MakeEnemy();
  GameObject* target = MakePlayer(glm::vec3(c.playerAt, 0.0f, 0.0f), c.tag);
  // A single missing point is enough to count as wounded.
  if (c.wounded) stat->health = stat->maxHealth - 1;
  engine.RunFrames(1);
  // Comparing the object itself, and not just whether there is a target, also catches a search
  // that picks the wrong one.
  EXPECT_EQ(ai->followTarget.gameObject(), c.found ? target : nullptr);
  // Engaged: the bar shows from the frame it takes the target.
  EXPECT_EQ(canvas->enabled(), c.found);
}

// The player's capsule is 0.5 wide, so each distance keeps clear of the edge.
INSTANTIATE_TEST_SUITE_P(Ranges, AIsetCSearchTest,
                         ::testing::Values(SearchCase{"healthy_near", 14.0f, false, "Player", true},
                                           SearchCase{"healthy_at_16", 16.0f, false, "Player", false},
                                           SearchCase{"wounded_at_16", 16.0f, true, "Player", true},
                                           SearchCase{"wounded_at_117", 117.0f, true, "Player", true},
                                           SearchCase{"wounded_at_119", 119.0f, true, "Player", false},
                                           SearchCase{"ally", 10.0f, false, "Ally", true},
                                           SearchCase{"untagged", 10.0f, false, "Untagged", false},
                                           SearchCase{"another_enemy", 10.0f, false, "Enemy", false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(AIsetCTest, APlayerAt16IsIgnoredUntilTheEnemyIsWounded) {
  MakeEnemy();
  GameObject* player = MakePlayer(glm::vec3(16.0f, 0.0f, 0.0f));
  engine.RunFrames(120);
  EXPECT_FALSE(ai->followTarget);
  EXPECT_EQ(enemy->transform().position().x, 0.0f);

  // Nothing but the health changes here, so the wound alone must widen the search to include the
  // player.
  stat->health = 60;
  engine.RunFrames(60);
  EXPECT_EQ(ai->followTarget.gameObject(), player);
  EXPECT_GT(enemy->transform().position().x, 3.0f);  // chasing at 4 units a second
}

TEST_F(AIsetCTest, TheNearerOfTwoTargetsWinsAndTheSearchNeverDropsOne) {
  MakeEnemy();
  MakePlayer(glm::vec3(12.0f, 0.0f, 0.0f));
  GameObject* ally = MakePlayer(glm::vec3(0.0f, 0.0f, -8.0f), "Ally");
  engine.RunFrames(1);
  EXPECT_EQ(ai->followTarget.gameObject(), ally);

  // Out of the search range, yet still well within sight.
  ally->transform().SetPosition(glm::vec3(0.0f, 0.0f, -60.0f));
  GameObject::Find("Player")->transform().SetPosition(glm::vec3(80.0f, 0.0f, 0.0f));
  // Both candidates are now beyond the healthy search range. A search that finds nobody must leave
  // the held target alone.
  engine.RunFrames(2);
  EXPECT_EQ(ai->followTarget.gameObject(), ally);
}

// ---- Chase ---------------------------------------------------------------------

TEST_F(AIsetCTest, ChasesAtItsSpeedFacingTheTargetAndStopsInRangeToAttack) {
  MakeEnemy();
  MakePlayer(glm::vec3(0.0f, 0.0f, 10.0f));
  engine.RunFrames(1);
  EXPECT_EQ(ai->followState, AIState::Moving);
  engine.RunFrames(kFps);  // one second of running
  // 4 units a second for one second, with some tolerance for the frames in which the enemy starts
  // to move.
  EXPECT_NEAR(enemy->transform().position().z, 4.0f, 0.15f);
  EXPECT_NEAR(enemy->transform().forward().z, 1.0f, 1e-3f);
  EXPECT_TRUE(clips->IsPlaying("run"));

  // Even the full ten units would take only 2.5 s, so after three seconds the enemy has arrived
  // and completed an attack.
  engine.RunFrames(2 * kFps);
  EXPECT_EQ(ai->followState, AIState::Pausing);
  EXPECT_LE(ai->distance, ai->approachDistance);
  EXPECT_GE(bites, 1);
}

TEST_F(AIsetCTest, ATargetStraightAboveCountsAsDistanceZero) {
  MakeEnemy();
  // Same x and z, ten units up: within the search, out of any real reach.
  GameObject* player = MakePlayer(glm::vec3(0.0f, 10.0f, 0.0f));
  engine.RunFrames(Frames(1.0f));
  EXPECT_EQ(ai->followTarget.gameObject(), player);
  // The distance is measured on the ground plane. With the same x and z it is zero, so the enemy
  // attacks at once although the player is ten units up.
  EXPECT_EQ(ai->distance, 0.0f);
  EXPECT_GE(bites, 1);
  // A target straight above gives no horizontal direction, and the enemy must not drift or get an
  // invalid position from that.
  EXPECT_NEAR(enemy->transform().position().x, 0.0f, 1e-4f);
  EXPECT_NEAR(enemy->transform().position().z, 0.0f, 1e-4f);
}

TEST_F(AIsetCTest, ALostTargetHealsTheEnemyFullyAndHidesItsBar) {
  MakeEnemy();
  // At 30 units only a wounded enemy can find the player, which is why its health is lowered
  // below.
  GameObject* player = MakePlayer(glm::vec3(30.0f, 0.0f, 0.0f));
  stat->health = 40;  // wounded: it looks as far as 118
  engine.RunFrames(10);
  ASSERT_EQ(ai->followTarget.gameObject(), player);
  ASSERT_TRUE(canvas->enabled());
  ASSERT_TRUE(canvasSound->enabled());
  ASSERT_EQ(stat->health, 40);

  // 200 units is out of sight as well as out of the wide search range, so the enemy gives up and
  // cannot take the player again.
  player->transform().SetPosition(glm::vec3(200.0f, 0.0f, 0.0f));
  engine.RunFrames(2);
  EXPECT_EQ(stat->health, stat->maxHealth);
  EXPECT_EQ(ai->followState, AIState::Idle);
  EXPECT_FALSE(canvas->enabled());
  EXPECT_FALSE(canvasSound->enabled());
  EXPECT_TRUE(clips->IsPlaying("idle"));

  // It stays given up: no flicker back to the chase and its bar.
  const glm::vec3 at = enemy->transform().position();
  // Checks each frame, because a bar that came back for a single frame would escape a check at the
  // end.
  for (int f = 0; f < 30; ++f) {
    engine.RunFrames(1);
    EXPECT_FALSE(canvas->enabled()) << "frame " << f;
    EXPECT_EQ(ai->followState, AIState::Idle) << "frame " << f;
  }
  EXPECT_EQ(enemy->transform().position(), at);
}

TEST_F(AIsetCTest, ATargetTakenAwaySendsTheEnemyBackToIdle) {
  MakeEnemy();
  MakePlayer(glm::vec3(8.0f, 0.0f, 0.0f));
  engine.RunFrames(5);
  ASSERT_EQ(ai->followState, AIState::Moving);
  GameObject::Find("Player")->SetTag("Untagged");  // out of play, as the quest controller does
  // Removing the tag only keeps the search from finding the player again. The search never drops a
  // target it already holds, so that has to be cleared as well.
  ai->followTarget = nullptr;
  engine.RunFrames(1);
  EXPECT_EQ(ai->followState, AIState::Idle);
  const glm::vec3 at = enemy->transform().position();
  engine.RunFrames(30);
  EXPECT_EQ(enemy->transform().position(), at);
}

TEST_F(AIsetCTest, FreezeAllHoldsAnEnemyWithATargetInPlace) {
  MakeEnemy();
  MakePlayer(glm::vec3(8.0f, 0.0f, 0.0f));
  // The flag is static and holds for the whole game, not for this enemy alone.
  GlobalConditionC::freezeAll = true;
  engine.RunFrames(60);
  EXPECT_EQ(enemy->transform().position(), glm::vec3(0.0f));
  EXPECT_EQ(bites, 0);

  GlobalConditionC::freezeAll = false;
  engine.RunFrames(30);
  EXPECT_GT(enemy->transform().position().x, 1.0f);
}

TEST_F(AIsetCTest, ADeadEnemyDoesNothing) {
  MakeEnemy();
  MakePlayer(glm::vec3(8.0f, 0.0f, 0.0f));
  engine.RunFrames(1);
  // Setting the flag directly leaves the death routine out, so the test covers only how the AI
  // reacts to the flag.
  stat->dead = true;
  const glm::vec3 at = enemy->transform().position();
  engine.RunFrames(60);
  EXPECT_EQ(enemy->transform().position(), at);
  EXPECT_EQ(bites, 0);
}

// ---- Attacks -------------------------------------------------------------------

struct ClipCase {
  int clips;
  std::set<std::string> played;
};

class AIsetCClipTest : public EnemyAiTest, public ::testing::WithParamInterface<ClipCase> {};

// Lists of two and three clips never play their last one, while a single clip is always played:
// one clip gives bite1, two give bite1 again, three give bite1 and bite2.
TEST_P(AIsetCClipTest, EveryClipButTheLastOfALongerListIsDrawn) {
  const ClipCase& c = GetParam();
  MakeEnemy({.attackClips = c.clips});
  MakePlayer(glm::vec3(1.5f, 0.0f, 0.0f));
  // At one attack every 0.8 s this makes about 50 attacks, enough for each clip that can be drawn
  // to turn up.
  engine.RunFrames(Frames(40.0f));
  ASSERT_GE(bites, 40);  // one every 0.8 s
  std::set<std::string> played;
  for (const auto& r : clips->history())
    if (r.kind == Animation::PlayRecord::Kind::Queued) played.insert(r.clip);
  EXPECT_EQ(played, c.played);
}

INSTANTIATE_TEST_SUITE_P(Lists, AIsetCClipTest,
                         ::testing::Values(ClipCase{1, {"bite1"}}, ClipCase{2, {"bite1"}},
                                           ClipCase{3, {"bite1", "bite2"}}),
                         [](const auto& info) { return std::to_string(info.param.clips) + "_clips"; });

TEST_F(AIsetCTest, AnAttackMakesOneLoadedAttackObjectAfterItsWindUpThenRests) {
  MakeEnemy();
  MakePlayer(glm::vec3(1.5f, 0.0f, 0.0f));
  engine.RunFrames(2);  // Idle -> Moving -> Pausing, the attack starts
  ASSERT_TRUE(ai->attacking);
  ASSERT_TRUE(ai->freeze);
  const float started = Time::time;

  ASSERT_GT(RunUntil([&] { return bites == 1; }), 0);
  // Time moves in whole frames, so the event may be seen up to a frame late. The tolerance of one
  // and a half frames covers that.
  EXPECT_NEAR(Time::time - started, ai->attackCast, 1.5f / kFps);
  EXPECT_EQ(AudioLog::Current().Count("growl"), 1u);
  ASSERT_TRUE(lastBite);
  auto* carrier = lastBite->GetComponent<BulletStatusC>();
  EXPECT_EQ(carrier->shooterTag, "Enemy");
  EXPECT_EQ(carrier->shooter.get(), enemy);
  // Rolled from the enemy's attack of 12: (12 + 10..19) at 85..114 %.
  EXPECT_GE(carrier->totalDamage, 22 * 85 / 100);
  // Integer division sets the bounds: 22 * 85 / 100 is 18 and 31 * 114 / 100 is 35.
  EXPECT_LE(carrier->totalDamage, 31 * 114 / 100);
  // Aimed at the target, level with it.
  EXPECT_NEAR(ai->attackPoint->forward().x, 1.0f, 1e-3f);

  // Rest, then the next attack from where it stands: one every cast + delay.
  const float first = Time::time;
  ASSERT_GT(RunUntil([&] { return bites == 2; }), 0);
  // The second attack needs the rest after the first and then its own wind-up, so both times add
  // up between two attack objects.
  EXPECT_NEAR(Time::time - first, ai->attackDelay + ai->attackCast, 1.5f / kFps);
  EXPECT_EQ(ai->followState, AIState::Pausing);
}

TEST_F(AIsetCTest, AttackObjectsAimUpwardAtATargetOfAnotherHeight) {
  MakeEnemy();
  GameObject* point = GameObject::Create("Mouth", &enemy->transform());
  point->transform().SetLocalPosition(glm::vec3(0.0f, 1.0f, 0.0f));
  // Replaced before the first frame, so that the enemy aims from the child and not from its own
  // origin.
  ai->attackPoint = point->transform();
  MakePlayer(glm::vec3(1.5f, 3.0f, 0.0f));
  engine.RunFrames(3);
  ASSERT_TRUE(ai->attacking);
  // From 1 up towards 3 + 0.8 over 1.5 along x.
  const glm::vec3 f = point->transform().forward();
  // The expected slope is 2.8 / 1.5, about 1.87. Taking y over x makes the check independent of
  // the vector's length.
  EXPECT_NEAR(f.y / f.x, (3.8f - 1.0f) / 1.5f, 1e-3f);
}

TEST_F(AIsetCTest, AnEnemyAttackHurtsThePlayer) {
  MakeEnemy();
  // This template adds a trigger sphere to the damage carrier, wide enough to reach the player at
  // 1.5 units, so that a bite really hits.
  ai->bulletPrefab = std::make_shared<CodeTemplate>("Bite", [](GameObject& root) {
    root.AddComponent<BulletStatusC>();
    auto* zone = root.AddComponent<SphereCollider>();
    zone->isTrigger = true;
    zone->radius = 1.5f;
  });
  GameObject* player = MakePlayer(glm::vec3(1.5f, 0.0f, 0.0f));
  auto* health = player->GetComponent<StatusC>();
  const int before = health->health;
  engine.RunFrames(Frames(0.6f));
  EXPECT_LT(health->health, before);
}

// Runs twice, once with a direct call and once by message, because both ways must cancel the
// attack. The player is made in the first pass and kept, while the enemy is replaced.
TEST_F(AIsetCTest, AHitDuringTheWindUpCreatesNoAttackObject) {
  for (const bool byMessage : {false, true}) {
    SCOPED_TRACE(byMessage ? "by message" : "direct");
    bites = 0;
    if (enemy) Destroy(enemy);
    // Gives the destruction of the old enemy a frame to take effect before a new one is made.
    engine.RunFrames(1);
    MakeEnemy();
    if (!GameObject::FindWithTag("Player")) MakePlayer(glm::vec3(1.5f, 0.0f, 0.0f));
    enemy->transform().SetPosition(glm::vec3(0.0f));
    engine.RunFrames(2);
    ASSERT_TRUE(ai->attacking);
    // 0.2 s falls inside the wind-up, so the hit arrives before the attack object is due.
    engine.RunFrames(Frames(0.2f));
    if (byMessage)
      enemy->SendMessage("Flinch", glm::vec3(1.0f, 0.0f, 0.0f));
    else
      ai->Flinch(glm::vec3(1.0f, 0.0f, 0.0f));
    // No frame has run since the hit, so the call itself must have changed these three.
    EXPECT_TRUE(ai->cancelAttack);
    EXPECT_TRUE(ai->flinch);
    EXPECT_EQ(ai->followState, AIState::Moving);
    engine.RunFrames(Frames(0.2f));
    EXPECT_EQ(bites, 0);
    EXPECT_FALSE(ai->attacking);
    EXPECT_FALSE(ai->freeze);
    // The growl comes with the attack object, so a cancelled attack must stay silent too.
    EXPECT_EQ(AudioLog::Current().Count("growl"), 0u);
  }
  // The hurt voice played once for each hit; the enemy goes on to attack again.
  EXPECT_EQ(AudioLog::Current().Count("yelp"), 2u);
  engine.RunFrames(Frames(1.0f));
  EXPECT_GE(bites, 1);
}

// The hurt still shows 0.15 s after the hit and is gone at 0.25 s, which puts the length of a
// flinch between the two.
TEST_F(AIsetCTest, AFlinchingEnemyStandsStillAndAnimatorShowsTheHurt) {
  MakeEnemy();
  ai->useMecanim = true;
  auto* animator = enemy->AddComponent<Animator>();
  animator->AddState("hurt", 0.5f);
  MakePlayer(glm::vec3(8.0f, 0.0f, 0.0f));
  engine.RunFrames(10);
  ai->Flinch(glm::vec3(1.0f, 0.0f, 0.0f));
  const glm::vec3 at = enemy->transform().position();
  engine.RunFrames(Frames(0.15f));
  EXPECT_TRUE(animator->GetBool("hurt"));
  // A flinching enemy stays in the Moving state, so the run flag remains set beside the hurt flag.
  EXPECT_TRUE(animator->GetBool("run"));
  EXPECT_EQ(enemy->transform().position(), at);  // knock is zero
  engine.RunFrames(Frames(0.1f));
  EXPECT_FALSE(ai->flinch);
  EXPECT_FALSE(animator->GetBool("hurt"));
  EXPECT_GT(enemy->transform().position().x, at.x);  // running on
}

TEST_F(AIsetCTest, AChaseCrossFadesItsRunOnceNotEveryFrame) {
  MakeEnemy();
  clips->GetClip("run")->wrapMode = WrapMode::Loop;
  // Twelve units at 4 a second outlast the two and a half seconds the checks take, so the enemy is
  // still running at the end.
  MakePlayer(glm::vec3(0.0f, 0.0f, 12.0f));
  auto runFades = [&] {
    size_t n = 0;
    // The comparison counts as 0 or 1, so the sum is the number of cross-fades into the run.
    for (const auto& r : clips->history()) n += r.kind == Animation::PlayRecord::Kind::CrossFade && r.clip == "run";
    return n;
  };
  engine.RunFrames(Frames(1.0f));
  ASSERT_EQ(ai->followState, AIState::Moving);
  EXPECT_EQ(runFades(), 1u);
  EXPECT_TRUE(clips->IsPlaying("run"));

  // A hit plays the hurt in between, so the run is faded in anew, once.
  ai->Flinch(glm::vec3(1.0f, 0.0f, 0.0f));
  // No frame has run in between, so the new fade happens inside the call to Flinch.
  EXPECT_EQ(runFades(), 2u);
  engine.RunFrames(Frames(0.5f));
  ASSERT_EQ(ai->followState, AIState::Moving);
  EXPECT_EQ(runFades(), 2u);

  // A clip that stopped at its end is faded in again.
  clips->GetClip("run")->wrapMode = WrapMode::Once;
  engine.RunFrames(Frames(1.0f));
  EXPECT_GT(runFades(), 2u);
  EXPECT_TRUE(clips->IsPlaying("run"));
}

TEST_F(AIsetCTest, AStableEnemyNeverFlinchesAndKeepsAttacking) {
  MakeEnemy();
  ai->stability = true;
  MakePlayer(glm::vec3(1.5f, 0.0f, 0.0f));
  engine.RunFrames(3);
  ASSERT_TRUE(ai->attacking);
  // Five rounds of 0.2 s make one second, longer than a full attack cycle of 0.8 s. Each round
  // hits by call and by message.
  for (int k = 0; k < 5; ++k) {
    ai->Flinch(glm::vec3(1.0f, 0.0f, 0.0f));
    enemy->SendMessage("Flinch", glm::vec3(1.0f, 0.0f, 0.0f));
    engine.RunFrames(Frames(0.2f));
    EXPECT_FALSE(ai->flinch);
    EXPECT_FALSE(ai->cancelAttack);
  }
  EXPECT_GE(bites, 1);
  EXPECT_EQ(ai->followState, AIState::Pausing);
  EXPECT_EQ(AudioLog::Current().Count("yelp"), 0u);
  EXPECT_EQ(Played("hurt"), 0u);
}

TEST_F(AIsetCTest, ACastEffectShowsForHalfASecondAtEachAttack) {
  MakeEnemy();
  GameObject* effect = GameObject::Create("Sparks", &enemy->transform());
  effect->SetActive(false);
  ai->CastEffect = effect->transform();
  MakePlayer(glm::vec3(1.5f, 0.0f, 0.0f));
  ASSERT_GT(RunUntil([&] { return bites == 1; }), 0);
  // The effect is showing once the attack object exists, so the count of frames below starts there
  // and not at the wind-up.
  EXPECT_TRUE(effect->activeSelf());
  const int shown = RunUntil([&] { return !effect->activeSelf(); });
  EXPECT_NEAR(shown, Frames(0.5f), 1);
}

TEST_F(AIsetCTest, AnEnemyWithoutAttackClipsOrTemplateLogsOnceAndCarriesOn) {
  ScopedLogCapture log;
  MakeEnemy({.attackClips = 0});
  ai->bulletPrefab = nullptr;
  MakePlayer(glm::vec3(1.5f, 0.0f, 0.0f));
  engine.RunFrames(Frames(5.0f));
  EXPECT_EQ(log.Count("AIsetC: 'Wolf' has no attack clips"), 1u);
  EXPECT_EQ(log.Count("AIsetC: 'Wolf' has no bulletPrefab"), 1u);
  EXPECT_EQ(ai->followState, AIState::Pausing);
  // Five seconds hold about six attacks. The growl sounds for each of them, while the two log
  // lines above appear once only.
  EXPECT_GE(AudioLog::Current().Count("growl"), 5u);  // attacks still ran
}

// Two broken set-ups share the test: one enemy without a status, and one with a status but no
// patrol. Both are passive, since only passive creatures depend on the patrol component.
TEST_F(AIsetCTest, WithoutPatrolOrStatusItLogsAndDoesNotCrash) {
  ScopedLogCapture log;
  enemy = GameObject::Create("Stray");
  auto* lone = enemy->AddComponent<AIsetC>();
  lone->Agressive = false;
  GameObject* owl = GameObject::Create("Owl");
  owl->AddComponent<StatusC>();
  auto* passive = owl->AddComponent<AIsetC>();
  passive->Agressive = false;
  MakePlayer(glm::vec3(3.0f, 0.0f, 0.0f));
  engine.RunFrames(10);
  EXPECT_TRUE(log.Contains("AIsetC: 'Stray' has no status component"));
  EXPECT_TRUE(log.Contains("AIsetC: 'Owl' has no patrol component"));
  EXPECT_LT(passive->distance1, 4.0f);  // the passive check still ran
}

// ---- Skills --------------------------------------------------------------------

struct SkillCase {
  const char* what;
  float playerAt;
  bool silenced;
  bool hitDuringCast;
  bool made;
};

class AIsetCSkillTest : public EnemyAiTest, public ::testing::WithParamInterface<SkillCase> {};

// The window here runs from 3 to 8 units. A player at 5 is inside it, at 2 too near and at 9 too
// far. Silence refuses the cast, and a hit breaks it off.
TEST_P(AIsetCSkillTest, ASkillIsCastOnlyInsideItsWindowAndUnhindered) {
  const SkillCase& c = GetParam();
  MakeEnemy();
  ai->approachDistance = 0.5f;  // keep the melee out of it
  // Without speed the enemy stays at the distance the case asks for, instead of walking into or
  // out of the window.
  ai->speed = 0.0f;
  MakePlayer(glm::vec3(c.playerAt, 0.0f, 0.0f));
  int blasts = 0;
  auto blast = std::make_shared<CodeTemplate>("Blast", [&blasts](GameObject& root) {
    ++blasts;
    root.AddComponent<BulletStatusC>();
  });
  // The target must be taken first, because without one a skill is refused whatever the distance.
  engine.RunFrames(3);
  ASSERT_TRUE(ai->followTarget);
  stat->silence = c.silenced;

  ai->ActivateSkill(blast, 0.5f, 0.4f, "bite1", 3.0f, 8.0f);
  // Read before the hit, which would clear it again.
  const bool started = ai->castSkill;
  if (c.hitDuringCast) ai->Flinch(glm::vec3(0.0f));
  engine.RunFrames(Frames(0.6f));
  EXPECT_EQ(blasts, c.made ? 1 : 0);
  if (!c.made) {
    EXPECT_FALSE(ai->castSkill);
    return;
  }
  EXPECT_TRUE(started);
  // After 0.6 s the cast of 0.5 s is over but the rest of 0.4 s is not, so the enemy is still
  // held.
  EXPECT_TRUE(ai->freeze);
  // The clip itself, not a queued copy as an attack plays.
  bool playedItself = false;
  for (const auto& r : clips->history())
    playedItself |= r.kind == Animation::PlayRecord::Kind::Play && r.clip == "bite1";
  EXPECT_TRUE(playedItself);
  // A second call while one runs does nothing.
  ai->ActivateSkill(blast, 0.0f, 0.0f, "bite1", 0.0f, 100.0f);
  // One second in all has now passed, more than the 0.9 s of cast and rest.
  engine.RunFrames(Frames(0.4f));
  EXPECT_EQ(blasts, 1);
  EXPECT_FALSE(ai->castSkill);
  EXPECT_FALSE(ai->freeze);
}

INSTANTIATE_TEST_SUITE_P(Windows, AIsetCSkillTest,
                         ::testing::Values(SkillCase{"inside", 5.0f, false, false, true},
                                           SkillCase{"too_near", 2.0f, false, false, false},
                                           SkillCase{"too_far", 9.0f, false, false, false},
                                           SkillCase{"silenced", 5.0f, true, false, false},
                                           SkillCase{"hit_while_casting", 5.0f, false, true, false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(AIsetCTest, ASkillNeedsATarget) {
  MakeEnemy();
  engine.RunFrames(1);
  int blasts = 0;
  auto blast = std::make_shared<CodeTemplate>("Blast", [&blasts](GameObject&) { ++blasts; });
  // The window from 0 to 100 would accept almost anything, so only the missing target can be the
  // reason for refusing.
  ai->ActivateSkill(blast, 0.1f, 0.1f, "bite1", 0.0f, 100.0f);
  engine.RunFrames(30);
  EXPECT_EQ(blasts, 0);
  EXPECT_FALSE(ai->castSkill);
}

// ---- Passive creatures -----------------------------------------------------------

struct FlightCase {
  const char* what;
  bool patrolOn;
};

class AIsetCFlightTest : public EnemyAiTest, public ::testing::WithParamInterface<FlightCase> {};

// The gap between the two limits keeps the flight from flickering. It starts below 20 units and
// ends above 25, and anything in between leaves the creature as it was: 24 keeps it fleeing here,
// while the first 30 never set it off.
TEST_P(AIsetCFlightTest, FleesFromNearerThan20UntilThePlayerIsBeyond25) {
  const FlightCase& c = GetParam();
  MakeEnemy({.aggressive = false, .patrolOn = c.patrolOn});
  GameObject* player = MakePlayer(glm::vec3(30.0f, 0.0f, 0.0f));
  engine.RunFrames(1);
  // A passive creature gets no search range, so it never takes a target even with the player close
  // by.
  EXPECT_EQ(ai->detectRange, 0.0f);
  EXPECT_FALSE(patrol->Run);
  EXPECT_EQ(patrol->enabled(), c.patrolOn);

  // The player is moved each step relative to wherever the creature ran.
  auto placePlayer = [&](float away) {
    player->transform().SetPosition(enemy->transform().position() + glm::vec3(away, 0.0f, 0.0f));
    engine.RunFrames(1);
  };
  placePlayer(19.9f);
  EXPECT_TRUE(patrol->Run);
  EXPECT_TRUE(patrol->enabled());
  EXPECT_TRUE(canvas->enabled());
  EXPECT_FALSE(ai->followTarget);
  EXPECT_EQ(ai->followState, AIState::Idle);

  for (float away : {20.5f, 24.0f, 24.9f}) {
    placePlayer(away);
    EXPECT_TRUE(patrol->Run) << away;
    EXPECT_TRUE(canvas->enabled()) << away;
  }
  placePlayer(25.1f);
  EXPECT_FALSE(patrol->Run);
  EXPECT_FALSE(canvas->enabled());
  EXPECT_FALSE(canvasSound->enabled());
  // Switched on by the flight, switched off after it; left on when the editor had it on.
  EXPECT_EQ(patrol->enabled(), c.patrolOn);
}

INSTANTIATE_TEST_SUITE_P(Patrol, AIsetCFlightTest,
                         ::testing::Values(FlightCase{"patrolling", true}, FlightCase{"standing", false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(AIsetCTest, AFleeingCreatureRunsAwayAtItsRunSpeed) {
  MakeEnemy({.aggressive = false, .patrolOn = true});
  MakePlayer(glm::vec3(10.0f, 0.0f, 0.0f));
  engine.RunFrames(2);
  ASSERT_TRUE(patrol->Run);
  EXPECT_EQ(patrol->speed, patrol->runSpeed);
  EXPECT_EQ(patrol->moveDuration, patrol->d2 + 5.0f);
  EXPECT_EQ(patrol->idleDuration, 0.0f);
  const glm::vec3 from = enemy->transform().position();
  engine.RunFrames(kFps);
  // It covers 2.5 units in one second. The distance is measured without a direction, as the patrol
  // decides where it runs.
  EXPECT_NEAR(glm::distance(enemy->transform().position(), from), 2.5f, 0.1f);
}

// The hit sets the leg to zero and a long idle in its place. The creature is still standing 1.6 s
// after the hit and running again at 1.8 s, with the leg it had before.
TEST_F(AIsetCTest, AHitFleeingCreatureStopsForAbout1Point7SecondsThenRunsOn) {
  MakeEnemy({.aggressive = false, .patrolOn = true});
  MakePlayer(glm::vec3(10.0f, 0.0f, 0.0f));
  engine.RunFrames(30);
  ASSERT_TRUE(patrol->Run);
  const float flightLeg = patrol->moveDuration;

  // As a player's carrier hits: the direct call and the message.
  ai->Flinch(glm::vec3(1.0f, 0.0f, 0.0f));
  enemy->SendMessage("Flinch", glm::vec3(1.0f, 0.0f, 0.0f));
  // These values change within the calls, before another frame runs.
  EXPECT_FALSE(patrol->Run);
  EXPECT_EQ(patrol->moveDuration, 0.0f);
  EXPECT_EQ(patrol->idleDuration, 2.0f);

  engine.RunFrames(Frames(0.3f));  // the flinch, and the last step of the leg it cut
  // The resting place is taken only now, as the creature may still move a little right after the
  // hit.
  const glm::vec3 stopped = enemy->transform().position();
  engine.RunFrames(Frames(1.3f));  // 1.6 s after the hit
  EXPECT_EQ(enemy->transform().position(), stopped);
  EXPECT_EQ(patrol->state, 0);

  engine.RunFrames(Frames(0.2f));  // 1.8 s
  EXPECT_TRUE(patrol->Run);
  EXPECT_EQ(patrol->moveDuration, flightLeg);
  EXPECT_EQ(patrol->speed, patrol->runSpeed);
  EXPECT_GT(glm::distance(enemy->transform().position(), stopped), 0.05f);
  // One hit, two reactions: the hurt voice twice.
  EXPECT_EQ(AudioLog::Current().Count("yelp"), 2u);
}

// When the second hit comes, the leg is already zero. Saving it again at that point would lose the
// real length, and the creature would never run on properly.
TEST_F(AIsetCTest, ASecondHitDuringTheStopKeepsTheLegTheFirstCutShort) {
  // Animated without a moving clip, its turns leave moveDuration alone: only
  // the knock-back gives the cut leg back.
  MakeEnemy({.aggressive = false, .patrolOn = true});
  ai->movingAnimation.clear();
  MakePlayer(glm::vec3(10.0f, 0.0f, 0.0f));
  engine.RunFrames(30);
  ASSERT_TRUE(patrol->Run);
  const float leg = patrol->moveDuration;
  ASSERT_GT(leg, 0.0f);

  auto hit = [&] {
    ai->Flinch(glm::vec3(1.0f, 0.0f, 0.0f));
    enemy->SendMessage("Flinch", glm::vec3(1.0f, 0.0f, 0.0f));
  };
  hit();
  engine.RunFrames(Frames(1.0f));
  ASSERT_TRUE(patrol->Run);  // set again by the passive check, the player still near
  // One second after the first hit its stop of about 1.7 s is still running, so the two overlap.
  hit();
  EXPECT_EQ(patrol->moveDuration, 0.0f);

  // The second stop ends about 2.7 s after the first hit, and by now three seconds have passed.
  engine.RunFrames(Frames(2.0f));  // both stops over
  EXPECT_TRUE(patrol->Run);
  EXPECT_EQ(patrol->moveDuration, leg);
  EXPECT_EQ(patrol->idleDuration, 0.0f);
}

// ---- Content ------------------------------------------------------------------

TEST_F(AIsetCTest, ClipNamesReadAndWriteAsContentSpellsThemAndEqualListsAreShared) {
  MakeEnemy();
  GameObject* second = GameObject::Create("Wolf2");
  second->SetActive(false);  // only its fields are used
  AIsetC* other = second->AddComponent<AIsetC>();
  const nlohmann::json clipsJson = {"bite2", "bite3", "claw"};
  std::string error;
  for (AIsetC* each : {ai, other}) {
    ASSERT_TRUE(FieldAccess::Set(*each, "attackAnimation", clipsJson, error)) << error;
    ASSERT_TRUE(FieldAccess::Set(*each, "idleAnimation", nlohmann::json("walk"), error)) << error;
  }
  EXPECT_EQ(FieldAccess::Get(*ai, "attackAnimation"), clipsJson);
  EXPECT_EQ(FieldAccess::Get(*ai, "attackAnimation[2]"), nlohmann::json("claw"));
  EXPECT_EQ(FieldAccess::Get(*ai, "idleAnimation"), nlohmann::json("walk"));
  // The addresses are compared, not the contents: two enemies given equal lists must point to one
  // shared copy.
  EXPECT_EQ(&ai->attackAnimation.Items(), &other->attackAnimation.Items());

  // Unset text and lists read back as the empty string and list.
  const nlohmann::json fresh = FieldAccess::Snapshot(*second->AddComponent<PatrollingAiC>());
  EXPECT_EQ(fresh["walkAnimation"], nlohmann::json(""));
  EXPECT_EQ(FieldAccess::Snapshot(*other)["hurtAnimation"], nlohmann::json(""));
  EXPECT_EQ(FieldAccess::Snapshot(*GameObject::Create("Wolf3")->AddComponent<AIsetC>())["attackAnimation"],
            nlohmann::json::array());

  // The enemy plays what it was given: "walk" standing, then a clip of the
  // list (the last one, "claw", is never drawn) when it attacks.
  engine.RunFrames(1);
  EXPECT_TRUE(clips->IsPlaying("walk"));
  MakePlayer(glm::vec3(1.0f, 0.0f, 0.0f));
  // RunUntil gives -1 when its condition is never met, so this fails if no attack plays a clip
  // from the new list.
  EXPECT_NE(RunUntil([&] { return Played("bite2") + Played("bite3") > 0; }), -1);
  // The clip from the scene's own list must not be played any more once the list has been
  // replaced.
  EXPECT_EQ(Played("bite1"), 0u);
}

}  // namespace
}  // namespace wildkin::test
