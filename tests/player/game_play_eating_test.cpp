/*
 * Follows a meal from food coming into reach, through the button press and about five seconds of
 * eating, to the rewards and the return to play. GamePlay holds the food on offer in Eatable, and
 * the eat button is checked alongside it in most steps. Carcasses and plants end differently: a
 * carcass is left to gravity and its timer, while a plant shrinks and is switched off. Further
 * tests cover caps, refused meals, and food or water entering and leaving reach. Food has to be
 * brought into reach before eating starts, as the contact is what offers it.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "tests/player/game_play_scene.h"
#include "tests/support/param_names.h"

namespace wildkin::gameplay_test {
namespace {

using EatingTest = GamePlayTest;

// What the player sees while the eating view is up.
void ExpectEatingView(const GamePlayScene& s) {
  // Used at the press and again in mid-meal, so the whole view has to hold while the bar fills.
  EXPECT_TRUE(s.gp->inAction);
  EXPECT_TRUE(s.otherCam->activeSelf());
  EXPECT_FALSE(s.mainCam->activeSelf());
  EXPECT_FALSE(s.gameBtns->activeSelf());
  EXPECT_FALSE(s.mapPnl->activeSelf());
  EXPECT_EQ(s.animal->tag(), "Untagged");
  EXPECT_TRUE(s.eatBtn->activeSelf()) << "the eat button shows the meal's progress";
  EXPECT_FALSE(s.eatButton->interactable);
  EXPECT_TRUE(s.anim->GetBool("isEating"));
}

// And once the animal is back in play.
void ExpectPlayView(const GamePlayScene& s) {
  // Refused meals are checked with this too, so a refusal and a finished meal must leave the same
  // state behind.
  EXPECT_FALSE(s.gp->inAction);
  EXPECT_FALSE(s.otherCam->activeSelf());
  EXPECT_TRUE(s.mainCam->activeSelf());
  EXPECT_TRUE(s.gameBtns->activeSelf());
  EXPECT_TRUE(s.mapPnl->activeSelf());
  EXPECT_EQ(s.animal->tag(), "Player");
  EXPECT_FALSE(s.eatBtn->activeSelf());
  EXPECT_TRUE(s.eatButton->interactable);
  EXPECT_FALSE(s.anim->GetBool("isEating"));
}

TEST_F(EatingTest, CarcassMealTakesAboutFiveSecondsAndCountsOneMeal) {
  GamePlayScene s = BuildGamePlayScene(engine);
  GameObject* carcass = AddCarcass("DeerBody", false, true);
  BringInReach(engine, carcass);
  ASSERT_TRUE(s.eatBtn->activeSelf());
  ASSERT_EQ(s.gp->Eatable.get(), carcass);

  // Lowered so the rewards are not hidden by the caps: health 50 + 15 = 65 and mana 20 + 5 = 25.
  // Hunger keeps the scene's 10 and rises to 20.
  s.stat->health = 50;
  s.stat->mana = 20.0f;
  const int expBefore = s.stat->exp;
  auto* timer = carcass->GetComponent<DestroyObjectC>();

  s.quest->EatAnAnimal();  // what the eat button does
  ExpectEatingView(s);
  EXPECT_FALSE(timer->enabled()) << "a carcass is not removed while it is eaten";
  EXPECT_FALSE(carcass->GetComponent<BoxCollider>()->enabled());

  RunSeconds(engine, 2.0f);
  // Two seconds is half of the four the bar needs. With 20 bites one step is 0.05, so the
  // tolerance accepts being one bite early or late.
  EXPECT_NEAR(s.eatFill->fillAmount(), 0.5f, 0.051f);
  ExpectEatingView(s);

  RunSeconds(engine, 2.8f);  // 4.8 s in: the bar is full, the animal still chewing
  // The full bar does not pay the meal; the count and rewards come when the chewing ends, between
  // 4.8 s and 5.2 s.
  EXPECT_EQ(s.quest->EatCount, 0);
  EXPECT_FLOAT_EQ(s.eatFill->fillAmount(), 1.0f);
  EXPECT_TRUE(s.gp->inAction);

  RunSeconds(engine, 0.4f);  // 5.2 s in
  EXPECT_EQ(s.quest->EatCount, 1);
  ExpectPlayView(s);
  EXPECT_FLOAT_EQ(s.eatFill->fillAmount(), 0.0f);
  EXPECT_EQ(s.stat->health, 65);
  EXPECT_FLOAT_EQ(s.stat->mana, 25.0f);
  EXPECT_FLOAT_EQ(s.meters->CurrentEatStatus, 20.0f);
  // The experience and score gains are checked as ranges, not as exact values.
  EXPECT_GE(s.stat->exp - expBefore, 25);
  EXPECT_LE(s.stat->exp - expBefore, 49);
  EXPECT_GE(s.quest->currentScore, 20);
  EXPECT_LE(s.quest->currentScore, 59);
  EXPECT_TRUE(timer->enabled());
  auto* body = carcass->GetComponent<Rigidbody>();
  EXPECT_TRUE(body->useGravity) << "the remains fall away";
  EXPECT_FALSE(body->isKinematic);

  // Longer than a whole meal, so a second one started by the same press would have been counted by
  // now. The carcass timer of 20 s has not run out either.
  RunSeconds(engine, 6.0f);
  EXPECT_EQ(s.quest->EatCount, 1) << "one meal per press";
}

TEST_F(EatingTest, ACarcassTimerRunningOutDuringTheMealWaitsForTheMealToEnd) {
  GamePlayScene s = BuildGamePlayScene(engine);
  GameObject* carcass = AddCarcass("DeerBody", false, true);
  // Far shorter than the meal, so the timer would run out while the animal is eating if it were
  // not held.
  carcass->GetComponent<DestroyObjectC>()->duration = 1.0f;
  BringInReach(engine, carcass);
  // Tests false once the object is destroyed, which a plain pointer cannot show. The carcass
  // pointer must not be used after that.
  Ref<GameObject> remains = carcass;

  s.quest->EatAnAnimal();
  RunSeconds(engine, 4.0f);
  ASSERT_TRUE(remains);
  EXPECT_TRUE(carcass->GetComponent<Rigidbody>()->isKinematic) << "the timer holds while the carcass is eaten";

  RunSeconds(engine, 1.2f);
  EXPECT_EQ(s.quest->EatCount, 1);
  RunSeconds(engine, 7.0f);
  EXPECT_FALSE(remains) << "after the meal the timer goes on and removes the remains";
}

// Values before the meal and the values expected after it; the hunger meter's size is 30 in all
// cases and the mana maximum is the scene's 100.
struct CapCase {
  int health, maxHealth;
  float mana;
  float hunger;
  int expectedHealth;
  float expectedMana, expectedHunger;
  friend void PrintTo(const CapCase& c, std::ostream* os) {
    *os << "health " << c.health << "/" << c.maxHealth << ", mana " << c.mana << ", hunger " << c.hunger;
  }
};

class MealCapsTest : public GamePlayTest, public ::testing::WithParamInterface<CapCase> {};

TEST_P(MealCapsTest, MealHealsAndFeedsUpToTheMaxima) {
  const CapCase c = GetParam();
  GamePlayScene s = BuildGamePlayScene(engine);
  GameObject* carcass = AddCarcass("DeerBody");
  BringInReach(engine, carcass);
  // Set after the carcass is in reach and just before the meal, so the case's numbers are the ones
  // the rewards are added to.
  s.stat->maxHealth = c.maxHealth;
  s.stat->health = c.health;
  s.stat->mana = c.mana;
  s.meters->EatStatus = 30;
  s.meters->CurrentEatStatus = c.hunger;

  s.gp->StartEating(false);
  RunSeconds(engine, 5.2f);

  ASSERT_EQ(s.quest->EatCount, 1);
  EXPECT_EQ(s.stat->health, c.expectedHealth);
  EXPECT_FLOAT_EQ(s.stat->mana, c.expectedMana);
  EXPECT_FLOAT_EQ(s.meters->CurrentEatStatus, c.expectedHunger);
}

// A meal adds 15 health, 5 mana and 10 to the hunger meter. The first case takes them in full. In
// the second, 105, 102 and 35 are cut to 100, 100 and 30. The third starts at its maxima and stays
// there. In the last, health 1 + 15 is cut to 10, and hunger starts below zero and ends at -4 + 10
// = 6.
INSTANTIATE_TEST_SUITE_P(Meals, MealCapsTest,
                         ::testing::Values(CapCase{10, 100, 0.0f, 0.0f, 25, 5.0f, 10.0f},
                                           CapCase{90, 100, 97.0f, 25.0f, 100, 100.0f, 30.0f},
                                           CapCase{200, 200, 100.0f, 30.0f, 200, 100.0f, 30.0f},
                                           CapCase{1, 10, 50.0f, -4.0f, 10, 55.0f, 6.0f}),
                         test::NameFromValue{});

TEST_F(EatingTest, PlantMealShrinksThePlantAndPutsItAway) {
  SceneOptions options;
  options.isVeg = true;
  GamePlayScene s = BuildGamePlayScene(engine, options);
  GameObject* plant = AddPlant("Fern");
  GameObject* carcass = AddCarcass("DeerBody");
  BringInReach(engine, carcass);
  EXPECT_FALSE(s.eatBtn->activeSelf()) << "a herbivore is not offered carcasses";
  // The carcass goes first, so the button seen next can only come from the plant.
  TakeAway(engine, carcass);
  BringInReach(engine, plant);
  ASSERT_TRUE(s.eatBtn->activeSelf());

  s.gp->StartEating(false);
  Transform& t = plant->transform();
  // The stem stays while both leaves go at the press itself, before a frame has run.
  EXPECT_TRUE(t.GetChild(0)->gameObject().activeSelf());
  EXPECT_FALSE(t.GetChild(1)->gameObject().activeSelf());
  EXPECT_FALSE(t.GetChild(2)->gameObject().activeSelf());
  EXPECT_TRUE(s.foodInMouth->activeSelf());

  RunSeconds(engine, 4.5f);  // the 20 bites are over
  // Twenty bites take 0.2 off x and z in total, an average of 0.01 a bite. The height is left
  // alone, as the check of y after the meal shows.
  EXPECT_NEAR(t.localScale().x, 0.8f, 1e-4f);
  EXPECT_NEAR(t.localScale().z, 0.8f, 1e-4f);
  EXPECT_TRUE(plant->activeSelf());

  RunSeconds(engine, 0.7f);
  EXPECT_EQ(s.quest->EatCount, 1);
  // The plant is switched off, not destroyed, so the transform reference taken above can still be
  // read.
  EXPECT_FALSE(plant->activeSelf());
  EXPECT_FLOAT_EQ(t.localScale().y, 1.0f);
  EXPECT_FALSE(s.foodInMouth->activeSelf());
  ExpectPlayView(s);
}

// Pressing eat when the meal cannot happen must hand the view back as the
// end of a meal does, and give nothing.
struct RefusedCase {
  const char* what;
  bool carcassInReach;
  friend void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.what; }
};

class RefusedMealTest : public GamePlayTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedMealTest, RestoresPlayWithoutTheMealsRewards) {
  // Opened before the scene is built, so the message logged during the press is caught.
  ScopedLogCapture log;
  GamePlayScene s = BuildGamePlayScene(engine);
  if (GetParam().carcassInReach) {
    // Already eaten: its body is under gravity (an entry still offers it).
    GameObject* eaten = AddCarcass("EatenDeer", true);
    BringInReach(engine, eaten);
    ASSERT_TRUE(s.eatBtn->activeSelf());
  }
  s.stat->health = 50;
  const int expBefore = s.stat->exp;

  s.quest->EatAnAnimal();
  // No frame runs between the press and this check: a refusal has to restore the view within the
  // call, not in a later step.
  ExpectPlayView(s);
  EXPECT_EQ(s.gp->Eatable.get(), nullptr);
  if (!GetParam().carcassInReach) {
    EXPECT_TRUE(log.Contains("no food in reach"));
  }

  // Longer than a meal, so one that had started in spite of the refusal would have paid its
  // rewards by the last checks.
  RunSeconds(engine, 6.0f);
  EXPECT_EQ(s.quest->EatCount, 0);
  EXPECT_EQ(s.stat->health, 50);
  EXPECT_EQ(s.stat->exp, expBefore);
  EXPECT_EQ(s.quest->currentScore, 0);
  ExpectPlayView(s);
}

INSTANTIATE_TEST_SUITE_P(Meals, RefusedMealTest,
                         ::testing::Values(RefusedCase{"CarcassUnderGravity", true}, RefusedCase{"NothingInReach", false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(EatingTest, AnEatenCarcassIsNotOfferedAgain) {
  GamePlayScene s = BuildGamePlayScene(engine);
  GameObject* carcass = AddCarcass("DeerBody");
  BringInReach(engine, carcass);
  s.gp->StartEating(false);
  RunSeconds(engine, 5.2f);
  ASSERT_EQ(s.quest->EatCount, 1);

  // The offer is made on entry, so the carcass must leave and come back for the test to mean
  // anything.
  TakeAway(engine, carcass);
  // The meal left the body under gravity and no longer kinematic, so it would start to fall from
  // wherever it is placed.
  carcass->GetComponent<Rigidbody>()->isKinematic = true;  // hold it where it is put
  BringInReach(engine, carcass);
  EXPECT_FALSE(s.eatBtn->activeSelf());
}

TEST_F(EatingTest, LeavingTheFoodHidesTheEatButton) {
  GamePlayScene s = BuildGamePlayScene(engine);
  GameObject* carcass = AddCarcass("DeerBody");
  BringInReach(engine, carcass);
  ASSERT_TRUE(s.eatBtn->activeSelf());
  TakeAway(engine, carcass);
  EXPECT_FALSE(s.eatBtn->activeSelf());
  EXPECT_EQ(s.gp->Eatable.get(), nullptr);
}

// Walking away from food: a plant or a carcass still held still takes its
// eat button with it; a carcass whose body is under gravity leaves it up.
struct LeaveCase {
  // underGravity matters just for a carcass; the plant case does not read it. buttonStays stands
  // for both the button and Eatable, since the two are expected to go or stay together.
  const char* what;
  bool isVeg;
  bool underGravity;
  bool buttonStays;
  friend void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.what; }
};

class LeavingFoodTest : public GamePlayTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingFoodTest, LeavingTheFoodHidesTheButtonUnlessTheCarcassFalls) {
  const LeaveCase c = GetParam();
  SceneOptions options;
  options.isVeg = c.isVeg;
  GamePlayScene s = BuildGamePlayScene(engine, options);
  GameObject* food = c.isVeg ? AddPlant("Fern") : AddCarcass("DeerBody", c.underGravity);
  BringInReach(engine, food);
  // Confirms that the food was offered, carcass under gravity included; otherwise a hidden button
  // after leaving would prove nothing.
  ASSERT_TRUE(s.eatBtn->activeSelf());
  ASSERT_EQ(s.gp->Eatable.get(), food);

  TakeAway(engine, food);
  EXPECT_EQ(s.eatBtn->activeSelf(), c.buttonStays);
  EXPECT_EQ(s.gp->Eatable.get(), c.buttonStays ? food : nullptr);
}

INSTANTIATE_TEST_SUITE_P(Meals, LeavingFoodTest,
                         ::testing::Values(LeaveCase{"Plant", true, false, false},
                                           LeaveCase{"HeldCarcass", false, false, false},
                                           LeaveCase{"FallingCarcass", false, true, true}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(EatingTest, FoodAndWaterInReachOnlyTheFirstMetShowsItsButton) {
  GamePlayScene s = BuildGamePlayScene(engine);
  GameObject* carcass = AddCarcass("DeerBody");
  GameObject* water = AddVolume("Pond", "Water");

  // The order decides the result: the carcass is met first and takes the offer, so the water
  // entering later shows no button.
  BringInReach(engine, carcass);
  BringInReach(engine, water);
  EXPECT_TRUE(s.eatBtn->activeSelf());
  EXPECT_FALSE(s.drinkBtn->activeSelf());

  TakeAway(engine, carcass);
  EXPECT_FALSE(s.eatBtn->activeSelf());
  EXPECT_FALSE(s.drinkBtn->activeSelf()) << "the water waits for a new entry";
  TakeAway(engine, water);
  // Leaving and coming back gives the water a fresh entry, now with no food on offer, so the drink
  // button appears.
  BringInReach(engine, water);
  EXPECT_TRUE(s.drinkBtn->activeSelf());

  // The other way round: food met while the drink button shows is not taken.
  BringInReach(engine, carcass);
  EXPECT_FALSE(s.eatBtn->activeSelf());
  EXPECT_EQ(s.gp->Eatable.get(), nullptr);
  EXPECT_TRUE(s.drinkBtn->activeSelf());
}

}  // namespace
}  // namespace wildkin::gameplay_test
