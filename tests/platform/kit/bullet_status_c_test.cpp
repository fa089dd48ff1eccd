/*
 * Tests a damage carrier from the roll of its damage to the effects of a contact. Setting draws
 * totalDamage from the attack, the damage range and the variance, and stores who fired. A contact
 * then weighs the shooter's and target's tags, works on the target's StatusC, and may bring
 * pop-ups, an effect, a flinch and a drain. Most contact tests call the trigger handler directly
 * through Touch; the others let Glide carry the object into a collider, so that the physics step
 * reports the contact.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine_all.h"
#include "platform/kit/bullet_status_c.h"
#include "platform/kit/damage_popup.h"
#include "platform/kit/flinchable.h"
#include "platform/kit/status_c.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/sphere_collider.h"

namespace wildkin {
namespace {

// Moves its object each fixed step, before the physics step sees it.
struct Glide : Component {
  glm::vec3 velocity{0.0f};
  void FixedUpdate() override { transform().SetPosition(transform().position() + velocity * Time::deltaTime); }
};

// Hears both ways a hit makes a character flinch.
struct FlinchRecorder : Component, Flinchable {
  std::vector<glm::vec3> direct, messages;
  void Flinch(const glm::vec3& dir) override { direct.push_back(dir); }
  void OnFlinchMessage(glm::vec3 dir) { messages.push_back(dir); }
  // Registers the message name Flinch for a differently named method, so the sent message and the
  // virtual call land in separate lists.
  static void Methods(MethodTable& m) { m.Add("Flinch", &FlinchRecorder::OnFlinchMessage); }
};

struct EffectMarker : Component {};

// ---- the roll ----

struct RollCase {
  const char* what;
  BulletStatusC::AtkType type;
  // damageMax is exclusive: 10 and 20 draw 10..19, while equal ends give that one value.
  int str, mag, damage, damageMax, variance;
  int min, max;
};

TEST(DamageCarrierRoll, ManyRollsReachExactlyTheEndsOfTheRange) {
  using T = BulletStatusC::AtkType;
  // In the first three rows the attack of the other kind is 1000, so using the wrong one would
  // overshoot the expected range at once. With full variance the top is 199*24/100 = 47.76 -> 47.
  const RollCase cases[] = {
      // 100% x (5 + 10..19)
      {"no variance", T::Physical, 5, 1000, 10, 20, 0, 15, 24},
      // 90..109% x 15..24: 90*15/100 = 13.5 -> 13, 109*24/100 = 26.16 -> 26
      {"variance 10", T::Physical, 5, 1000, 10, 20, 10, 13, 26},
      {"magic takes the magic attack", T::Magic, 1000, 5, 10, 20, 10, 13, 26},
      {"no damage range", T::Physical, 5, 0, 10, 10, 0, 15, 15},
      // 0..199% x 15..24
      {"full variance", T::Physical, 5, 0, 10, 20, 100, 0, 47},
  };
  Engine engine;
  auto* carrier = GameObject::Create("Bite")->AddComponent<BulletStatusC>();
  GameObject* wolf = GameObject::Create("Wolf");
  for (const RollCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A fixed seed for each case makes a failure repeatable.
    Random::InitState(2024);
    carrier->AttackType = c.type;
    carrier->damage = c.damage;
    carrier->damageMax = c.damageMax;
    carrier->variance = c.variance;
    int lo = INT_MAX, hi = INT_MIN;
    // The rarest end is the 47 of full variance: it needs a 24 together with 196..199%, which is 4
    // of 2000 combinations, or about 40 times in 20000 rolls.
    for (int i = 0; i < 20000; ++i) {
      carrier->Setting(c.str, c.mag, "Player", wolf);
      lo = std::min(lo, carrier->totalDamage);
      hi = std::max(hi, carrier->totalDamage);
    }
    EXPECT_EQ(lo, c.min);
    EXPECT_EQ(hi, c.max);
  }
  EXPECT_EQ(carrier->shooterTag, "Player");
  EXPECT_EQ(carrier->shooter.get(), wolf);
}

// ---- contact ----

// A carrier ball and its target capsule, with a pop-up template and a
// shooter that has its own status.
struct CarrierTest : testing::Test {
  CarrierTest() {
    popupTemplate = std::make_shared<CodeTemplate>("Popup", [](GameObject& root) { root.AddComponent<DamagePopup>(); });
    shooter = GameObject::Create("Shooter");
    shooter->transform().SetPosition(glm::vec3(0, 0, -10));
    shooterStatus = shooter->AddComponent<StatusC>();
    // Half of the 100 a new status starts with, leaving room for healing to show.
    shooterStatus->health = 50;
  }
  // The gate is static, so one left set would affect later tests.
  ~CarrierTest() override { BulletStatusC::allyFlinchGate = nullptr; }

  GameObject* Target(const std::string& name, const std::string& tag, const glm::vec3& at) {
    GameObject* go = GameObject::Create(name);
    go->SetTag(tag);
    go->transform().SetPosition(at);
    go->AddComponent<CapsuleCollider>();
    // Without defence the health lost equals the damage carried: a hit of 12 takes 100 to 88.
    go->AddComponent<StatusC>()->def = 0;
    return go;
  }

  BulletStatusC* Carrier(const std::string& shooterTag, const glm::vec3& at, int damage) {
    GameObject* go = GameObject::Create("Carrier");
    go->transform().SetPosition(at);
    auto* sphere = go->AddComponent<SphereCollider>();
    sphere->radius = 0.25f;
    sphere->isTrigger = true;
    auto* c = go->AddComponent<BulletStatusC>();
    c->popup = popupTemplate;
    c->damage = damage;
    c->damageMax = damage;
    c->variance = 0;
    // Setting must follow the damage fields, since it rolls totalDamage from them. With zero
    // attack, no variance and equal ends the roll is exactly `damage`.
    c->Setting(0, 0, shooterTag, shooter);
    return c;
  }

  // Hits `target` as a trigger contact would.
  static void Touch(BulletStatusC* carrier, GameObject* target) {
    // Calls the handler directly, so no physics step is needed and the distance between the two
    // does not matter.
    carrier->OnTriggerEnter(*target->GetComponent<Collider>());
  }

  static std::vector<DamagePopup*> Popups() { return FindObjectsOfType<DamagePopup>(); }

  Engine engine;
  std::shared_ptr<CodeTemplate> popupTemplate;
  GameObject* shooter;
  StatusC* shooterStatus;
};

TEST_F(CarrierTest, SidesDecideWhoIsHitWhenACarrierFliesIntoACharacter) {
  struct Case {
    const char* shooterTag;
    const char* targetTag;
    bool hits;
  };
  // Player carriers hit Enemy, and Enemy carriers hit Player and Ally. A carrier tagged Ally does
  // not hit even an Enemy, and an untagged character is passed by both sides.
  const Case cases[] = {
      {"Player", "Enemy", true},   {"Player", "Player", false}, {"Player", "Ally", false},
      {"Player", "Untagged", false}, {"Enemy", "Player", true},   {"Enemy", "Ally", true},
      {"Enemy", "Enemy", false},   {"Enemy", "Untagged", false}, {"Ally", "Enemy", false},
  };
  float x = 0.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.shooterTag) + " -> " + c.targetTag);
    x += 100.0f;  // each pair far from the others
    GameObject* target = Target("Target", c.targetTag, glm::vec3(x + 3.0f, 0, 0));
    BulletStatusC* carrier = Carrier(c.shooterTag, glm::vec3(x, 0, 0), 12);
    carrier->gameObject().AddComponent<Glide>()->velocity = glm::vec3(10, 0, 0);
    // The Ref turns false once the object is destroyed, whereas the raw carrier pointer would
    // dangle after a hit.
    Ref<GameObject> carrierRef(&carrier->gameObject());
    auto* status = target->GetComponent<StatusC>();

    engine.RunFrames(30);  // half a second: 5 units, through the capsule

    EXPECT_EQ(status->health, c.hits ? 88 : 100);
    EXPECT_EQ(static_cast<bool>(carrierRef), !c.hits) << "a hit removes the carrier, a miss flies on";
    // Removes a carrier that missed, so it cannot fly on towards the next pair.
    if (carrierRef) Destroy(carrierRef.get());
  }
}

TEST_F(CarrierTest, HitShowsTheResultAndTheEffectAtTheCarrier) {
  GameObject* enemy = Target("Boar", "Enemy", glm::vec3(1, 0, 0));
  BulletStatusC* carrier = Carrier("Player", glm::vec3(0.5f, 1, 0), 30);
  carrier->hitEffect = std::make_shared<CodeTemplate>("Spark", [](GameObject& root) {
    root.AddComponent<EffectMarker>();
  });
  // 30 carried less 10 defence gives the 20 in the pop-up text.
  enemy->GetComponent<StatusC>()->def = 10;

  Touch(carrier, enemy);

  auto popups = Popups();
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0]->text, "20");
  EXPECT_EQ(popups[0]->color, BulletStatusC::kEnemyHitColor);
  EXPECT_EQ(popups[0]->transform().position(), glm::vec3(0.5f, 1, 0));
  auto effects = FindObjectsOfType<EffectMarker>();
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(effects[0]->transform().position(), glm::vec3(0.5f, 1, 0));
}

TEST_F(CarrierTest, MagicCarrierUsesTheMagicDamageAndItsElement) {
  GameObject* enemy = Target("Boar", "Enemy", glm::vec3(1, 0, 0));
  auto* status = enemy->GetComponent<StatusC>();
  // Physical defence is set far above the blow, so using it in place of mdef could not give the
  // expected 80.
  status->def = 100;
  status->mdef = 4;
  status->elementEffective[1].effective = 200;
  BulletStatusC* carrier = Carrier("Player", glm::vec3(0), 0);
  carrier->AttackType = BulletStatusC::AtkType::Magic;
  carrier->element = 1;
  // Set after Carrier returns, because Setting has already written its own roll, 0 here, into
  // totalDamage.
  carrier->totalDamage = 14;

  Touch(carrier, enemy);

  EXPECT_EQ(status->health, 80);  // (14 - 4) x 200%
}

TEST_F(CarrierTest, PlayerSideShowsItsHitsInTheirOwnColourAndNoPopupWithoutATemplate) {
  GameObject* player = Target("Player", "Player", glm::vec3(1, 0, 0));
  BulletStatusC* carrier = Carrier("Enemy", glm::vec3(0), 5);
  Touch(carrier, player);
  auto popups = Popups();
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0]->color, BulletStatusC::kPlayerHitColor);

  GameObject* ally = Target("Mate", "Ally", glm::vec3(1, 0, 0));
  BulletStatusC* silent = Carrier("Enemy", glm::vec3(0), 5);
  // Without a template the hit still costs 5 health; the one pop-up counted below comes from the
  // earlier hit on the player.
  silent->popup = nullptr;
  Touch(silent, ally);
  EXPECT_EQ(ally->GetComponent<StatusC>()->health, 95);
  EXPECT_EQ(Popups().size(), 1u);
}

TEST_F(CarrierTest, TaggedTargetWithoutStatusIsLoggedAndLeftAlone) {
  ScopedLogCapture log;
  GameObject* rock = GameObject::Create("Rock");
  rock->SetTag("Enemy");
  rock->AddComponent<CapsuleCollider>();
  BulletStatusC* carrier = Carrier("Player", glm::vec3(50, 0, 0), 5);  // out of reach of a real contact
  Ref<GameObject> carrierRef(&carrier->gameObject());
  Touch(carrier, rock);
  // Lets a pending Destroy take effect, so that the Ref below would notice a carrier wrongly
  // removed.
  engine.Step(1.0f / 60.0f);
  EXPECT_TRUE(carrierRef);
  EXPECT_TRUE(Popups().empty());
  EXPECT_EQ(log.Count("'Rock'"), 1u);
}

TEST_F(CarrierTest, StatusSubclassIsFound) {
  struct GameStatus : StatusC {};
  GameObject* enemy = GameObject::Create("Boar");
  enemy->SetTag("Enemy");
  enemy->AddComponent<CapsuleCollider>();
  auto* status = enemy->AddComponent<GameStatus>();
  Touch(Carrier("Player", glm::vec3(0), 9), enemy);
  EXPECT_EQ(status->health, 91);
}

TEST_F(CarrierTest, FlinchCallsEveryFlinchableThenSendsTheMessageAwayFromTheCarrier) {
  GameObject* enemy = Target("Boar", "Enemy", glm::vec3(3, 0, 4));
  // Two recorders on one object catch a direct call that stops at the first, and also a message
  // sent once per Flinchable, which would reach each of them twice.
  auto* first = enemy->AddComponent<FlinchRecorder>();
  auto* second = enemy->AddComponent<FlinchRecorder>();
  BulletStatusC* carrier = Carrier("Player", glm::vec3(0), 5);
  carrier->flinch = true;

  Touch(carrier, enemy);

  // From the carrier at the origin to (3, 0, 4) the distance is 5, so the unit direction is (3/5,
  // 0, 4/5).
  const glm::vec3 away(0.6f, 0.0f, 0.8f);
  for (FlinchRecorder* r : {first, second}) {
    ASSERT_EQ(r->direct.size(), 1u);
    EXPECT_NEAR(glm::distance(r->direct[0], away), 0.0f, 1e-5f);
    ASSERT_EQ(r->messages.size(), 1u) << "the message reaches every receiver once";
    EXPECT_NEAR(glm::distance(r->messages[0], away), 0.0f, 1e-5f);
  }
}

TEST_F(CarrierTest, NoFlinchFlagNoFlinch) {
  GameObject* player = Target("Player", "Player", glm::vec3(1, 0, 0));
  auto* r = player->AddComponent<FlinchRecorder>();
  Touch(Carrier("Enemy", glm::vec3(0), 5), player);
  EXPECT_TRUE(r->direct.empty());
  EXPECT_TRUE(r->messages.empty());
}

TEST_F(CarrierTest, AllyGetsTheFlinchMessageOnlyWhenTheGateAllows) {
  struct Case {
    const char* what;
    std::function<bool(GameObject&)> gate;
    size_t messages;
  };
  // An unset gate lets the message through just as an open one does, so a game without allies'
  // rules need not set it.
  const Case cases[] = {
      {"no gate", nullptr, 1},
      {"gate open", [](GameObject&) { return true; }, 1},
      {"gate shut", [](GameObject&) { return false; }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BulletStatusC::allyFlinchGate = c.gate;
    GameObject* ally = Target("Mate", "Ally", glm::vec3(1, 0, 0));
    auto* r = ally->AddComponent<FlinchRecorder>();
    BulletStatusC* carrier = Carrier("Enemy", glm::vec3(0), 5);
    carrier->flinch = true;
    Touch(carrier, ally);
    EXPECT_EQ(r->direct.size(), 1u) << "the direct call ignores the gate";
    EXPECT_EQ(r->messages.size(), c.messages);
  }
  // The gate is asked about allies only.
  BulletStatusC::allyFlinchGate = [](GameObject&) { return false; };
  GameObject* player = Target("Player", "Player", glm::vec3(1, 0, 0));
  auto* r = player->AddComponent<FlinchRecorder>();
  BulletStatusC* carrier = Carrier("Enemy", glm::vec3(0), 5);
  carrier->flinch = true;
  Touch(carrier, player);
  EXPECT_EQ(r->messages.size(), 1u);
}

TEST_F(CarrierTest, DrainHealsTheShooterByItsShareOfTheDamageAtLeastOne) {
  struct Case {
    const char* what;
    int drainHp;
    int carried;
    std::function<void(StatusC&)> target;
    int healed;  // 0: no healing and no green pop-up
  };
  // Half of 30 is 15; 1% of 30 is 0.3, cut to 0 and raised to 1. In "a blow of 1" the defence
  // cancels all 4 carried, the blow still counts as 1, and 10% of that is raised to 1 again.
  // Evading, invulnerable and guarding targets must yield nothing at all, not that minimum.
  const Case cases[] = {
      {"half of 30", 50, 30, nullptr, 15},
      {"1% of 30 rounds down to 0, lifted to 1", 1, 30, nullptr, 1},
      {"a blow of 1", 10, 4, [](StatusC& s) { s.def = 4; }, 1},
      {"no drain", 0, 30, nullptr, 0},
      {"evaded", 50, 30, [](StatusC& s) { s.dodge = true; }, 0},
      {"invulnerable", 50, 30, [](StatusC& s) { s.immortal = true; }, 0},
      {"guarded", 50, 30, [](StatusC& s) { s.hiddenStatus.autoGuard = 100; }, 0},
      {"a dead target still answers with the amount", 50, 30, [](StatusC& s) { s.dead = true; }, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the previous case's pop-ups at once, because Popups searches the whole engine and
    // would count an old green one.
    for (DamagePopup* p : Popups()) engine.DestroyImmediate(&p->gameObject());
    shooterStatus->health = 50;
    GameObject* enemy = Target("Boar", "Enemy", glm::vec3(1, 0, 0));
    if (c.target) c.target(*enemy->GetComponent<StatusC>());
    BulletStatusC* carrier = Carrier("Player", glm::vec3(0), c.carried);
    carrier->drainHp = c.drainHp;

    Touch(carrier, enemy);

    EXPECT_EQ(shooterStatus->health, 50 + c.healed);
    std::vector<DamagePopup*> green;
    // The hit can show a damage pop-up as well, so healing is told apart by its colour.
    for (DamagePopup* p : Popups())
      if (p->color == BulletStatusC::kHealColor) green.push_back(p);
    if (c.healed == 0) {
      EXPECT_TRUE(green.empty());
      continue;
    }
    ASSERT_EQ(green.size(), 1u);
    EXPECT_EQ(green[0]->text, std::to_string(c.healed));
    EXPECT_EQ(green[0]->transform().position(), glm::vec3(0, 0.75f, -10));
  }
}

TEST_F(CarrierTest, DrainNeedsAShooterThatStillExists) {
  GameObject* enemy = Target("Boar", "Enemy", glm::vec3(1, 0, 0));
  BulletStatusC* carrier = Carrier("Player", glm::vec3(0), 30);
  carrier->drainHp = 50;
  // shooter and shooterStatus dangle from here on, so the checks below read only the target and
  // the pop-ups.
  engine.DestroyImmediate(shooter);
  Touch(carrier, enemy);
  EXPECT_EQ(enemy->GetComponent<StatusC>()->health, 70);
  EXPECT_EQ(Popups().size(), 1u) << "the damage pop-up only";
}

TEST_F(CarrierTest, OnlyAPenetratingCarrierGoesOnToHitASecondTarget) {
  for (bool penetrate : {false, true}) {
    SCOPED_TRACE(penetrate ? "penetrates" : "stops");
    // Keeps the second round 100 units away from whatever the first left behind.
    const float x = penetrate ? 100.0f : 0.0f;
    // Side by side across the carrier's path: both touched in the same step.
    GameObject* left = Target("Left", "Enemy", glm::vec3(x + 3, 0, -0.3f));
    GameObject* right = Target("Right", "Enemy", glm::vec3(x + 3, 0, 0.3f));
    BulletStatusC* carrier = Carrier("Player", glm::vec3(x, 0, 0), 10);
    carrier->penetrate = penetrate;
    carrier->gameObject().AddComponent<Glide>()->velocity = glm::vec3(10, 0, 0);
    Ref<GameObject> carrierRef(&carrier->gameObject());

    // 60 frames move the carrier 10 units, well past targets 3 units ahead. A penetrating carrier
    // has then left both, and a second hit on either would show as 80.
    engine.RunFrames(60);

    const int l = left->GetComponent<StatusC>()->health, r = right->GetComponent<StatusC>()->health;
    if (penetrate) {
      EXPECT_EQ(l, 90);
      EXPECT_EQ(r, 90);
      EXPECT_TRUE(carrierRef);
    } else {
      // Either target may be touched first, so only the sum is fixed: 100 + 90.
      EXPECT_EQ(l + r, 190) << "exactly one of them is hit";
      EXPECT_FALSE(carrierRef);
    }
  }
}

}  // namespace
}  // namespace wildkin
