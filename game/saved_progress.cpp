/*
 * Builds the text of each saved key and reads or writes its value through two stores: progress for
 * numbers and text, currency for the coin balance. A getter and its setter call the same key
 * function, so a spelling exists once, and the small helpers at the top pass the key on to the
 * store. Defaults are supplied by the getters at read time and are not written back here. The
 * saved date makes a round trip as text through DateText and ParseDateText, while the coin helpers
 * turn payments into signed changes of one balance.
 */
#include "game/saved_progress.h"

#include <fmt/format.h>

#include <charconv>
#include <chrono>

#include "platform/engine/log.h"
#include "platform/store/stores.h"

namespace wildkin {

namespace {

// With no separator, a prefix that ends in a digit runs into the number: "A1" with 2 and "A" with
// 12 give the same key.
std::string Numbered(std::string_view prefix, int n) { return fmt::format("{}{}", prefix, n); }

// An absent key yields defaultValue, so a getter cannot tell a value never saved from one saved
// equal to its default. Changing a default alters what players without that key read.
int GetInt(const std::string& key, int defaultValue) { return Stores::Progress().GetInt(key, defaultValue); }
void SetInt(const std::string& key, int value) { Stores::Progress().SetInt(key, value); }
float GetFloat(const std::string& key) { return Stores::Progress().GetFloat(key, 0.0f); }
void SetFloat(const std::string& key, float value) { Stores::Progress().SetFloat(key, value); }
std::string GetString(const std::string& key) { return Stores::Progress().GetString(key, ""); }
void SetString(const std::string& key, std::string_view value) { Stores::Progress().SetString(key, value); }

// Reads a whole unsigned number of exactly `width` digits at `at`.
bool ReadNumber(std::string_view text, size_t at, size_t width, int& out) {
  // Must precede the loop, because indexing a string_view past its end is undefined.
  if (at + width > text.size()) return false;
  // Digits are tested first because from_chars would accept a leading minus and would stop quietly
  // at the first non-digit, so "-1" or "1x" would pass as numbers.
  for (size_t i = at; i < at + width; ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  // from_chars needs no terminating zero, so the field is read in place: in "2026-12-23T00:00:00",
  // at 5 with width 2, it reads "12" and out becomes 12.
  const char* first = text.data() + at;
  return std::from_chars(first, first + width, out).ec == std::errc{};
}

}  // namespace

// ---- Per-animal keys ----------------------------------------------------------

std::string SavedProgress::Level(int animal) { return Numbered("Level", animal); }
int SavedProgress::GetLevel(int animal) { return GetInt(Level(animal), 1); }
void SavedProgress::SetLevel(int animal, int value) { SetInt(Level(animal), value); }

std::string SavedProgress::HP(int animal) { return Numbered("HP", animal); }
int SavedProgress::GetHP(int animal) { return GetInt(HP(animal), 75); }
// The value is passed on as given, with no clamping here or in the getter, so limits have to come
// from the caller.
void SavedProgress::SetHP(int animal, int value) { SetInt(HP(animal), value); }

std::string SavedProgress::MP(int animal) { return Numbered("MP", animal); }
int SavedProgress::GetMP(int animal) { return GetInt(MP(animal), 50); }
void SavedProgress::SetMP(int animal, int value) { SetInt(MP(animal), value); }

std::string SavedProgress::Exp(int animal) { return Numbered("Exp", animal); }
int SavedProgress::GetExp(int animal) { return GetInt(Exp(animal), 0); }
void SavedProgress::SetExp(int animal, int value) { SetInt(Exp(animal), value); }

std::string SavedProgress::MaxExp(int animal) { return Numbered("MaxExp", animal); }
int SavedProgress::GetMaxExp(int animal) { return GetInt(MaxExp(animal), 75); }
// Exp, MaxExp and Level are independent entries: writing one leaves the others alone, so a caller
// that changes several makes one call for each.
void SavedProgress::SetMaxExp(int animal, int value) { SetInt(MaxExp(animal), value); }

std::string SavedProgress::EatStat(int animal) { return Numbered("EatStat", animal); }
int SavedProgress::GetEatStat(int animal) { return GetInt(EatStat(animal), 30); }
void SavedProgress::SetEatStat(int animal, int value) { SetInt(EatStat(animal), value); }

std::string SavedProgress::DrinkStat(int animal) { return Numbered("DrinkStat", animal); }
int SavedProgress::GetDrinkStat(int animal) { return GetInt(DrinkStat(animal), 30); }
void SavedProgress::SetDrinkStat(int animal, int value) { SetInt(DrinkStat(animal), value); }

std::string SavedProgress::Quest(int animal) { return Numbered("Quest", animal); }
int SavedProgress::GetQuest(int animal) { return GetInt(Quest(animal), 0); }
void SavedProgress::SetQuest(int animal, int value) { SetInt(Quest(animal), value); }

std::string SavedProgress::PTex(int animal) { return Numbered("P_Tex", animal); }
int SavedProgress::GetPTex(int animal) { return GetInt(PTex(animal), 0); }
void SavedProgress::SetPTex(int animal, int value) { SetInt(PTex(animal), value); }

std::string SavedProgress::PHat(int animal) { return Numbered("P_Hat", animal); }
int SavedProgress::GetPHat(int animal) { return GetInt(PHat(animal), 0); }
void SavedProgress::SetPHat(int animal, int value) { SetInt(PHat(animal), value); }

// The text between the two numbers keeps the pair unambiguous. Animal 1 with attack 12 gives "Atk
// 1 Count12", while animal 11 with attack 2 gives "Atk 11 Count2".
std::string SavedProgress::AtkCount(int animal, int attackId) {
  return fmt::format("Atk {} Count{}", animal, attackId);
}
// An unsaved count reads as 2, so the starting uses need no set-up write. A saved 0 stays 0, so
// spent uses do not come back through the default.
int SavedProgress::GetAtkCount(int animal, int attackId) { return GetInt(AtkCount(animal, attackId), 2); }
void SavedProgress::SetAtkCount(int animal, int attackId, int value) { SetInt(AtkCount(animal, attackId), value); }

// The hat's object name is the prefix, so renaming the object would leave ownership saved under
// the old name unread.
std::string SavedProgress::HatOwned(std::string_view hatName, int animal) { return Numbered(hatName, animal); }
int SavedProgress::GetHatOwned(std::string_view hatName, int animal) { return GetInt(HatOwned(hatName, animal), 0); }
void SavedProgress::SetHatOwned(std::string_view hatName, int animal, int value) {
  SetInt(HatOwned(hatName, animal), value);
}

// ---- Game-wide keys -----------------------------------------------------------

std::string SavedProgress::Player() { return "Player"; }
int SavedProgress::GetPlayer() { return GetInt(Player(), 0); }
void SavedProgress::SetPlayer(int value) { SetInt(Player(), value); }

std::string SavedProgress::Tutorial() { return "Tutorial"; }
int SavedProgress::GetTutorial() { return GetInt(Tutorial(), 0); }
void SavedProgress::SetTutorial(int value) { SetInt(Tutorial(), value); }

std::string SavedProgress::DMProgress() { return "DM_Progress"; }
int SavedProgress::GetDMProgress() { return GetInt(DMProgress(), kDailyNotPlayed); }
void SavedProgress::SetDMProgress(int value) { SetInt(DMProgress(), value); }

std::string SavedProgress::CurrentDM() { return "Current_DM"; }
int SavedProgress::GetCurrentDM() { return GetInt(CurrentDM(), 0); }
void SavedProgress::SetCurrentDM(int value) { SetInt(CurrentDM(), value); }

std::string SavedProgress::CDate() { return "C_Date"; }
bool SavedProgress::HasCDate() { return Stores::Progress().HasKey(CDate()); }
// The fallback text is built on each call, even when a date is saved, because arguments are
// evaluated before the store is asked. It is not stored, so an unsaved date moves along with the
// calendar; HasCDate tells the two cases apart.
std::string SavedProgress::GetCDate() { return Stores::Progress().GetString(CDate(), DateText(Today())); }
void SavedProgress::SetCDate(std::string_view value) { SetString(CDate(), value); }

CalendarTime SavedProgress::Today() {
  CalendarTime today = Clock::Local();
  // Clearing the time gives the same text for the whole day, whatever the hour of the call.
  today.hour = today.minute = today.second = 0;
  return today;
}

std::string SavedProgress::DateText(const CalendarTime& at) {
  // Zero padding gives exactly 19 characters for years 0 to 9999, with the separators where
  // ParseDateText demands them. 5 March 2026 at midnight becomes "2026-03-05T00:00:00"; unpadded
  // fields would shorten it and the parse would refuse it.
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", at.year, at.month, at.day, at.hour, at.minute,
                     at.second);
}

std::optional<CalendarTime> SavedProgress::ParseDateText(std::string_view text) {
  // "YYYY-MM-DDTHH:MM:SS", nothing before or after.
  CalendarTime t;
  // The length is tested first and || stops at the first failure, so the indexing after it stays
  // in bounds.
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
      text[16] != ':')
    return std::nullopt;
  // The fields start at 0, 5, 8, 11, 14 and 17. ReadNumber takes digits alone, so none can be
  // negative and the time needs only upper limits below.
  if (!ReadNumber(text, 0, 4, t.year) || !ReadNumber(text, 5, 2, t.month) || !ReadNumber(text, 8, 2, t.day) ||
      !ReadNumber(text, 11, 2, t.hour) || !ReadNumber(text, 14, 2, t.minute) || !ReadNumber(text, 17, 2, t.second))
    return std::nullopt;
  // The calendar knows the month lengths and leap years; the day numbers of
  // the year and the week follow from the day count.
  namespace ch = std::chrono;
  // Building the date checks nothing: month 13 or 30 February is held as given until ok() is
  // asked.
  const ch::year_month_day date{ch::year{t.year}, ch::month{static_cast<unsigned>(t.month)},
                                ch::day{static_cast<unsigned>(t.day)}};
  // Has to come before the conversion to days, where a day too large would roll into the next
  // month and an invalid month gives an unspecified count. 2026-02-29 is refused here and
  // 2028-02-29 passes. Second 60 is accepted, the value a leap second takes.
  if (!date.ok() || t.hour > 23 || t.minute > 59 || t.second > 60) return std::nullopt;
  const ch::sys_days days{date};
  // Counts from 1 January of the same year and adds 1, so that day itself is 1. For 2026-12-23 the
  // difference is 356 and the result 357.
  t.dayOfYear = static_cast<int>((days - ch::sys_days{date.year() / ch::January / 1}).count()) + 1;
  t.dayOfWeek = static_cast<int>(ch::weekday{days}.c_encoding());  // 0 = Sunday, as CalendarTime counts
  return t;
}

int SavedProgress::DaysBetween(const CalendarTime& from, const CalendarTime& to) {
  namespace chr = std::chrono;
  // Turns the calendar fields into one running day count, so subtraction works across month and
  // year ends. The dates must be valid, as ok() is not tested here.
  const auto days = [](const CalendarTime& c) {
    return chr::sys_days{chr::year_month_day{chr::year{c.year}, chr::month{static_cast<unsigned>(c.month)},
                                             chr::day{static_cast<unsigned>(c.day)}}};
  };
  // From 2026-12-31 at 23:59:59 to 2027-01-01 at 00:00:00 the result is 1, though one second has
  // passed; swapping the arguments gives -1.
  return static_cast<int>((days(to) - days(from)).count());
}

// The key follows the position and not the hint's content, so reordering the hint list would carry
// closed marks over to other hints.
std::string SavedProgress::Info(int hintPosition) { return Numbered("info", hintPosition); }
int SavedProgress::GetInfo(int hintPosition) { return GetInt(Info(hintPosition), 0); }
void SavedProgress::SetInfo(int hintPosition, int value) { SetInt(Info(hintPosition), value); }

std::string SavedProgress::SAtk() { return "S_Atk"; }
// One count serves the whole game, unlike AtkCount, which is kept for each animal.
int SavedProgress::GetSAtk() { return GetInt(SAtk(), 1); }
void SavedProgress::SetSAtk(int value) { SetInt(SAtk(), value); }

std::string SavedProgress::Care() { return "Care"; }
int SavedProgress::GetCare() { return GetInt(Care(), 0); }
void SavedProgress::SetCare(int value) { SetInt(Care(), value); }

std::string SavedProgress::Cake() { return "Cake"; }
std::string SavedProgress::Bone() { return "Bone"; }
std::string SavedProgress::Milk() { return "Milk"; }
std::string SavedProgress::Toy() { return "Toy"; }
int SavedProgress::GetCake() { return GetInt(Cake(), 0); }
int SavedProgress::GetBone() { return GetInt(Bone(), 0); }
int SavedProgress::GetMilk() { return GetInt(Milk(), 0); }
int SavedProgress::GetToy() { return GetInt(Toy(), 0); }
void SavedProgress::SetCake(int value) { SetInt(Cake(), value); }
void SavedProgress::SetBone(int value) { SetInt(Bone(), value); }
void SavedProgress::SetMilk(int value) { SetInt(Milk(), value); }
void SavedProgress::SetToy(int value) { SetInt(Toy(), value); }

// Progress is tied to the pack's position but its unlocking, below, to its id, so moving a pack in
// the list changes the first and keeps the second.
std::string SavedProgress::Pack(int packPosition) { return Numbered("Pack", packPosition); }
int SavedProgress::GetPack(int packPosition) { return GetInt(Pack(packPosition), 0); }
void SavedProgress::SetPack(int packPosition, int value) { SetInt(Pack(packPosition), value); }

// The id is the whole key and shares one namespace with the other progress keys: a pack id "Cake"
// would read and write that reward's entry.
std::string SavedProgress::PackUnlocked(std::string_view packId) { return std::string(packId); }
int SavedProgress::GetPackUnlocked(std::string_view packId) { return GetInt(PackUnlocked(packId), 0); }
void SavedProgress::SetPackUnlocked(std::string_view packId, int value) { SetInt(PackUnlocked(packId), value); }

// Unlike a hat key, this one holds no animal number, so an owned skin is owned whichever animal is
// chosen. A texture name must likewise differ from the other keys.
std::string SavedProgress::SkinOwned(std::string_view textureName) { return std::string(textureName); }
int SavedProgress::GetSkinOwned(std::string_view textureName) { return GetInt(SkinOwned(textureName), 0); }
void SavedProgress::SetSkinOwned(std::string_view textureName, int value) { SetInt(SkinOwned(textureName), value); }

std::string SavedProgress::PlayerName() { return "PlayerName"; }
std::string SavedProgress::GetPlayerName() { return GetString(PlayerName()); }
void SavedProgress::SetPlayerName(std::string_view value) { SetString(PlayerName(), value); }

std::string SavedProgress::Started() { return "Started"; }
int SavedProgress::GetStarted() { return GetInt(Started(), 0); }
void SavedProgress::SetStarted(int value) { SetInt(Started(), value); }

std::string SavedProgress::Unlock() { return "Unlock"; }
int SavedProgress::GetUnlock() { return GetInt(Unlock(), 0); }
void SavedProgress::SetUnlock(int value) { SetInt(Unlock(), value); }

std::string SavedProgress::Scene() { return "Scene"; }
int SavedProgress::GetScene() { return GetInt(Scene(), 0); }
void SavedProgress::SetScene(int value) { SetInt(Scene(), value); }

std::string SavedProgress::World() { return "World"; }
int SavedProgress::GetWorld() { return GetInt(World(), 0); }
void SavedProgress::SetWorld(int value) { SetInt(World(), value); }

std::string SavedProgress::FreeMode() { return "FreeMode"; }
int SavedProgress::GetFreeMode() { return GetInt(FreeMode(), 0); }
void SavedProgress::SetFreeMode(int value) { SetInt(FreeMode(), value); }

std::string SavedProgress::Demo() { return "demo"; }
int SavedProgress::GetDemo() { return GetInt(Demo(), 0); }
void SavedProgress::SetDemo(int value) { SetInt(Demo(), value); }

// This returns the key text and writes nothing, despite its verb; SetSetTexture does the writing.
std::string SavedProgress::SetTexture() { return "setTexture"; }
int SavedProgress::GetSetTexture() { return GetInt(SetTexture(), 0); }
void SavedProgress::SetSetTexture(int value) { SetInt(SetTexture(), value); }

std::string SavedProgress::PlayerX() { return "PlayerX"; }
std::string SavedProgress::PlayerY() { return "PlayerY"; }
std::string SavedProgress::PlayerZ() { return "PlayerZ"; }
// Each coordinate is a separate entry that reads as 0 when absent, so an unsaved position looks
// the same as a saved origin.
float SavedProgress::GetPlayerX() { return GetFloat(PlayerX()); }
float SavedProgress::GetPlayerY() { return GetFloat(PlayerY()); }
float SavedProgress::GetPlayerZ() { return GetFloat(PlayerZ()); }
void SavedProgress::SetPlayerX(float value) { SetFloat(PlayerX(), value); }
void SavedProgress::SetPlayerY(float value) { SetFloat(PlayerY(), value); }
void SavedProgress::SetPlayerZ(float value) { SetFloat(PlayerZ(), value); }

std::string SavedProgress::Policy() { return "Policy"; }
// Both consent states are nonzero, so callers must compare with the named constants; a plain truth
// test would take "not given" for consent.
int SavedProgress::GetPolicy() { return GetInt(Policy(), kPolicyNotGiven); }
void SavedProgress::SetPolicy(int value) { SetInt(Policy(), value); }

std::string SavedProgress::AdId(int slot) {
  // An outside slot is only logged, and its key is still returned: slot 20 gives "ID_20", which
  // the getter and setter then use. Both come through here, so either one logs.
  if (slot < 0 || slot >= kAdIdSlots) Log::Warningf("SavedProgress: ad id slot {} is outside 0..19", slot);
  return Numbered("ID_", slot);
}
std::string SavedProgress::GetAdId(int slot) { return GetString(AdId(slot)); }
void SavedProgress::SetAdId(int slot, std::string_view value) { SetString(AdId(slot), value); }

std::string SavedProgress::StoreLink(int n) { return Numbered("storeLink", n); }
std::string SavedProgress::ImgLink(int n) { return Numbered("imgLink", n); }
std::string SavedProgress::ImageName(int n) { return Numbered("ImageName_", n); }
std::string SavedProgress::GetStoreLink(int n) { return GetString(StoreLink(n)); }
std::string SavedProgress::GetImgLink(int n) { return GetString(ImgLink(n)); }
std::string SavedProgress::GetImageName(int n) { return GetString(ImageName(n)); }
void SavedProgress::SetStoreLink(int n, std::string_view value) { SetString(StoreLink(n), value); }
void SavedProgress::SetImgLink(int n, std::string_view value) { SetString(ImgLink(n), value); }
void SavedProgress::SetImageName(int n, std::string_view value) { SetString(ImageName(n), value); }

std::string SavedProgress::IconStoreLink(int n) { return Numbered("IconStoreLink", n); }
std::string SavedProgress::IconImgLink(int n) { return Numbered("IconImgLink", n); }
std::string SavedProgress::IconImageName(int n) { return Numbered("IconImageName_", n); }
// The stored spelling has a small c in "click", unlike the method name, and has to stay so for
// saved marks to be found.
std::string SavedProgress::IconImageClick(int n) { return Numbered("IconImageclick_", n); }
std::string SavedProgress::GetIconStoreLink(int n) { return GetString(IconStoreLink(n)); }
std::string SavedProgress::GetIconImgLink(int n) { return GetString(IconImgLink(n)); }
std::string SavedProgress::GetIconImageName(int n) { return GetString(IconImageName(n)); }
int SavedProgress::GetIconImageClick(int n) { return GetInt(IconImageClick(n), 0); }
void SavedProgress::SetIconStoreLink(int n, std::string_view value) { SetString(IconStoreLink(n), value); }
void SavedProgress::SetIconImgLink(int n, std::string_view value) { SetString(IconImgLink(n), value); }
void SavedProgress::SetIconImageName(int n, std::string_view value) { SetString(IconImageName(n), value); }
void SavedProgress::SetIconImageClick(int n, int value) { SetInt(IconImageClick(n), value); }

// ---- Coins --------------------------------------------------------------------

int SavedProgress::GetCoins() { return Stores::Currency().Get(kCoins); }
// Replaces the balance outright, whereas the helpers below apply a change to it.
void SavedProgress::SetCoins(int value) { Stores::Currency().Set(kCoins, value); }

int SavedProgress::PayScore(int score) { return Stores::Currency().Increase(kCoins, score); }

// A balance equal to the cost is enough.
bool SavedProgress::CanPayRevive(int cost) { return GetCoins() >= cost; }

bool SavedProgress::PayRevive(int cost) {
  // The test comes before the charge so that a refusal leaves the balance untouched. At the
  // default cost, 1000 coins pay and leave 0, while 999 return false and stay 999.
  if (!CanPayRevive(cost)) return false;
  Stores::Currency().Increase(kCoins, -cost);
  return true;
}

int SavedProgress::GrantVideoCoins(int amount) { return Stores::Currency().Increase(kCoins, amount); }

// The price is passed as a positive number and negated here. Nothing compares it with the balance
// first, in contrast to PayRevive, so the caller must have done that.
int SavedProgress::PayPrice(int price) { return Stores::Currency().Increase(kCoins, -price); }

}  // namespace wildkin
