// The companion AI: start-up, following its master, the chase of the closest
// enemy, attack bursts and their cancelling by hits, the knock-back, freezes
// and the faults it survives.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/audio_log.h"
#include "tests/player/ai_friend_scene.h"

namespace wildkin::ai_friend_test {
namespace {

using AIState = AIfriendC::AIStatef;

// Enough frames to be sure a wait of `seconds` has run out, and not more.
int FramesFor(float seconds) { return static_cast<int>(std::ceil(seconds * 60.0f)) + 1; }

// --- Start ------------------------------------------------------------------

TEST_F(AIfriendTest, StartJoinsTheMasterAsAnAllyReadyToWalkBack) {
  // The master stands away from the origin, so the position check below cannot pass on a default
  // of zero.
  Build({.playerAt = {7.0f, 0.0f, -3.0f}});

  EXPECT_EQ(companion->tag(), "Ally");
  EXPECT_EQ(companion->transform().position(), glm::vec3(7.0f, 0.0f, -3.0f));
  EXPECT_EQ(ai->Mate.get(), &player->transform());
  // One attack for each attack clip: the default build has three, and the next test gives a single
  // clip and expects 1.
  EXPECT_EQ(ai->continueAttack, 3);
  EXPECT_EQ(ai->attackPoint.get(), &companion->transform());
  EXPECT_EQ(stat->mainModel.get(), companion);
  EXPECT_EQ(clips->GetClip("hurt")->layer, AIfriendC::kHurtLayer);
  ASSERT_FALSE(clips->history().empty());
  EXPECT_EQ(clips->history().front().clip, "run");
  // It stands at its master already, so its first frame ends the walk back.
  EXPECT_EQ(ai->followState, AIState::Idle);
  EXPECT_TRUE(clips->IsPlaying("idle"));
}

TEST_F(AIfriendTest, StartTakesTheFirstEnemyAndTheBurstLengthFromTheClips) {
  // The enemy exists before Build, so the start-up can already find it, and 150 units is not too
  // far to be chosen.
  GameObject* boar = AddEnemy({0.0f, 0.0f, 150.0f});
  Build({.clips = {"bite"}});
  EXPECT_EQ(ai->continueAttack, 1);
  EXPECT_EQ(ai->followTarget.get(), &boar->transform());
}

struct PetCase {
  // Also the suffix of the test's name, where gtest allows no spaces.
  const char* what;
  bool gamePlay;  // a GamePlay publishes the pet's master
  bool followsPetMaster;
  bool logs;
};

class AIfriendPetTest : public AIfriendTest, public ::testing::WithParamInterface<PetCase> {};

TEST_P(AIfriendPetTest, APetFollowsThePetMaster) {
  const PetCase& c = GetParam();
  GameObject* petMaster = GameObject::Create("PetMaster");
  // Away from the player, so that the position tells which of the two masters was taken.
  petMaster->transform().SetPosition({30.0f, 0.0f, 4.0f});
  if (c.gamePlay) {
    GameObject* holder = GameObject::Create("GamePlayHolder");
    holder->SetActive(false);  // its fields, not its own start-up
    GamePlay* gp = holder->AddComponent<GamePlay>();
    gp->PetMaster = &petMaster->transform();
    // Set before Build, because the pet looks for its master while it starts.
    GamePlay::ins = gp;
  }
  ScopedLogCapture log;
  Build({.isPet = true});

  // With no GamePlay the pet falls back to the player, and that is the case that must leave a
  // message in the log.
  GameObject* expected = c.followsPetMaster ? petMaster : player;
  EXPECT_EQ(ai->master.gameObject(), expected);
  EXPECT_EQ(companion->transform().position(), expected->transform().position());
  EXPECT_EQ(log.Contains("found no GamePlay"), c.logs);
}

INSTANTIATE_TEST_SUITE_P(Pets, AIfriendPetTest,
                         ::testing::Values(PetCase{"WithGamePlay", true, true, false},
                                           PetCase{"WithoutGamePlay", false, false, true}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(AIfriendTest, WithoutAMasterItSaysSoOnceAndDoesNothing) {
  ScopedLogCapture log;
  // An enemy three units away makes the check strict: even a target within reach must not start a
  // fight when there is no master.
  AddEnemy({0.0f, 0.0f, 3.0f});
  Build({.master = false});
  const glm::vec3 start = companion->transform().position();
  // Three seconds of frames, so a message repeated each frame would give a count far above one.
  engine.RunFrames(180);

  EXPECT_EQ(log.Count(AIfriendC::kNoMaster), 1u);
  EXPECT_TRUE(hits.empty());
  EXPECT_EQ(companion->transform().position(), start);
  // The walk back that began at the start never ends, since there is nobody to reach.
  EXPECT_EQ(ai->followState, AIState::FollowMaster);
}

// --- Following ----------------------------------------------------------------

TEST_F(AIfriendTest, WithNoEnemyItWalksUpToThePlayerAndNeverAttacksIt) {
  Build({});
  player->transform().SetPosition({60.0f, 0.0f, 0.0f});
  // At the 4 units a second of the walk home, the 55 units to its resting place take about 14 s.
  // The rest of the 25 s would show an attack on the player.
  engine.RunFrames(60 * 25);

  // With no enemy about, the player itself is the target. The companion comes to rest in front of
  // it as it would before an enemy, but makes no attack.
  EXPECT_EQ(ai->followTarget.get(), &player->transform());
  // It stops once it is within 5 units. One frame's walk is 4 / 60 = 0.07, so it cannot end much
  // closer than that line.
  EXPECT_GT(HorizontalTo(*player), 4.8f);
  EXPECT_LE(HorizontalTo(*player), 5.0f);
  EXPECT_EQ(ai->followState, AIState::Pausing);
  EXPECT_TRUE(hits.empty());
  EXPECT_TRUE(AttackClipsPlayed().empty());
  EXPECT_EQ(clips->history().back().clip, "idle");
}

TEST_F(AIfriendTest, AnEnemyGoneAfterACutShortBurstLeavesThePlayerUnhit) {
  GameObject* boar = AddEnemy({0.0f, 0.0f, 10.0f});
  Build({});
  // Stops at the first attack clip, which is the start of the wind-up, before an attack object has
  // been made.
  RunUntil([&] { return !AttackClipsPlayed().empty(); }, 30);
  ASSERT_EQ(AttackClipsPlayed().size(), 1u);
  // A hit ends the burst and lets the frame steps back in through its rest;
  // with the enemy gone they take the player animal as the target, and that
  // is what the burst finds when it looks for its next one.
  companion->SendMessage("Flinch", glm::vec3(0.0f, 0.0f, -1.0f));
  // Gone before the wind-up has run out, so no enemy is left when the burst looks for its next
  // target.
  Destroy(boar);
  engine.RunFrames(60 * 4);

  EXPECT_EQ(ai->followTarget.get(), &player->transform());
  EXPECT_TRUE(hits.empty());
  EXPECT_EQ(AttackClipsPlayed().size(), 1u);
}

struct LeashCase {
  const char* what;
  float horizontal;   // from the master
  float masterAbove;  // the master's height over the companion
  AIState after;
};

class AIfriendPausingLeashTest : public AIfriendTest, public ::testing::WithParamInterface<LeashCase> {};

TEST_P(AIfriendPausingLeashTest, APausingCompanionTurnsBackBeyondTwelveUnitsAcross) {
  const LeashCase& c = GetParam();
  Build({});
  // The master moves only in height and the companion only across, so each case sets the two
  // distances apart from each other.
  player->transform().SetPosition({0.0f, c.masterAbove, 0.0f});
  // Put straight into the state under test, so that a single frame shows what this state decides.
  Place({c.horizontal, 0.0f, 0.0f}, AIState::Pausing);
  // An enemy ten units away gives it a reason to stay, so a turn back can come only from the
  // distance to the master.
  AddEnemy({c.horizontal, 0.0f, 10.0f});
  engine.RunFrames(1);
  EXPECT_EQ(ai->followState, c.after);
  // The stored distance leaves height out as well, as the match in the two cases with a height
  // shows.
  EXPECT_FLOAT_EQ(ai->masterDistance, c.horizontal);
}

INSTANTIATE_TEST_SUITE_P(
    Distances, AIfriendPausingLeashTest,
    ::testing::Values(LeashCase{"Beyond", 12.1f, 0.0f, AIState::FollowMaster},
                      LeashCase{"Within", 11.9f, 0.0f, AIState::Pausing},
                      // Height does not count: 15.6 units away in full, 11.9 across.
                      LeashCase{"WithinButHigh", 11.9f, 10.0f, AIState::Pausing},
                      LeashCase{"BeyondButLow", 12.1f, -10.0f, AIState::FollowMaster}),
    [](const auto& info) { return std::string(info.param.what); });

class AIfriendFightLeashTest : public AIfriendTest, public ::testing::WithParamInterface<LeashCase> {};

TEST_P(AIfriendFightLeashTest, BeyondDetectRangePlusFiveItFollowsWhateverEnemiesAreNear) {
  const LeashCase& c = GetParam();
  Build({});
  player->transform().SetPosition({0.0f, c.masterAbove, 0.0f});
  // A companion in the chase has a far longer leash than a pausing one: it turns back somewhere
  // between 104.9 and 105.1 units and not at 12.
  Place({c.horizontal, 0.0f, 0.0f}, AIState::Moving);
  AddEnemy({c.horizontal, 0.0f, 3.0f});
  engine.RunFrames(1);
  // Inside the leash the enemy three units away is already close enough to end the chase, so one
  // frame takes it from Moving to Pausing.
  EXPECT_EQ(ai->followState, c.after);

  // Three more seconds tell a real return from a change of state that lasts one frame, as the
  // enemy is still there to draw it back.
  engine.RunFrames(60 * 3);
  if (c.after == AIState::FollowMaster) {
    EXPECT_TRUE(hits.empty());
    EXPECT_EQ(ai->followState, AIState::FollowMaster);
    // Three seconds at 4 units a second, straight home.
    EXPECT_NEAR(HorizontalTo(*player), c.horizontal - 12.0f, 0.2f);
  } else {
    EXPECT_FALSE(hits.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Distances, AIfriendFightLeashTest,
                         ::testing::Values(LeashCase{"Beyond", 105.1f, 0.0f, AIState::FollowMaster},
                                           LeashCase{"Within", 104.9f, 0.0f, AIState::Pausing},
                                           LeashCase{"WithinButHigh", 104.9f, 60.0f, AIState::Pausing}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(AIfriendTest, AnIdleCompanionIgnoresATargetFarAboveIt) {
  Build({});
  // Both heights are tried at the same ten units across, 4.5 and then 3.5, so height alone
  // decides. The limit lies between the two.
  GameObject* boar = AddEnemy({0.0f, 4.5f, 10.0f});
  engine.RunFrames(30);
  EXPECT_EQ(ai->followState, AIState::Idle);
  EXPECT_TRUE(hits.empty());

  boar->transform().SetPosition({0.0f, 3.5f, 10.0f});
  // One frame is enough, so height is looked at again as it goes and not just when the target is
  // chosen.
  engine.RunFrames(1);
  EXPECT_EQ(ai->followState, AIState::Moving);
}

// --- The closest enemy ----------------------------------------------------------

TEST_F(AIfriendTest, TheClosestEnemyOfTheSceneIsChasedWhateverItsDistance) {
  // In full, Near is 40 away, High is sqrt(45 * 45 + 10 * 10) = 46.1 and Far is 300. Measured
  // across, High would win with 10, so the order of the three targets below shows which distance
  // counts.
  GameObject* far = AddEnemy({0.0f, 0.0f, 300.0f}, "Far");
  GameObject* near = AddEnemy({0.0f, 0.0f, 40.0f}, "Near");
  // Closer across, farther in full: the search compares full distances.
  GameObject* high = AddEnemy({0.0f, 45.0f, 10.0f}, "High");
  // The closest of all, but inactive, so the search has to pass it by.
  AddEnemy({0.0f, 0.0f, 2.0f}, "Hidden")->SetActive(false);
  Build({});
  EXPECT_EQ(ai->followTarget.get(), &near->transform());

  Destroy(near);
  // Two frames leave room for the destruction to take effect before the next search.
  engine.RunFrames(2);
  EXPECT_EQ(ai->followTarget.get(), &high->transform());

  Destroy(high);
  engine.RunFrames(2);
  EXPECT_EQ(ai->followTarget.get(), &far->transform());
}

TEST_F(AIfriendTest, WithNoEnemyTheSearchLeavesTheTargetAlone) {
  Build({});
  // Made by hand and not through AddEnemy, so the search does not find it. A target that still
  // exists must be kept when no enemy turns up, not replaced by the player.
  GameObject* deer = GameObject::Create("Deer");
  deer->transform().SetPosition({0.0f, 0.0f, 50.0f});
  ai->followTarget = &deer->transform();
  engine.RunFrames(5);
  EXPECT_EQ(ai->followTarget.get(), &deer->transform());
}

// --- Attack bursts --------------------------------------------------------------

TEST_F(AIfriendTest, AThreeClipBurstMakesThreeHitsEachAfterItsWindUp) {
  AddEnemy({0.0f, 0.0f, 10.0f});
  Build({.atk = 12});
  GameObject* glow = GameObject::Create("CastGlow");
  // Starts hidden, so the burst itself has to switch it on.
  glow->SetActive(false);
  ai->castEffect = glow;
  // One voice for each attack of the burst, so each name must turn up in the audio log exactly
  // once.
  ai->attackVoice = {AudioClip::Create("growl0", 0.3f), AudioClip::Create("growl1", 0.3f),
                     AudioClip::Create("growl2", 0.3f)};
  // Each carrier adds nothing of its own, so its damage is the attack value.
  ai->attackPrefab = std::make_shared<CodeTemplate>("Bite", [this](GameObject& root) {
    auto* carrier = root.AddComponent<BulletStatusC>();
    carrier->damage = 0;
    carrier->damageMax = 0;
    carrier->variance = 0;
    // This runs when the template is turned into an object, so the time noted is that of the
    // attack and not of the wind-up before it.
    hits.push_back({Time::time, &root});
  });

  bool glowDuringWindUp = false;
  RunUntil(
      [&] {
        // Overwritten on each check between the first clip and the first hit, so the value left is
        // the last one: the glow must still be on just before the attack object appears.
        if (!AttackClipsPlayed().empty() && hits.empty()) glowDuringWindUp = glow->activeSelf();
        return hits.size() >= 3;
      },
      60 * 5);
  const auto played = AttackClipsPlayed();
  ASSERT_EQ(hits.size(), 3u);
  ASSERT_EQ(played.size(), 3u);
  EXPECT_TRUE(glowDuringWindUp);
  // Waits end on whole frames and so up to one frame late. The extra half frame takes up rounding.
  const float frame = 1.5f * kFrame;
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(played[i].clip, kBurstClips[i]);
    EXPECT_NEAR(hits[i].time - played[i].time, 0.5f, frame);  // the wind-up
    if (i > 0) {
      // The pause runs from a hit to the next clip, so hits within a burst are 0.5 + 0.8 = 1.3 s
      // apart.
      EXPECT_NEAR(played[i].time - hits[i - 1].time, 0.8f, frame);
    }
    auto* carrier = hits[i].object->GetComponent<BulletStatusC>();
    ASSERT_NE(carrier, nullptr);
    // The attack carries the player's tag, while shooter still names the companion that made it.
    EXPECT_EQ(carrier->shooterTag, "Player");
    EXPECT_EQ(carrier->shooter.get(), companion);
    EXPECT_EQ(carrier->totalDamage, 12);
    EXPECT_EQ(AudioLog::Current().Count("growl" + std::to_string(i)), 1u);
  }

  // The burst ends 0.8 s after its last hit and hides the glow, then rests
  // attackDelay before the next.
  RunUntil([&] { return Time::time >= hits[2].time + 0.9f; }, 60);
  // Read about 0.9 s after the last hit: later than the end of the burst at 0.8 s, and well before
  // the next wind-up at 1.8 s switches the glow on again.
  EXPECT_FALSE(glow->activeSelf());
  RunUntil([&] { return AttackClipsPlayed().size() > 3; }, 60 * 3);
  ASSERT_EQ(AttackClipsPlayed().size(), 4u);
  // Two waits in a row: each may end a frame late.
  EXPECT_NEAR(AttackClipsPlayed()[3].time - hits[2].time, 0.8f + 1.0f, 2.5f * kFrame);
  // A new burst starts over with the first clip.
  EXPECT_EQ(AttackClipsPlayed()[3].clip, "bite");
}

TEST_F(AIfriendTest, ABurstTakesTheBaseAttackValuesOfTheMomentItStarts) {
  AddEnemy({0.0f, 0.0f, 10.0f});
  Build({.clips = {"bite"}, .atk = 5, .matk = 9});
  EXPECT_EQ(ai->atk, 5);
  EXPECT_EQ(ai->mag, 9);
  // Grown since start, and the totals no longer match the base values: the
  // burst reads the base attack and magic attack as they are now.
  stat->atk = 8;
  stat->matk = 11;
  // The bonuses are much larger than the base values, so a burst that read the totals by mistake
  // would give a number that stands out.
  stat->addAtk = 40;
  stat->addMatk = 50;
  ai->attackPrefab = std::make_shared<CodeTemplate>("Bite", [this](GameObject& root) {
    auto* carrier = root.AddComponent<BulletStatusC>();
    carrier->damage = 0;
    carrier->damageMax = 0;
    carrier->variance = 0;
    hits.push_back({Time::time, &root});
  });
  RunUntil([&] { return !hits.empty(); }, 60);
  // The start-up had already copied 5 and 9, so 8 and 11 show that the burst copies the values
  // again.
  EXPECT_EQ(ai->atk, 8);
  EXPECT_EQ(ai->mag, 11);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].object->GetComponent<BulletStatusC>()->totalDamage, 8);
}

struct CancelCase {
  const char* what;
  int hitDuringWindUpOf;  // 1-based hit of the first burst
  bool stability;
  size_t hitsByThen;  // attack objects made up to just after that wind-up
};

class AIfriendCancelTest : public AIfriendTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(AIfriendCancelTest, AHitDuringAWindUpEndsTheBurstBeforeItsAttackObject) {
  const CancelCase& c = GetParam();
  AddEnemy({0.0f, 0.0f, 10.0f});
  Build({});
  ai->stability = c.stability;
  const auto n = static_cast<size_t>(c.hitDuringWindUpOf);
  // Stops as the nth wind-up begins, when the n - 1 attacks before it have already been made.
  RunUntil([&] { return AttackClipsPlayed().size() >= n; }, 60 * 5);
  ASSERT_EQ(AttackClipsPlayed().size(), n);
  const float windUpStart = AttackClipsPlayed().back().time;
  // Ten frames are 0.17 s, well inside the wind-up of 0.5 s.
  engine.RunFrames(10);
  companion->SendMessage("Flinch", glm::vec3(0.0f, 0.0f, -1.0f));
  // The same message reaches a stable companion but does not cancel its burst, so there the attack
  // is still made.
  EXPECT_EQ(ai->cancelAttack, !c.stability);
  // At 0.6 s this attack has been either made or dropped, as its wind-up takes 0.5 s. The next
  // could come only at 0.5 + 0.8 + 0.5 = 1.8 s, so the count speaks for this one alone.
  RunUntil([&] { return Time::time >= windUpStart + 0.6f; }, 60);

  EXPECT_EQ(hits.size(), c.hitsByThen);
}

INSTANTIATE_TEST_SUITE_P(Hits, AIfriendCancelTest,
                         ::testing::Values(CancelCase{"First", 1, false, 0}, CancelCase{"Second", 2, false, 1},
                                           CancelCase{"Third", 3, false, 2},
                                           CancelCase{"SecondButStable", 2, true, 2}),
                         [](const auto& info) { return std::string(info.param.what); });

// A hit lets the frame steps back in while the cut-short burst rests; they
// must not start a second burst beside it.
TEST_F(AIfriendTest, AfterACutShortBurstItRestsAndThenBurstsOneAtATime) {
  AddEnemy({0.0f, 0.0f, 10.0f});
  Build({});
  RunUntil([&] { return !AttackClipsPlayed().empty(); }, 30);
  // The moment the cut-short attack was due. The rest is counted from here and not from the hit,
  // which lands ten frames into the wind-up.
  const float windUpEnd = AttackClipsPlayed().back().time + ai->attackCast;
  engine.RunFrames(10);
  companion->SendMessage("Flinch", glm::vec3(0.0f, 0.0f, -1.0f));
  engine.RunFrames(60 * 12);

  const auto played = AttackClipsPlayed();
  ASSERT_GE(played.size(), 4u);
  EXPECT_GE(played[1].time, windUpEnd + ai->attackDelay - kFrame) << "the rest after the cut-short burst";
  // The first clip again: the burst starts over and does not go on with the second clip.
  EXPECT_EQ(played[1].clip, "bite");
  ASSERT_GE(hits.size(), 4u);
  for (size_t i = 1; i < hits.size(); ++i) {
    SCOPED_TRACE(i);
    // Two bursts side by side would put hits closer together than one wind-up and one pause allow,
    // which is 0.5 + 0.8 = 1.3 s.
    EXPECT_GE(hits[i].time - hits[i - 1].time, ai->attackCast + ai->continueAttackDelay - kFrame);
  }
}

TEST_F(AIfriendTest, HiddenMidKnockBackOrMidBurstItComesBackReadyToFight) {
  GameObject* boar = AddEnemy({0.0f, 0.0f, 10.0f});
  Build({.clips = {"bite"}});
  ai->attackType = AIfriendC::AIatkType::MeleeDash;
  // Waits for the dash to begin, so that the hit below lands while a burst and a dash are both
  // under way.
  RunUntil([&] { return ai->meleefwd; }, 30);
  ASSERT_TRUE(ai->meleefwd);
  companion->SendMessage("Flinch", glm::vec3(0.0f, 0.0f, -1.0f));
  ASSERT_TRUE(ai->flinch);
  // Taken out of play, as the quest controller does it, and brought back.
  ai->freeze = true;
  companion->SetActive(false);
  engine.RunFrames(30);
  companion->SetActive(true);
  ai->freeze = false;
  // Read before another frame runs, so both flags must be clear by the time the companion is back
  // and not some frames later.
  EXPECT_FALSE(ai->flinch);
  EXPECT_FALSE(ai->meleefwd);

  // Facing the boar on +z: a left-over knock-back would take it back, a
  // left-over dash on and on; a fresh burst lunges once.
  const float z = companion->transform().position().z;
  const size_t before = hits.size();
  engine.RunFrames(60);
  EXPECT_GE(companion->transform().position().z, z - 1e-4f);
  // The length of one lunge plus two frames of overrun, so neither a second lunge nor a dash that
  // never ends would fit.
  EXPECT_LE(companion->transform().position().z - z,
            AIfriendC::kDashSpeed * (AIfriendC::kDashSeconds + 2.0f * kFrame));
  EXPECT_GT(hits.size(), before) << "it bursts again";
  EXPECT_EQ(ai->followTarget.get(), &boar->transform());
}

TEST_F(AIfriendTest, AMeleeDashBurstLungesForwardForAFifthOfASecond) {
  AddEnemy({0.0f, 0.0f, 20.0f});
  Build({.clips = {"bite"}});
  ai->attackType = AIfriendC::AIatkType::MeleeDash;
  RunUntil([&] { return !AttackClipsPlayed().empty(); }, 30);
  // The flag is up as soon as the clip has started, so the lunge belongs to the wind-up and does
  // not wait for the attack object.
  ASSERT_TRUE(ai->meleefwd);
  const float z = companion->transform().position().z;
  engine.RunFrames(FramesFor(AIfriendC::kDashSeconds));
  EXPECT_FALSE(ai->meleefwd);
  // Speed times time, with two frames of movement allowed either way, since both the start and the
  // end of the dash fall on whole frames.
  EXPECT_NEAR(companion->transform().position().z - z, AIfriendC::kDashSpeed * AIfriendC::kDashSeconds,
              2.0f * AIfriendC::kDashSpeed * kFrame);
}

TEST_F(AIfriendTest, AMissingAttackTemplateIsLoggedAndTheBurstGoesOn) {
  AddEnemy({0.0f, 0.0f, 10.0f});
  Build({.clips = {"bite", "claw"}});
  // Cleared after Build, so it is the burst that meets the missing template when it comes to make
  // its attack.
  ai->attackPrefab = nullptr;
  ScopedLogCapture log;
  RunUntil([&] { return AttackClipsPlayed().size() >= 2; }, 60 * 3);
  // The second clip marks only the start of a wind-up, so that wind-up has to run out before the
  // second message can be logged.
  engine.RunFrames(FramesFor(ai->attackCast));
  EXPECT_EQ(log.Count("has no attackPrefab"), 2u);
  EXPECT_TRUE(hits.empty());
}

// --- Hits and freezes -------------------------------------------------------------

TEST_F(AIfriendTest, AHitPushesItBackForAFifthOfASecondThenItChasesAgain) {
  Build({});
  // Three units is inside the distance at which it rests, so it pauses without walking up, and the
  // movement measured below comes from the knock-back alone.
  player->transform().SetPosition({0.0f, 0.0f, 3.0f});
  engine.RunFrames(5);
  ASSERT_EQ(ai->followState, AIState::Pausing);  // resting by the player, facing +z
  const glm::vec3 before = companion->transform().position();
  companion->SendMessage("Flinch", glm::vec3(0.0f, 0.0f, -1.0f));
  EXPECT_TRUE(ai->flinch);
  // Both changes are there before another frame runs: the hit marks the flinch at once and takes
  // the resting companion back into the chase.
  EXPECT_EQ(ai->followState, AIState::Moving);
  // RunUntil returns the number of frames it ran, which gives the length of the knock-back.
  const int frames = RunUntil([&] { return !ai->flinch; }, 60);
  EXPECT_NEAR(frames * kFrame, AIfriendC::kFlinchSeconds, 1.5f * kFrame);
  const glm::vec3 moved = companion->transform().position() - before;
  // It faces +z, so a push backwards must come out negative on z.
  EXPECT_NEAR(moved.z, -AIfriendC::kKnockBackSpeed * AIfriendC::kFlinchSeconds, 2.0f * kFrame * 0.5f);
  EXPECT_NEAR(moved.x, 0.0f, 1e-4f);
}

struct HurtVoiceCase {
  const char* what;
  bool voice;
  int health;
  bool heard;
};

class AIfriendHurtVoiceTest : public AIfriendTest, public ::testing::WithParamInterface<HurtVoiceCase> {};

TEST_P(AIfriendHurtVoiceTest, AHitIsVoicedWithTheHurtClipWhileAlive) {
  const HurtVoiceCase& c = GetParam();
  Build({});
  voice->clip = AudioClip::Create("pant", 1.0f);  // whatever the source held before
  if (c.voice) ai->hurtVoice = AudioClip::Create("yelp", 0.4f);
  stat->health = c.health;
  companion->SendMessage("Flinch", glm::vec3(0.0f, 0.0f, -1.0f));
  EXPECT_EQ(AudioLog::Current().Count("yelp"), c.heard ? 1u : 0u);
  // With no hurt clip the hit must be silent and not play what the source happened to hold.
  EXPECT_EQ(AudioLog::Current().Count("pant"), 0u);
  EXPECT_TRUE(ai->flinch) << "the hit lands voiced or not";
}

INSTANTIATE_TEST_SUITE_P(Voices, AIfriendHurtVoiceTest,
                         ::testing::Values(HurtVoiceCase{"Alive", true, 10, true},
                                           HurtVoiceCase{"NoHealthLeft", true, 0, false},
                                           HurtVoiceCase{"NoClip", false, 10, false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(AIfriendTest, AStableCompanionShrugsOffHits) {
  Build({});
  ai->stability = true;
  const AIState state = ai->followState;
  companion->SendMessage("Flinch", glm::vec3(0.0f, 0.0f, -1.0f));
  EXPECT_FALSE(ai->flinch);
  EXPECT_FALSE(ai->cancelAttack);
  // Without stability the same message puts a companion into Moving, as the knock-back test shows.
  EXPECT_EQ(ai->followState, state);
}

struct GateCase {
  const char* what;
  bool aiOn;
  bool flinches;
};

class AIfriendEnemyHitTest : public AIfriendTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(AIfriendEnemyHitTest, AnEnemyHitFlinchesItOnlyWhileItsAiIsOn) {
  const GateCase& c = GetParam();
  Build({});
  // Only the AI component is switched. The object and its status stay as they are, so the shot
  // still costs health in both cases.
  ai->SetEnabled(c.aiOn);
  GameObject* shot = GameObject::Create("Tusk");
  auto* carrier = shot->AddComponent<BulletStatusC>();
  carrier->shooterTag = "Enemy";
  carrier->flinch = true;
  carrier->totalDamage = 1;
  // Called directly, so the test does not depend on a physics step to bring the shot and the
  // companion together.
  carrier->OnTriggerEnter(*controller);
  EXPECT_EQ(stat->health, stat->maxHealth - 1);  // the hit itself lands either way
  EXPECT_EQ(ai->flinch, c.flinches);
  EXPECT_EQ(ai->cancelAttack, c.flinches);
}

INSTANTIATE_TEST_SUITE_P(Switch, AIfriendEnemyHitTest,
                         ::testing::Values(GateCase{"On", true, true}, GateCase{"Off", false, false}),
                         [](const auto& info) { return std::string(info.param.what); });

struct FreezeCase {
  const char* what;
  bool own;      // the quest controller's freeze
  bool status;   // the status component's freeze
  bool all;      // GlobalConditionC::freezeAll
  bool walks;
};

class AIfriendFreezeTest : public AIfriendTest, public ::testing::WithParamInterface<FreezeCase> {};

TEST_P(AIfriendFreezeTest, AFrozenCompanionStaysWhereItIs) {
  const FreezeCase& c = GetParam();
  Build({});
  player->transform().SetPosition({0.0f, 0.0f, 40.0f});
  ai->freeze = c.own;
  stat->freeze = c.status;
  // Static, so it is not tied to this companion the way the two fields above are. Each of the
  // three is tried alone, and any one of them must be enough to hold it.
  GlobalConditionC::freezeAll = c.all;
  // Noted after the player has moved but before a frame runs, so a frozen companion must not even
  // change state in answer to the distance.
  const AIState state = ai->followState;
  engine.RunFrames(60);
  // In one second it walks about 4 units, from 40 to 36, while a frozen one stays at 40, so 39
  // tells the two apart.
  EXPECT_EQ(HorizontalTo(*player) < 39.0f, c.walks);
  if (!c.walks) {
    EXPECT_EQ(ai->followState, state);
  }
}

INSTANTIATE_TEST_SUITE_P(Freezes, AIfriendFreezeTest,
                         ::testing::Values(FreezeCase{"None", false, false, false, true},
                                           FreezeCase{"QuestController", true, false, false, false},
                                           FreezeCase{"Status", false, true, false, false},
                                           FreezeCase{"Everything", false, false, true, false}),
                         [](const auto& info) { return std::string(info.param.what); });

// --- The animator -------------------------------------------------------------------

TEST_F(AIfriendTest, WithAnAnimatorRunAndHurtFollowTheCompanion) {
  Build({.mecanim = true});
  EXPECT_TRUE(stat->useMecanim);
  EXPECT_EQ(ai->animator.get(), animator);
  // At its master already: the walk ends on the first frame.
  EXPECT_FALSE(animator->GetBool("run"));
  player->transform().SetPosition({0.0f, 0.0f, 40.0f});
  // The player is far off now, so the companion sets out again, and the run flag has to follow
  // within these two frames.
  engine.RunFrames(2);
  EXPECT_TRUE(animator->GetBool("run"));

  companion->SendMessage("Flinch", glm::vec3(0.0f, 0.0f, -1.0f));
  // A single frame, while the knock-back lasts about a fifth of a second, so the flag is read with
  // the flinch still under way.
  engine.RunFrames(1);
  EXPECT_TRUE(animator->GetBool("hurt"));
  // FramesFor rounds up and adds a frame, so the flinch has surely ended and the flag has had time
  // to drop.
  engine.RunFrames(FramesFor(AIfriendC::kFlinchSeconds));
  EXPECT_FALSE(animator->GetBool("hurt"));
}

}  // namespace
}  // namespace wildkin::ai_friend_test
