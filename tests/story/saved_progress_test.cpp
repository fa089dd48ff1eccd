/*
 * Checks what SavedProgress reads and writes against the store behind it. The fixture gives each
 * test an empty in-memory store, so a value is either a default or something the test itself
 * wrote. Keys are checked twice: KeyCases lists the text each key function must build, and the
 * accessor tests write through a setter and read the raw key from Stores::Progress(). Save, Load
 * and ExpectSame move one animal's whole record through the accessors to show that animals stay
 * apart. The remaining tests cover coin arithmetic, the revive price and the date text, with
 * FixedClock holding the time still where today's date matters.
 */
#include "story/saved_progress.h"

#include <functional>
#include <string>
#include <vector>

#include "platform/io/clock.h"
#include "platform/store/stores.h"
#include "story_test_fixture.h"

namespace wildkin {
namespace {

using SavedProgressTest = StoryTest;

// A fresh installation: nothing stored, every reader sees the table's
// default, so the first game scene plays animal 0, quest 0, level 1 with the
// starting statistics, before the tutorial.
TEST_F(SavedProgressTest, FreshInstallationReadsTheStartingProgress) {
  // Stops the test at once if the store is not empty, because the values below would then say
  // nothing about defaults.
  ASSERT_FALSE(Stores::Progress().HasKey("Player"));
  EXPECT_EQ(SavedProgress::GetPlayer(), 0);
  // The animal read from the store selects the keys for the statistics, the same chain a first
  // launch follows.
  const int animal = SavedProgress::GetPlayer();
  EXPECT_EQ(SavedProgress::GetQuest(animal), 0);
  EXPECT_EQ(SavedProgress::GetLevel(animal), 1);
  EXPECT_EQ(SavedProgress::GetHP(animal), 75);
  EXPECT_EQ(SavedProgress::GetMP(animal), 50);
  EXPECT_EQ(SavedProgress::GetExp(animal), 0);
  EXPECT_EQ(SavedProgress::GetMaxExp(animal), 75);
  EXPECT_EQ(SavedProgress::GetEatStat(animal), 30);
  EXPECT_EQ(SavedProgress::GetDrinkStat(animal), 30);
  EXPECT_EQ(SavedProgress::GetPTex(animal), 0);
  EXPECT_EQ(SavedProgress::GetPHat(animal), 0);
  EXPECT_EQ(SavedProgress::GetTutorial(), 0);

  // The other game-wide starting values.
  EXPECT_EQ(SavedProgress::GetAtkCount(animal, 0), 2);
  EXPECT_EQ(SavedProgress::GetAtkCount(animal, 1), 2);
  EXPECT_EQ(SavedProgress::GetSAtk(), 1);
  EXPECT_EQ(SavedProgress::GetPolicy(), SavedProgress::kPolicyNotGiven);
  EXPECT_EQ(SavedProgress::GetDMProgress(), SavedProgress::kDailyNotPlayed);
  EXPECT_EQ(SavedProgress::GetCurrentDM(), 0);
  EXPECT_EQ(SavedProgress::GetInfo(0), 0);
  EXPECT_EQ(SavedProgress::GetPlayerName(), "");
  EXPECT_EQ(SavedProgress::GetAdId(3), "");
  EXPECT_EQ(SavedProgress::GetCoins(), 0);

  // Reading a default writes nothing.
  EXPECT_FALSE(Stores::Progress().HasKey("Level0"));
  // Both keys were read above, through GetLevel(0) and GetAtkCount(0, 1). A getter that stored its
  // default would leave them behind, and HasKey could no longer tell a fresh installation from a
  // played one.
  EXPECT_FALSE(Stores::Progress().HasKey("Atk 0 Count1"));
}

// The key text of each family, spelled as the saved format has it.
struct KeyCase {
  std::string key;
  const char* expected;
};

// The spellings follow no common pattern, so each is written out: some families put an underscore
// before the number, "info" and "demo" start in lower case, and "IconImageclick_" has a small c
// where its accessor has a capital. AtkCount takes the animal first and the attack second, so (10,
// 1) gives "Atk 10 Count1". Values already saved under a key are found only while its text stays
// the same.
std::vector<KeyCase> KeyCases() {
  using S = SavedProgress;
  return {
      {S::Level(2), "Level2"},
      {S::Level(0), "Level0"},
      {S::Level(12), "Level12"},
      {S::HP(3), "HP3"},
      {S::MP(3), "MP3"},
      {S::Exp(1), "Exp1"},
      {S::MaxExp(1), "MaxExp1"},
      {S::EatStat(4), "EatStat4"},
      {S::DrinkStat(4), "DrinkStat4"},
      {S::Quest(2), "Quest2"},
      {S::PTex(2), "P_Tex2"},
      {S::PHat(2), "P_Hat2"},
      {S::AtkCount(2, 1), "Atk 2 Count1"},
      {S::AtkCount(0, 0), "Atk 0 Count0"},
      {S::AtkCount(10, 1), "Atk 10 Count1"},
      {S::HatOwned("CowboyHat", 3), "CowboyHat3"},
      {S::Player(), "Player"},
      {S::Tutorial(), "Tutorial"},
      {S::DMProgress(), "DM_Progress"},
      {S::CurrentDM(), "Current_DM"},
      {S::CDate(), "C_Date"},
      {S::Info(2), "info2"},
      {S::SAtk(), "S_Atk"},
      {S::Care(), "Care"},
      {S::Cake(), "Cake"},
      {S::Bone(), "Bone"},
      {S::Milk(), "Milk"},
      {S::Toy(), "Toy"},
      {S::Pack(1), "Pack1"},
      {S::PackUnlocked("JunglePack"), "JunglePack"},
      {S::SkinOwned("WolfSnow"), "WolfSnow"},
      {S::PlayerName(), "PlayerName"},
      {S::Started(), "Started"},
      {S::Unlock(), "Unlock"},
      {S::Scene(), "Scene"},
      {S::World(), "World"},
      {S::FreeMode(), "FreeMode"},
      {S::Demo(), "demo"},
      {S::SetTexture(), "setTexture"},
      {S::PlayerX(), "PlayerX"},
      {S::PlayerY(), "PlayerY"},
      {S::PlayerZ(), "PlayerZ"},
      {S::Policy(), "Policy"},
      {S::AdId(0), "ID_0"},
      {S::AdId(19), "ID_19"},
      {S::StoreLink(1), "storeLink1"},
      {S::ImgLink(1), "imgLink1"},
      {S::ImageName(1), "ImageName_1"},
      {S::IconStoreLink(2), "IconStoreLink2"},
      {S::IconImgLink(2), "IconImgLink2"},
      {S::IconImageName(2), "IconImageName_2"},
      {S::IconImageClick(2), "IconImageclick_2"},
  };
}

TEST_F(SavedProgressTest, KeysAreSpelledAsTheSavedFormat) {
  // The left side is a std::string, so this compares text and not pointers. A failure prints both
  // spellings, which is enough to find the entry in the table.
  for (const KeyCase& c : KeyCases()) EXPECT_EQ(c.key, c.expected);
}

// Each typed accessor reaches the key its family spells (a getter and a
// setter that disagree, or a typo in one, shows here as a wrong raw read).
TEST_F(SavedProgressTest, AccessorsReadAndWriteTheirOwnKey) {
  // The raw reads pass -1 as the fallback, a value no setter here writes, so a setter that used
  // another key shows up as -1.
  auto& p = Stores::Progress();
  SavedProgress::SetAtkCount(2, 1, 7);
  EXPECT_EQ(p.GetInt("Atk 2 Count1", -1), 7);
  EXPECT_EQ(SavedProgress::GetAtkCount(2, 1), 7);
  // Reads animal 1, attack 2 after writing animal 2, attack 1. A getter with its arguments swapped
  // would build "Atk 2 Count1" and return 7 in place of the default 2.
  EXPECT_EQ(SavedProgress::GetAtkCount(1, 2), 2) << "animal and attack id are not interchangeable";

  SavedProgress::SetLevel(2, 9);
  EXPECT_EQ(p.GetInt("Level2", -1), 9);
  SavedProgress::SetPTex(1, 3);
  EXPECT_EQ(p.GetInt("P_Tex1", -1), 3);
  SavedProgress::SetDMProgress(SavedProgress::kDailyPlaying);
  EXPECT_EQ(p.GetInt("DM_Progress", -1), 1);
  SavedProgress::SetInfo(2, 1);
  EXPECT_EQ(p.GetInt("info2", -1), 1);
  SavedProgress::SetIconImageClick(4, 1);
  EXPECT_EQ(p.GetInt("IconImageclick_4", -1), 1);
  SavedProgress::SetHatOwned("Crown", 2, 1);
  EXPECT_EQ(p.GetInt("Crown2", -1), 1);
  // The hat was given to animal 2 only; ownership is kept per hat and animal, so animal 1 still
  // reads 0.
  EXPECT_EQ(SavedProgress::GetHatOwned("Crown", 1), 0);

  SavedProgress::SetPlayerName("Ash");
  EXPECT_EQ(p.GetString("PlayerName"), "Ash");
  SavedProgress::SetAdId(11, "unit-11");
  EXPECT_EQ(p.GetString("ID_11"), "unit-11");
  SavedProgress::SetImageName(0, "promo0.png");
  EXPECT_EQ(p.GetString("ImageName_0"), "promo0.png");

  SavedProgress::SetPlayerX(1.5f);
  SavedProgress::SetPlayerY(-2.0f);
  SavedProgress::SetPlayerZ(30.25f);
  // X is read through its raw key, Y and Z through their getters. Three different values, one of
  // them negative, expose axes that share or swap a key.
  EXPECT_FLOAT_EQ(p.GetFloat("PlayerX"), 1.5f);
  EXPECT_FLOAT_EQ(SavedProgress::GetPlayerY(), -2.0f);
  EXPECT_FLOAT_EQ(SavedProgress::GetPlayerZ(), 30.25f);
}

// Everything of one animal, written through the accessors.
struct AnimalProgress {
  // Load and the tests fill this by position. All twelve fields are ints, so a changed order still
  // compiles and quietly puts values in the wrong field; change it here, in Load and in the braces
  // together.
  int level, hp, mp, exp, maxExp, eat, drink, quest, tex, hat, fireBalls, energyBalls;
};

// Attack 0 carries fireBalls and attack 1 energyBalls; Load has to use the same pairing.
void Save(int animal, const AnimalProgress& a) {
  SavedProgress::SetLevel(animal, a.level);
  SavedProgress::SetHP(animal, a.hp);
  SavedProgress::SetMP(animal, a.mp);
  SavedProgress::SetExp(animal, a.exp);
  SavedProgress::SetMaxExp(animal, a.maxExp);
  SavedProgress::SetEatStat(animal, a.eat);
  SavedProgress::SetDrinkStat(animal, a.drink);
  SavedProgress::SetQuest(animal, a.quest);
  SavedProgress::SetPTex(animal, a.tex);
  SavedProgress::SetPHat(animal, a.hat);
  SavedProgress::SetAtkCount(animal, 0, a.fireBalls);
  SavedProgress::SetAtkCount(animal, 1, a.energyBalls);
}

// Fields the animal never saved come back as their defaults, so loading an untouched animal gives
// the record of a fresh start.
AnimalProgress Load(int animal) {
  return {SavedProgress::GetLevel(animal),      SavedProgress::GetHP(animal),         SavedProgress::GetMP(animal),
          SavedProgress::GetExp(animal),        SavedProgress::GetMaxExp(animal),     SavedProgress::GetEatStat(animal),
          SavedProgress::GetDrinkStat(animal),  SavedProgress::GetQuest(animal),      SavedProgress::GetPTex(animal),
          SavedProgress::GetPHat(animal),       SavedProgress::GetAtkCount(animal, 0), SavedProgress::GetAtkCount(animal, 1)};
}

// Uses EXPECT throughout, so one run reports every field that differs. The trace adds the animal's
// number, since a failure here has the same line whichever call caused it.
void ExpectSame(const AnimalProgress& got, const AnimalProgress& want, int animal) {
  SCOPED_TRACE("animal " + std::to_string(animal));
  EXPECT_EQ(got.level, want.level);
  EXPECT_EQ(got.hp, want.hp);
  EXPECT_EQ(got.mp, want.mp);
  EXPECT_EQ(got.exp, want.exp);
  EXPECT_EQ(got.maxExp, want.maxExp);
  EXPECT_EQ(got.eat, want.eat);
  EXPECT_EQ(got.drink, want.drink);
  EXPECT_EQ(got.quest, want.quest);
  EXPECT_EQ(got.tex, want.tex);
  EXPECT_EQ(got.hat, want.hat);
  EXPECT_EQ(got.fireBalls, want.fireBalls);
  EXPECT_EQ(got.energyBalls, want.energyBalls);
}

// Animals 1 and 11 and 21 share digits: a key built without its number
// boundaries (or with the attack id in the wrong place) would mix them.
TEST_F(SavedProgressTest, KeysOfDifferentAnimalsNeverMix) {
  // In every field the three records hold three different values, so a value leaking from one
  // animal to another cannot pass unnoticed. The 0 fireBalls of animal 1 also shows that a stored
  // zero is returned as it is and not replaced by the default 2.
  const AnimalProgress defaults{1, 75, 50, 0, 75, 30, 30, 0, 0, 0, 2, 2};
  const AnimalProgress one{4, 96, 59, 12, 140, 60, 70, 3, 2, 1, 0, 5};
  const AnimalProgress eleven{9, 131, 74, 40, 300, 110, 120, 8, 1, 3, 6, 1};
  // Animal 11 is checked before it is saved, to see that writing 1 does not reach it, and animal 1
  // is checked again after 11 is written, for the opposite direction.
  Save(1, one);
  ExpectSame(Load(0), defaults, 0);
  ExpectSame(Load(2), defaults, 2);
  ExpectSame(Load(11), defaults, 11);
  Save(11, eleven);
  ExpectSame(Load(1), one, 1);
  ExpectSame(Load(11), eleven, 11);
  ExpectSame(Load(21), defaults, 21);
}

// PayScore adds to the coins while PayPrice takes from them, and each call returns the new
// balance: 400 + 250 = 650, + 1000 for the video = 1650, - 600 = 1050.
TEST_F(SavedProgressTest, CoinChanges) {
  SavedProgress::SetCoins(400);
  EXPECT_EQ(SavedProgress::PayScore(250), 650);
  EXPECT_EQ(SavedProgress::GetCoins(), 650);
  EXPECT_EQ(SavedProgress::GrantVideoCoins(), 1650);
  EXPECT_EQ(SavedProgress::PayPrice(600), 1050);
  EXPECT_EQ(Stores::Currency().Get("coins"), 1050) << "the coins fund, by its saved name";
}

// Tests both sides of the price: 999 is refused and left whole, 1000 is accepted and leaves 0, and
// the next try is refused again.
TEST_F(SavedProgressTest, ReviveWithCoinsNeedsTheWholeCost) {
  SavedProgress::SetCoins(999);
  EXPECT_FALSE(SavedProgress::CanPayRevive());
  EXPECT_FALSE(SavedProgress::PayRevive());
  EXPECT_EQ(SavedProgress::GetCoins(), 999) << "a refused revive takes nothing";

  SavedProgress::SetCoins(1000);
  // Asking must not take anything: with exactly 1000 coins, the payment on the next line succeeds
  // only if this call left them alone.
  EXPECT_TRUE(SavedProgress::CanPayRevive());
  EXPECT_TRUE(SavedProgress::PayRevive());
  EXPECT_EQ(SavedProgress::GetCoins(), 0);
  EXPECT_FALSE(SavedProgress::PayRevive());
}

// Puts the system clock back even when a check fails half-way.
struct FixedClock {
  // The clock stays set for the lifetime of the object, so it has to be a named local; a temporary
  // would restore the system clock at the end of its own statement.
  explicit FixedClock(Clock::TimePoint at) { Clock::SetNowForTests(at); }
  ~FixedClock() { Clock::UseSystemClock(); }
};

TEST_F(SavedProgressTest, ResetDateReadsTodayUntilWritten) {
  // The extra 15 hours keep the instant off a whole number of days, so the midnight expected below
  // has to come from Today dropping the time of day.
  const FixedClock clock(Clock::TimePoint{} + std::chrono::hours(24 * 19000 + 15));
  const std::string today = SavedProgress::DateText(SavedProgress::Today());
  EXPECT_TRUE(today.ends_with("T00:00:00")) << today;
  EXPECT_EQ(SavedProgress::GetCDate(), today);
  // The default is worked out at each read. If reading stored it, the date would stop following
  // the clock.
  EXPECT_FALSE(Stores::Progress().HasKey("C_Date"));

  // A written date comes back exactly as given, time of day included, and is not cut to midnight.
  SavedProgress::SetCDate("2023-12-31T23:59:59");
  EXPECT_EQ(SavedProgress::GetCDate(), "2023-12-31T23:59:59");
}

TEST_F(SavedProgressTest, DateTextReadsBackWhatItWrites) {
  // The day of the year and of the week are not set here, and the text does not hold them, so the
  // values checked further down are worked out by ParseDateText. One-digit parts such as month 2
  // and second 9 test the padding to two digits.
  CalendarTime t;
  t.year = 2024;
  t.month = 2;
  t.day = 29;
  t.hour = 7;
  t.minute = 5;
  t.second = 9;
  const std::string text = SavedProgress::DateText(t);
  EXPECT_EQ(text, "2024-02-29T07:05:09");
  const auto back = SavedProgress::ParseDateText(text);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->year, 2024);
  EXPECT_EQ(back->month, 2);
  EXPECT_EQ(back->day, 29);
  EXPECT_EQ(back->hour, 7);
  EXPECT_EQ(back->minute, 5);
  EXPECT_EQ(back->second, 9);
  // 31 days of January plus 29 make 60, so days of the year count from 1.
  EXPECT_EQ(back->dayOfYear, 60);
  EXPECT_EQ(back->dayOfWeek, 4) << "29 February 2024 was a Thursday";

  // The same day from the clock: what the daily reset compares.
  const auto now = Clock::Local(Clock::TimePoint{} + std::chrono::hours(24 * 19000));
  // The text carries no day numbers, so both must be derived again by the same counting as
  // Clock::Local; a different starting number would make one date look like two days.
  const auto parsed = SavedProgress::ParseDateText(SavedProgress::DateText(now));
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(parsed->dayOfYear, now.dayOfYear);
  EXPECT_EQ(parsed->dayOfWeek, now.dayOfWeek);
}

TEST_F(SavedProgressTest, DateTextRefusesWhatItDidNotWrite) {
  // Each text fails for its own reason: no text, days missing from that month or year, month 13 or
  // 0, hour 24, minute 60, a one-digit month, a space for the T, a trailing space, a sign, another
  // date format. "+024" keeps the full length, so a check on length alone would let it through.
  for (const char* text : {"", "2024-02-30T00:00:00", "2023-02-29T00:00:00", "2024-13-01T00:00:00",
                           "2024-01-01T24:00:00", "2024-01-01T00:60:00", "2024-1-01T00:00:00",
                           "2024-01-01 00:00:00", "2024-01-01T00:00:00 ", "+024-01-01T00:00:00",
                           "2024-00-01T00:00:00", "3/7/2024 6:05:09 PM"}) {
    // The quotes make the empty text and the trailing space visible in a failure message.
    EXPECT_FALSE(SavedProgress::ParseDateText(text).has_value()) << '"' << text << '"';
  }
  // 2000 divides by 400 and so has a 29 February, unlike other century years such as 1900; a
  // parser that refused every century would fail here.
  EXPECT_TRUE(SavedProgress::ParseDateText("2000-02-29T00:00:00").has_value()) << "a leap century";
}

}  // namespace
}  // namespace wildkin
