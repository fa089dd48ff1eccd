/*
 * Tests a character's health, defence, experience and death, and access to its fields by name.
 * Most rule tests use a subclass that records Death and LevelUp calls, so the surrounding logic
 * can be checked without its consequences; the StatusKitRules tests use the plain StatusC to check
 * what those two do themselves. Damage calls return their outcome as text and change health at
 * once, while totals are computed when the first frame starts the component. The last tests read
 * and write fields through FieldAccess and check how the element table is shared between
 * characters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/content/field_access.h"
#include "platform/engine/engine_all.h"
#include "platform/kit/status_c.h"

namespace wildkin {
namespace {

// Records what the virtual hooks were asked to do instead of doing it.
struct RecordingStatus : StatusC {
  int deaths = 0;
  std::vector<int> levelUps;
  // Does not call the base, so the object is kept and no body or message follows. The dead flag is
  // set by the damage code, not here.
  void Death() override { ++deaths; }
  // Records the experience left over; level, exp and maxExp stay as they are because the base is
  // not called.
  void LevelUp(int leftover) override { levelUps.push_back(leftover); }
};

struct MessageCounter : Component {
  int heard = 0;
  void OnDied() { ++heard; }
  // SendMessage looks methods up by name, so OnDied has to be listed here to be heard.
  static void Methods(MethodTable& m) { m.Add("OnDied", &MessageCounter::OnDied); }
};

struct StatusTest : testing::Test {
  Engine engine;
  GameObject* wolf = GameObject::Create("Wolf");
  RecordingStatus* status = wolf->AddComponent<RecordingStatus>();
};

struct DamageCase {
  const char* what;
  std::function<void(StatusC&)> setup;
  bool magic;
  int amount;
  int element;
  // The damage dealt as a number, or a word when the hit was dodged, blocked or guarded.
  std::string result;
  int healthAfter;  // from 100
};

TEST_F(StatusTest, DamageRuleTable) {
  // Damage is the amount less the total defence, scaled by the element's percentage in whole
  // numbers, and at least 1. So 30 - (5 + 3 + 2) gives 20, and 10 x 75 / 100 gives 7. The blocking
  // rules have an order: a dead character is handled before dodge, and dodge before immortal.
  const std::vector<DamageCase> cases = {
      {"defence subtracted: base, extra and buff", [](StatusC& s) { s.def = 5; s.addDef = 3; s.buffDef = 2; },
       false, 30, 0, "20", 80},
      {"amount equal to the total defence gives 1", [](StatusC& s) { s.def = 5; s.addDef = 3; s.buffDef = 2; },
       false, 10, 0, "1", 99},
      {"amount below the defence gives 1, never a heal", [](StatusC& s) { s.def = 40; }, false, 10, 0, "1", 99},
      {"effectiveness 0 gives 1", [](StatusC& s) { s.elementEffective[1].effective = 0; }, false, 50, 1, "1", 99},
      {"effectiveness scales", [](StatusC& s) { s.elementEffective[2].effective = 150; }, false, 30, 2, "45", 55},
      {"integer percentage drops the fraction", [](StatusC& s) { s.elementEffective[1].effective = 75; }, false, 10,
       1, "7", 93},
      {"a product between 0 and 100 is 1", [](StatusC& s) { s.elementEffective[1].effective = 50; }, false, 1, 1,
       "1", 99},
      {"a product of exactly 100 is 1", [](StatusC& s) { s.elementEffective[1].effective = 50; }, false, 2, 1, "1",
       99},
      {"a product of 250 is 2", [](StatusC& s) { s.elementEffective[1].effective = 50; }, false, 5, 1, "2", 98},
      {"magic uses the magic defences", [](StatusC& s) { s.def = 100; s.mdef = 5; s.addMdef = 3; s.buffMdef = 2; },
       true, 30, 0, "20", 80},
      {"physical ignores the magic defences", [](StatusC& s) { s.mdef = 100; s.addMdef = 100; s.buffMdef = 100; },
       false, 30, 0, "30", 70},
      {"dodge", [](StatusC& s) { s.dodge = true; }, false, 30, 0, "Evaded", 100},
      {"immortal", [](StatusC& s) { s.immortal = true; }, false, 30, 0, "Invulnerable", 100},
      {"dodge goes before immortal", [](StatusC& s) { s.dodge = s.immortal = true; }, true, 30, 0, "Evaded", 100},
      {"autoGuard 100 always guards", [](StatusC& s) { s.hiddenStatus.autoGuard = 100; }, false, 30, 0, "Guard", 100},
      {"dead: the amount back, nothing changes", [](StatusC& s) { s.dead = true; s.dodge = true; }, false, 30, 0,
       "30", 100},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case gets a new character, so changed defences and lost health do not carry over.
    GameObject* go = GameObject::Create("Target");
    auto* s = go->AddComponent<RecordingStatus>();
    c.setup(*s);
    const std::string result = c.magic ? s->OnMagicDamage(c.amount, c.element) : s->OnDamage(c.amount, c.element);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(s->health, c.healthAfter);
    // No case takes all 100 health, so a recorded death means that the damage was wrong.
    EXPECT_EQ(s->deaths, 0);
  }
}

TEST_F(StatusTest, ElementOutsideTheTableCountsAsFullAndLogsOnce) {
  ScopedLogCapture log;
  // If a missing element fell back to entry 0, each hit of 30 would do only 3.
  status->elementEffective[0].effective = 10;  // not used for a missing element
  // The table has six entries, so 6 is the first index past its end. Both hits do the full 30,
  // which leaves 100 - 60 = 40.
  EXPECT_EQ(status->OnDamage(30, 6), "30");
  EXPECT_EQ(status->OnMagicDamage(30, -1), "30");
  EXPECT_EQ(status->health, 40);
  EXPECT_EQ(log.Count("no element 6"), 1u);
  EXPECT_EQ(log.Count("no element -1"), 1u);
}

TEST_F(StatusTest, HealthBelowOneKillsOnceAndLaterHitsChangeNothing) {
  status->health = 20;
  EXPECT_EQ(status->OnDamage(19, 0), "19");
  EXPECT_EQ(status->health, 1);
  EXPECT_FALSE(status->dead) << "1 health left is alive";
  EXPECT_EQ(status->deaths, 0);

  // The text gives the whole hit of 50 although only 1 health was left to lose.
  EXPECT_EQ(status->OnMagicDamage(50, 0), "50");
  EXPECT_EQ(status->health, 0) << "health stops at 0";
  EXPECT_TRUE(status->dead);
  EXPECT_EQ(status->deaths, 1);

  // A dead character still answers with the amount, but health stays put and Death is not called
  // again.
  EXPECT_EQ(status->OnDamage(7, 0), "7");
  EXPECT_EQ(status->OnMagicDamage(8, 0), "8");
  EXPECT_EQ(status->health, 0);
  EXPECT_EQ(status->deaths, 1);
}

TEST_F(StatusTest, GuardHappensExactlyWhenTheDrawIsAtMostAutoGuard) {
  status->hiddenStatus.autoGuard = 10;
  // 2000 hits of 5 take at most 10,000, so the character survives the loop; once dead it would
  // stop guarding.
  status->health = status->maxHealth = 1'000'000;
  int guards = 0, hits = 0, onTheEdge = 0;
  for (uint64_t seed = 1; seed <= 2000; ++seed) {
    Random::InitState(seed);
    const int draw = Random::Range(0, 100);
    onTheEdge += draw == 10;
    // Seeding again makes OnDamage draw the number just seen. This works only while the guard
    // check is its first draw and uses the same range, so another draw placed before it would
    // break this test.
    Random::InitState(seed);
    const std::string result = status->OnDamage(5, 0);
    // With autoGuard 10, a draw of 10 guards and a draw of 11 does not.
    EXPECT_EQ(result == "Guard", draw <= 10) << "seed " << seed << " drew " << draw;
    (result == "Guard" ? guards : hits)++;
  }
  EXPECT_GT(guards, 0);
  EXPECT_GT(hits, 0);
  EXPECT_GT(onTheEdge, 0) << "a draw equal to autoGuard was tried";
}

TEST_F(StatusTest, NoAutoGuardNeverGuardsAndDrawsNothing) {
  Random::InitState(7);
  const int expectedNext = Random::Range(0, 1000);
  // Back to the same seed, so the draw after the hits equals expectedNext only if the hits used
  // none.
  Random::InitState(7);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(status->OnDamage(1, 0), "1");
  EXPECT_EQ(Random::Range(0, 1000), expectedNext) << "a hit without autoGuard draws no number";
}

TEST_F(StatusTest, HealAddsUpToTheMaxima) {
  struct Case {
    int health, hp;
    float mana;
    int mp;
    int healthAfter;
    float manaAfter;
  };
  // In the second row 90 + 30 is cut to 100 and 95.5 + 10 to 100. Mana is a float while the amount
  // healed is whole, so the last row checks that half a point survives.
  const Case cases[] = {
      {50, 10, 20.0f, 5, 60, 25.0f},
      {90, 30, 95.5f, 10, 100, 100.0f},
      {100, 1, 100.0f, 1, 100, 100.0f},
      {40, 0, 30.5f, 0, 40, 30.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.health);
    status->health = c.health;
    status->mana = c.mana;
    status->Heal(c.hp, c.mp);
    EXPECT_EQ(status->health, c.healthAfter);
    EXPECT_FLOAT_EQ(status->mana, c.manaAfter);
  }
}

TEST_F(StatusTest, StartComputesTotalsClampsAndSumsResistances) {
  status->atk = 5; status->buffAtk = 2; status->weaponAtk = 10;
  status->matk = 3; status->buffMatk = 1; status->weaponMatk = 4;
  status->addDef = 6;  // extra defence from equipment, kept as it is
  status->maxHealth = 120; status->health = 150;
  status->maxMana = 80; status->mana = 95.0f;
  status->statusResist = {10, 20, 30, 40};
  status->eqResist = {1, 2, 3, 4};

  // Start runs with the first frame, so all inputs have to be set before this step.
  engine.Step(1.0f / 60.0f);

  // Base, buff and weapon attack add up: 5 + 2 + 10, and 3 + 1 + 4 for magic.
  EXPECT_EQ(status->addAtk, 17);
  EXPECT_EQ(status->addMatk, 8);
  EXPECT_EQ(status->addDef, 6);
  EXPECT_EQ(status->health, 120);
  EXPECT_FLOAT_EQ(status->mana, 80.0f);
  // Each resistance is the character's own plus the one from equipment, slot by slot: 10 + 1, 20 +
  // 2 and so on.
  EXPECT_EQ(status->totalResist, (Resist{11, 22, 33, 44}));

  // Below the maxima nothing is raised.
  status->health = 30; status->mana = 12.5f;
  // The maxima only cut down: 30 of 120 health and 12.5 of 80 mana are left alone.
  status->CalculateStatus();
  EXPECT_EQ(status->health, 30);
  EXPECT_FLOAT_EQ(status->mana, 12.5f);
}

TEST_F(StatusTest, KitGainExpLevelsUpOnceThroughTheVirtualHook) {
  status->maxExp = 100;
  status->gainEXP(60);
  EXPECT_EQ(status->exp, 60);
  EXPECT_TRUE(status->levelUps.empty());
  status->gainEXP(60);
  // 60 + 60 is 120, and the hook receives the 20 above maxExp.
  EXPECT_EQ(status->levelUps, (std::vector<int>{20}));
}

TEST(StatusKitRules, KitLevelUpRaisesOneLevelKeepsLeftoverAndRefills) {
  Engine engine;
  auto* s = GameObject::Create("Hero")->AddComponent<StatusC>();
  s->maxExp = 100; s->health = 10; s->mana = 3.0f;
  s->gainEXP(450);
  EXPECT_EQ(s->level, 2) << "one level per gain, however large";
  // 450 - 100 leaves 350, which is more than the new maxExp of 125, yet it does not trigger a
  // second level within the same gain.
  EXPECT_EQ(s->exp, 350);
  EXPECT_EQ(s->maxExp, 125);
  EXPECT_EQ(s->health, s->maxHealth);
  EXPECT_FLOAT_EQ(s->mana, static_cast<float>(s->maxMana));
}

TEST(StatusKitRules, KitDeathSendsTheMessageThenLeavesTheBody) {
  Engine engine;
  GameObject* deer = GameObject::Create("Deer");
  deer->transform().SetPositionAndRotation(glm::vec3(3, 0, -2), Euler(0, 90, 0));
  auto* s = deer->AddComponent<StatusC>();
  auto* counter = deer->AddComponent<MessageCounter>();
  s->sendMsgWhenDead = "OnDied";
  s->deathBody = std::make_shared<CodeTemplate>("Carcass", [](GameObject& root) { root.SetTag("DeathBody"); });
  Ref<GameObject> deerRef(deer);

  s->health = 5;
  // All of death's effects below, except the removal, happen inside this call, before any frame
  // runs.
  EXPECT_EQ(s->OnDamage(9, 0), "9");
  EXPECT_EQ(counter->heard, 1);
  // The spawned body carries its template's name, which is how it is found; it takes over the
  // deer's position and rotation.
  GameObject* body = GameObject::Find("Carcass");
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->tag(), "DeathBody");
  EXPECT_NEAR(glm::distance(body->transform().position(), glm::vec3(3, 0, -2)), 0.0f, 1e-5f);
  EXPECT_NEAR(Angle(body->transform().rotation(), Euler(0, 90, 0)), 0.0f, 1e-3f);
  EXPECT_TRUE(deerRef) << "removed at the end of the frame";
  engine.Step(1.0f / 60.0f);
  // Only the Ref may be used from here on, since the deer's components went with it.
  EXPECT_FALSE(deerRef);
}

TEST(StatusKitRules, KitDeathWithoutBodyKeepsTheObject) {
  Engine engine;
  auto* s = GameObject::Create("Deer")->AddComponent<StatusC>();
  Ref<GameObject> deer(&s->gameObject());
  // deathBody is unset, and without a body to leave, the dead object itself stays in the scene.
  s->Death();
  engine.Step(1.0f / 60.0f);
  EXPECT_TRUE(deer);
}

TEST_F(StatusTest, MessagesReachTheSubclassOverrides) {
  // Calling by name still goes through virtual dispatch, so the subclass is reached; gainEXP in
  // turn calls the overridden LevelUp with 15 - 10 = 5.
  wolf->SendMessage("Death");
  EXPECT_EQ(status->deaths, 1);
  status->maxExp = 10;
  wolf->SendMessage("gainEXP", 15);
  EXPECT_EQ(status->levelUps, (std::vector<int>{5}));
}

TEST(StatusContent, RecordsAndFieldsAreReachableByName) {
  Engine engine;
  auto* status = GameObject::Create("Wolf")->AddComponent<StatusC>();
  // Paths step into a list with an index and into a record with a dot.
  EXPECT_EQ(FieldAccess::Get(*status, "elementEffective[0].elementName"), nlohmann::json("Normal"));
  EXPECT_EQ(FieldAccess::Get(*status, "elementEffective[0].effective"), nlohmann::json(100));
  status->hiddenStatus.autoGuard = 12;
  status->eqResist.webResist = 4;
  EXPECT_EQ(FieldAccess::Get(*status, "hiddenStatus.autoGuard"), nlohmann::json(12));
  EXPECT_EQ(FieldAccess::Get(*status, "eqResist.webResist"), nlohmann::json(4));
  std::string error;
  EXPECT_TRUE(FieldAccess::Set(*status, "health", nlohmann::json(42), error)) << error;
  EXPECT_EQ(status->health, 42);
}

TEST(StatusContent, CharactersShareTheDefaultElementTableUntilOneWritesToIt) {
  Engine engine;
  auto* wolf = GameObject::Create("Wolf")->AddComponent<StatusC>();
  auto* deer = GameObject::Create("Deer")->AddComponent<StatusC>();
  auto* bear = GameObject::Create("Bear")->AddComponent<StatusC>();
  const auto& table = StatusC::DefaultElements().Items();
  // Comparing addresses, not contents, shows that both use one table and not equal copies.
  EXPECT_EQ(&wolf->elementEffective.Items(), &table);
  EXPECT_EQ(&deer->elementEffective.Items(), &table);

  // Reading fields by name, or the whole snapshot, leaves the table shared.
  EXPECT_EQ(FieldAccess::Get(*wolf, "elementEffective[4].elementName"), nlohmann::json("Lightning"));
  EXPECT_EQ(FieldAccess::Snapshot(*wolf)["elementEffective"].size(), 6u);
  EXPECT_EQ(&wolf->elementEffective.Items(), &table);

  // A write by code and one by content each change that character only.
  wolf->elementEffective[1].effective = 200;
  std::string error;
  // The snapshot is a separate JSON copy; editing it affects the deer only once the whole list is
  // set back.
  nlohmann::json deerTable = FieldAccess::Snapshot(*deer)["elementEffective"];
  deerTable[2]["effective"] = 50;
  ASSERT_TRUE(FieldAccess::Set(*deer, "elementEffective", deerTable, error)) << error;
  EXPECT_EQ(FieldAccess::Get(*wolf, "elementEffective[1].effective"), nlohmann::json(200));
  EXPECT_EQ(FieldAccess::Get(*deer, "elementEffective[2].effective"), nlohmann::json(50));
  // The deer did not pick up the wolf's 200, and its own unedited entries keep their defaults.
  EXPECT_EQ(FieldAccess::Get(*deer, "elementEffective[1].effective"), nlohmann::json(100));
  EXPECT_EQ(&bear->elementEffective.Items(), &table);
  // Writing straight into the shared table would change every character still using it, the bear
  // included.
  EXPECT_EQ(table[1].effective, 100);
  EXPECT_EQ(table[2].effective, 100);
  EXPECT_EQ(bear->OnDamage(10, 1), "10");
  // 10 x 200 / 100 is 20 for the wolf, and 10 x 50 / 100 is 5 for the deer, so damage reads each
  // character's own table.
  EXPECT_EQ(wolf->OnDamage(10, 1), "20");
  EXPECT_EQ(deer->OnDamage(10, 2), "5");
}

TEST(StatusContent, MessageAndSpawnNamesReadAndWriteAsText) {
  Engine engine;
  auto* status = GameObject::Create("Wolf")->AddComponent<StatusC>();
  EXPECT_EQ(FieldAccess::Get(*status, "sendMsgWhenDead"), nlohmann::json(""));
  std::string error;
  ASSERT_TRUE(FieldAccess::Set(*status, "sendMsgWhenDead", nlohmann::json("OnDied"), error)) << error;
  ASSERT_TRUE(FieldAccess::Set(*status, "spawnPointName", nlohmann::json("CaveMouth"), error)) << error;
  EXPECT_EQ(status->sendMsgWhenDead, "OnDied");
  EXPECT_EQ(FieldAccess::Get(*status, "spawnPointName"), nlohmann::json("CaveMouth"));
  // A number is refused for a text field, and the refused write leaves the old value in place.
  EXPECT_FALSE(FieldAccess::Set(*status, "spawnPointName", nlohmann::json(3), error));
  EXPECT_EQ(status->spawnPointName, "CaveMouth");
}

}  // namespace
}  // namespace wildkin
