// The pet summon: a new pet appears above the summon effect facing as the
// summoner does, serves the summoner, and replaces (kills) the one before.

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <memory>
#include <string>

#include "combat/game_status_c.h"
#include "game/global_condition_c.h"
#include "platform/engine/engine_all.h"
#include "platform/engine/log.h"
#include "platform/kit/bullet_status_c.h"
#include "platform/kit/character_motor.h"
#include "platform/kit/status_c.h"
#include "platform/physics/character_controller.h"
#include "player/ai_friend_c.h"
#include "player/attack_trigger_c.h"
#include "player/spawn_pet_c.h"
#include "story/quest_manager.h"
#include "tests/support/game_test.h"

namespace wildkin {
namespace {

const glm::vec3 kEffectAt(6.0f, 0.0f, 8.0f);

class SpawnPetTest : public test::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine.BeginBuild();  // the attack controller wakes with its point set
    wolf = GameObject::Create("Wolf");
    wolf->transform().SetPositionAndRotation(glm::vec3(2.0f, 0.0f, 3.0f), Euler(0.0f, 60.0f, 0.0f));
    wolf->AddComponent<StatusC>();
    wolf->AddComponent<CharacterController>();
    wolf->AddComponent<CharacterMotor>()->readInput = false;
    attack = wolf->AddComponent<AttackTriggerC>();
    attack->attackPoint = &GameObject::Create("AttackPoint", &wolf->transform())->transform();
    engine.EndBuild();
    engine.RunFrames(1);
  }

  // A pet as content makes one: statistics, a character collider and the
  // companion AI, unless asked for a bare one.
  std::shared_ptr<const Template> PetTemplate(const std::string& name, bool companion = true, bool status = true) {
    return std::make_shared<CodeTemplate>(name, [companion, status](GameObject& root) {
      if (status) root.AddComponent<GameStatusC>();
      root.AddComponent<CharacterController>();
      if (companion) root.AddComponent<AIfriendC>();
    });
  }

  // The summon effect the attack controller creates: a damage carrier shot
  // by `shooter`, carrying the summon.
  GameObject* Summon(std::shared_ptr<const Template> pet, GameObject* shooter) {
    auto* effect = GameObject::Create("SummonEffect");
    effect->transform().SetPosition(kEffectAt);
    auto* carrier = effect->AddComponent<BulletStatusC>();
    carrier->shooter = shooter;
    effect->AddComponent<SpawnPetC>()->petPrefab = std::move(pet);
    return effect;
  }

  GameObject* wolf = nullptr;
  AttackTriggerC* attack = nullptr;
};

TEST_F(SpawnPetTest, ThePetAppearsAboveTheEffectFacingAsTheSummoner) {
  ScopedLogCapture log;  // a bare pet has no AI to hold it in place
  Ref<GameObject> effect = Summon(PetTemplate("Fox", /*companion=*/false), wolf);
  engine.RunFrames(1);
  ASSERT_TRUE(attack->pet);
  EXPECT_EQ(attack->pet->name(), "Fox");
  EXPECT_EQ(attack->pet->transform().position(), kEffectAt + glm::vec3(0.0f, 0.3f, 0.0f));
  EXPECT_LT(Angle(attack->pet->transform().rotation(), wolf->transform().rotation()), 0.1f);
  EXPECT_FALSE(effect) << "the effect removes itself";
  EXPECT_TRUE(log.Contains("SpawnPetC: pet 'Fox' has no companion AI"));
}

TEST_F(SpawnPetTest, ThePetServesTheSummoner) {
  Summon(PetTemplate("Fox"), wolf);
  engine.RunFrames(2);
  ASSERT_TRUE(attack->pet);
  auto* ai = attack->pet->GetComponent<AIfriendC>();
  ASSERT_NE(ai, nullptr);
  EXPECT_EQ(ai->master.get(), &wolf->transform());
  EXPECT_TRUE(ai->isActiveAndEnabled());
  EXPECT_TRUE(attack->pet->CompareTag("Ally"));
}

TEST_F(SpawnPetTest, ASecondPetKillsTheFirst) {
  Summon(PetTemplate("Fox"), wolf);
  engine.RunFrames(2);
  Ref<GameObject> first = attack->pet;
  ASSERT_TRUE(first);
  ASSERT_TRUE(first->CompareTag("Ally"));

  Summon(PetTemplate("Lynx"), wolf);
  engine.RunFrames(2);
  ASSERT_TRUE(attack->pet);
  EXPECT_EQ(attack->pet->name(), "Lynx");
  EXPECT_NE(attack->pet.get(), first.get());

  // Out of the fight by the death rules: its AI and character collider off.
  ASSERT_TRUE(first) << "a legacy-clip body stays where it fell";
  EXPECT_FALSE(first->GetComponent<AIfriendC>()->enabled());
  EXPECT_FALSE(first->GetComponent<CharacterController>()->enabled());
  EXPECT_TRUE(attack->pet->GetComponent<AIfriendC>()->enabled());
  EXPECT_TRUE(attack->pet->GetComponent<CharacterController>()->enabled());
}

TEST_F(SpawnPetTest, AnOldPetThatCannotDieIsRemoved) {
  ScopedLogCapture log;
  Summon(PetTemplate("Fox", /*companion=*/true, /*status=*/false), wolf);
  engine.RunFrames(2);
  Ref<GameObject> first = attack->pet;
  ASSERT_TRUE(first);
  Summon(PetTemplate("Lynx"), wolf);
  engine.RunFrames(1);
  EXPECT_FALSE(first);
  EXPECT_EQ(attack->pet->name(), "Lynx");
  EXPECT_TRUE(log.Contains("SpawnPetC: old pet 'Fox' has no status component"));
}

TEST_F(SpawnPetTest, ASummonerWithoutAnAttackControllerStillGetsItsPet) {
  ScopedLogCapture log;
  auto* bear = GameObject::Create("Bear");
  Summon(PetTemplate("Fox"), bear);
  engine.RunFrames(2);
  GameObject* fox = GameObject::Find("Fox");
  ASSERT_NE(fox, nullptr);
  EXPECT_EQ(fox->GetComponent<AIfriendC>()->master.get(), &bear->transform());
  EXPECT_TRUE(log.Contains("SpawnPetC: summoner 'Bear' has no attack controller"));
}

// A summon that cannot make a pet logs one line naming itself, makes none,
// and still goes away.
struct FaultCase {
  const char* label;
  bool carrier;
  bool shooter;
  bool prefab;
  const char* line;
};

class SpawnPetFault : public SpawnPetTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(SpawnPetFault, LogsAndMakesNoPet) {
  const FaultCase c = GetParam();
  ScopedLogCapture log;
  int built = 0;
  auto pet = std::make_shared<CodeTemplate>("Fox", [&built](GameObject&) { ++built; });
  auto* effect = GameObject::Create("SummonEffect");
  if (c.carrier) effect->AddComponent<BulletStatusC>()->shooter = c.shooter ? wolf : nullptr;
  auto* summon = effect->AddComponent<SpawnPetC>();
  if (c.prefab) summon->petPrefab = pet;
  Ref<GameObject> handle = effect;
  engine.RunFrames(1);
  EXPECT_EQ(built, 0);
  EXPECT_FALSE(attack->pet);
  EXPECT_FALSE(handle);
  EXPECT_EQ(log.Count(c.line), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SpawnPetFault,
    ::testing::Values(FaultCase{"NoCarrier", false, false, true, "SpawnPetC: 'SummonEffect' has no summoning animal"},
                      FaultCase{"NoShooter", true, false, true, "SpawnPetC: 'SummonEffect' has no summoning animal"},
                      FaultCase{"NoPrefab", true, true, false, "SpawnPetC: 'SummonEffect' has no petPrefab"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace wildkin
