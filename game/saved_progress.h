#pragma once
// The one table of saved keys: every progress-store key the game reads or
// writes is spelled here and nowhere else, with its type and default, and
// every change of the coin balance is a named helper. The spellings are a
// persisted format; changing one loses players' saves.
//
// For each key family X: X(...) returns the key text, GetX(...) reads it with
// the table's default, SetX(..., value) writes it. Numbers are appended as
// plain decimal text with no separator: Level(2) is "Level2".

#include <optional>
#include <string>
#include <string_view>

#include "platform/io/clock.h"

namespace wildkin {

class SavedProgress {
 public:
  // ---- Per-animal keys ----------------------------------------------------

  static std::string Level(int animal);      // "Level" + animal, default 1
  static int GetLevel(int animal);
  static void SetLevel(int animal, int value);

  static std::string HP(int animal);         // maximum health, default 75
  static int GetHP(int animal);
  static void SetHP(int animal, int value);

  static std::string MP(int animal);         // maximum mana, default 50
  static int GetMP(int animal);
  static void SetMP(int animal, int value);

  static std::string Exp(int animal);        // experience toward the next level, default 0
  static int GetExp(int animal);
  static void SetExp(int animal, int value);

  static std::string MaxExp(int animal);     // experience needed for the next level, default 75
  static int GetMaxExp(int animal);
  static void SetMaxExp(int animal, int value);

  static std::string EatStat(int animal);    // size of the hunger meter, default 30
  static int GetEatStat(int animal);
  static void SetEatStat(int animal, int value);

  static std::string DrinkStat(int animal);  // size of the thirst meter, default 30
  static int GetDrinkStat(int animal);
  static void SetDrinkStat(int animal, int value);

  static std::string Quest(int animal);      // quest index to play next, default 0
  static int GetQuest(int animal);
  static void SetQuest(int animal, int value);

  static std::string PTex(int animal);       // "P_Tex" + animal: chosen skin, default 0
  static int GetPTex(int animal);
  static void SetPTex(int animal, int value);

  static std::string PHat(int animal);       // "P_Hat" + animal: chosen hat, default 0
  static int GetPHat(int animal);
  static void SetPHat(int animal, int value);

  // "Atk " + animal + " Count" + attack id: remaining uses of magic attack
  // 0 (fire ball) or 1 (energy ball), default 2.
  static std::string AtkCount(int animal, int attackId);
  static int GetAtkCount(int animal, int attackId);
  static void SetAtkCount(int animal, int attackId, int value);

  // Hat object name + animal: 1 = that hat is owned for this animal.
  static std::string HatOwned(std::string_view hatName, int animal);
  static int GetHatOwned(std::string_view hatName, int animal);
  static void SetHatOwned(std::string_view hatName, int animal, int value);

  // ---- Game-wide keys -----------------------------------------------------

  static std::string Player();               // chosen animal index, default 0
  static int GetPlayer();
  static void SetPlayer(int value);

  static std::string Tutorial();             // 1 = finished or skipped, default 0
  static int GetTutorial();
  static void SetTutorial(int value);

  // "DM_Progress": 0 today's mission not played, 1 being played, 2 completed.
  static constexpr int kDailyNotPlayed = 0;
  static constexpr int kDailyPlaying = 1;
  static constexpr int kDailyCompleted = 2;
  static std::string DMProgress();
  static int GetDMProgress();
  static void SetDMProgress(int value);

  static std::string CurrentDM();            // "Current_DM": next daily mission, default 0
  static int GetCurrentDM();
  static void SetCurrentDM(int value);

  // "C_Date": date of the last daily mission reset, as DateText writes it;
  // absent, it reads as today's date at midnight.
  static std::string CDate();
  static bool HasCDate();
  static std::string GetCDate();
  static void SetCDate(std::string_view value);
  // Today's local date at midnight.
  static CalendarTime Today();
  // The saved date-and-time text, ISO 8601 local time without a zone
  // ("2026-12-23T00:00:00"), and its parse; nullopt for text that is not
  // such a date.
  static std::string DateText(const CalendarTime& at);
  static std::optional<CalendarTime> ParseDateText(std::string_view text);
  // Calendar days from `from` to `to` (times of day ignored; negative when
  // `to` is earlier).
  static int DaysBetween(const CalendarTime& from, const CalendarTime& to);

  // "info" + position in the hint list: 1 = that hint was closed.
  static std::string Info(int hintPosition);
  static int GetInfo(int hintPosition);
  static void SetInfo(int hintPosition, int value);

  static std::string SAtk();                 // "S_Atk": special attack uses, default 1
  static int GetSAtk();
  static void SetSAtk(int value);

  static std::string Care();                 // 1 = the care guide was finished
  static int GetCare();
  static void SetCare(int value);

  // Care rewards, each set to 4 by the care screen's reward buttons.
  static std::string Cake();
  static std::string Bone();
  static std::string Milk();
  static std::string Toy();
  static int GetCake();
  static int GetBone();
  static int GetMilk();
  static int GetToy();
  static void SetCake(int value);
  static void SetBone(int value);
  static void SetMilk(int value);
  static void SetToy(int value);

  // "Pack" + pack position: ads watched toward that collection pack.
  static std::string Pack(int packPosition);
  static int GetPack(int packPosition);
  static void SetPack(int packPosition, int value);

  // A collection pack's PackID itself: 1 = unlocked.
  static std::string PackUnlocked(std::string_view packId);
  static int GetPackUnlocked(std::string_view packId);
  static void SetPackUnlocked(std::string_view packId, int value);

  // A skin texture's object name itself: 1 = owned.
  static std::string SkinOwned(std::string_view textureName);
  static int GetSkinOwned(std::string_view textureName);
  static void SetSkinOwned(std::string_view textureName, int value);

  static std::string PlayerName();           // string, default empty
  static std::string GetPlayerName();
  static void SetPlayerName(std::string_view value);

  static std::string Started();              // 1 after the first name entry
  static int GetStarted();
  static void SetStarted(int value);

  static std::string Unlock();               // 1 = the city world opens
  static int GetUnlock();
  static void SetUnlock(int value);

  static std::string Scene();                // last world on the main menu: 1 city, 0 jungle
  static int GetScene();
  static void SetScene(int value);

  static std::string World();                // selection screen world: 0 levels, 1 stunts
  static int GetWorld();
  static void SetWorld(int value);

  static std::string FreeMode();             // 1 = free mode chosen
  static int GetFreeMode();
  static void SetFreeMode(int value);

  static std::string Demo();                 // "demo": 1 = started from the main menu
  static int GetDemo();
  static void SetDemo(int value);

  static std::string SetTexture();           // "setTexture": written 0 when the demo starts
  static int GetSetTexture();
  static void SetSetTexture(int value);

  // "PlayerX", "PlayerY", "PlayerZ": the player's position when spawned.
  static std::string PlayerX();
  static std::string PlayerY();
  static std::string PlayerZ();
  static float GetPlayerX();
  static float GetPlayerY();
  static float GetPlayerZ();
  static void SetPlayerX(float value);
  static void SetPlayerY(float value);
  static void SetPlayerZ(float value);

  // "Policy": privacy consent, 1 not yet given (the default), 2 given.
  static constexpr int kPolicyNotGiven = 1;
  static constexpr int kPolicyGiven = 2;
  static std::string Policy();
  static int GetPolicy();
  static void SetPolicy(int value);

  // "ID_" + slot (0 to 19): cached ad network identifier of that slot.
  static constexpr int kAdIdSlots = 20;
  static std::string AdId(int slot);
  static std::string GetAdId(int slot);
  static void SetAdId(int slot, std::string_view value);

  // Pop-up promotion n: "storeLink" + n, "imgLink" + n, "ImageName_" + n.
  static std::string StoreLink(int n);
  static std::string ImgLink(int n);
  static std::string ImageName(int n);
  static std::string GetStoreLink(int n);
  static std::string GetImgLink(int n);
  static std::string GetImageName(int n);
  static void SetStoreLink(int n, std::string_view value);
  static void SetImgLink(int n, std::string_view value);
  static void SetImageName(int n, std::string_view value);

  // Icon promotion n: "IconStoreLink" + n, "IconImgLink" + n,
  // "IconImageName_" + n, and "IconImageclick_" + n (1 = opened, not shown again).
  static std::string IconStoreLink(int n);
  static std::string IconImgLink(int n);
  static std::string IconImageName(int n);
  static std::string IconImageClick(int n);
  static std::string GetIconStoreLink(int n);
  static std::string GetIconImgLink(int n);
  static std::string GetIconImageName(int n);
  static int GetIconImageClick(int n);
  static void SetIconStoreLink(int n, std::string_view value);
  static void SetIconImgLink(int n, std::string_view value);
  static void SetIconImageName(int n, std::string_view value);
  static void SetIconImageClick(int n, int value);

  // ---- Coins (currency store) ---------------------------------------------

  static constexpr std::string_view kCoins = "coins";
  static constexpr int kReviveCost = 1000;
  static constexpr int kVideoCoins = 1000;

  static int GetCoins();
  // Only for set-up (the initial balance, tests); game changes use the
  // helpers below.
  static void SetCoins(int value);

  // A quest's score paid in coins: quest completed, story end (bonus
  // included), double reward, or the score earned before a final failure.
  // Returns the new balance.
  static int PayScore(int score);
  // Whether the balance allows a revive with coins.
  static bool CanPayRevive(int cost = kReviveCost);
  // Takes the cost when the balance is at least that; false (nothing
  // taken) otherwise.
  static bool PayRevive(int cost = kReviveCost);
  // The rewarded video of the selection screen: + amount. Returns the new
  // balance.
  static int GrantVideoCoins(int amount = kVideoCoins);
  // A skin or hat bought for its price (whether it is affordable is the
  // selection screen's decision). Returns the new balance.
  static int PayPrice(int price);
};

}  // namespace wildkin
