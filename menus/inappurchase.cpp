/*
 * Runs the animal shop: previews animals, skins and hats, and takes coins for them, which a
 * rewarded video can top up. The choosing methods set p, textureNo, HatNo and Hatselected, and
 * pricing and buying read these to find the item meant. An owned skin or hat is stored when
 * chosen; an unowned one swaps the play button for the buy button. Animal and skin changes run as
 * routines that wait for the platform's move, while a hat changes immediately. SavedProgress holds
 * the lasting values, and scorecount is a copy refreshed from it in Update.
 */
#include "menus/inappurchase.h"

#include <fmt/format.h>

#include "game/rewarded_ads.h"
#include "menus/menu_ui.h"
#include "menus/scene_names.h"
#include "platform/anim/animator.h"
#include "platform/content/component_registry.h"
#include "platform/engine/engine_all.h"
#include "platform/input/input.h"
#include "platform/store/store_transaction.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "game/saved_progress.h"

namespace wildkin {

WILDKIN_REGISTER_COMPONENT(inappurchase);

using menus::Show;

namespace {

constexpr const char* kMoveState = "Move";

// True only for 0 to count - 1: with 3 entries, 2 passes while 3 and -1 do not, and an empty list
// accepts nothing.
bool InRange(int index, size_t count) { return index >= 0 && static_cast<size_t>(index) < count; }

// A saved index the content no longer covers (fewer animals, skins or hats
// than when it was saved) shows the first entry instead. `owner` is empty
// or names the animal the list belongs to ("animal 1's ").
int StoredOrFirst(int stored, size_t count, std::string_view owner, std::string_view kind) {
  // A stored 0 for an empty list is normal for an animal without such items, so it passes without
  // a warning. A stored skin 5 with 3 skins is logged as "animal 1's stored skin 5 is outside its
  // 3 skins" and becomes 0.
  if (InRange(stored, count) || (stored == 0 && count == 0)) return stored;
  Log::Warningf("inappurchase: {}stored {} {} is outside its {} {}s; showing {} 0", owner, kind, stored, count, kind,
                kind);
  // Only the result falls back; the saved value is not rewritten here.
  return 0;
}

void PlayMove(const Ref<Animator>& animator) {
  if (animator) animator->Play(kMoveState);
}

}  // namespace

// Gives null for an index outside playerData, so callers need a single test. The pointer leads
// into the vector and holds only while the vector is not resized.
playerSetting* inappurchase::Animal(int index) {
  return InRange(index, playerData.size()) ? &playerData[static_cast<size_t>(index)] : nullptr;
}

// The handler captures this, so the subscription must not outlive the component's active time;
// OnDisable drops it.
void inappurchase::OnEnable() {
  rewardConnection_ = RewardedAds::onRewardedVideoAdCompletedEvent.Subscribe([this] { ifVideoWatched(); });
}

void inappurchase::OnDisable() { rewardConnection_.Reset(); }

void inappurchase::Start() {
  ins = this;
  temp = false;
  Show(playbtn, true);
  Show(buyy, false);

  // p has to be settled first, because ReadStoredChoice looks up the skin and hat of animal p.
  p = StoredOrFirst(SavedProgress::GetPlayer(), playerData.size(), "", "animal");
  ReadStoredChoice();
  ShowBalance();

  if (playerSetting* animal = Animal(p)) {
    Show(animal->Player, true);
    Show(animal->PlayerBtns, true);
    PutSkin(textureNo);
  }
  // A fresh installation owns the first animal's first skin and every
  // animal's first hat.
  if (playerSetting* first = Animal(0); first && !first->P_BodyTexture.empty() && first->P_BodyTexture[0])
    SavedProgress::SetSkinOwned(first->P_BodyTexture[0]->name, 1);
  // Hat ownership is stored by hat name and animal index, so each animal needs its own entry. Skin
  // ownership goes by texture name alone.
  for (size_t i = 0; i < playerData.size(); ++i) {
    const auto& hats = playerData[i].Hats;
    if (!hats.empty() && hats[0]) SavedProgress::SetHatOwned(hats[0]->name(), static_cast<int>(i), 1);
  }
}

void inappurchase::Update() {
  if (Input::GetKeyUp(KeyCode::Escape)) ExitWindow();
  // Reading the store every frame makes coins gained or spent appear without any notification.
  ShowBalance();
}

void inappurchase::ShowBalance() {
  scorecount = SavedProgress::GetCoins();
  if (scoretxt) scoretxt->text = std::to_string(scorecount);
}

// Works as a toggle: a second Escape closes the confirmation again.
void inappurchase::ExitWindow() { Show(ExitPnl, !menus::IsShown(ExitPnl)); }

// Expects p to be set. Without such an animal both counts are 0, so any stored index other than 0
// falls back to 0.
void inappurchase::ReadStoredChoice() {
  const playerSetting* animal = Animal(p);
  const size_t skins = animal ? animal->P_BodyTexture.size() : 0;
  const size_t hats = animal ? animal->Hats.size() : 0;
  const std::string owner = fmt::format("animal {}'s ", p);
  textureNo = StoredOrFirst(SavedProgress::GetPTex(p), skins, owner, "skin");
  HatNo = StoredOrFirst(SavedProgress::GetPHat(p), hats, owner, "hat");
}

// Finds the item's name through its index and asks the store about that name, for a hat together
// with p. An index outside the list or an empty slot counts as not owned.
bool inappurchase::CheckIfPurchased(int Val, bool IsTexture) const {
  if (!InRange(p, playerData.size())) return false;
  const playerSetting& animal = playerData[static_cast<size_t>(p)];
  if (IsTexture) {
    if (!InRange(Val, animal.P_BodyTexture.size()) || !animal.P_BodyTexture[static_cast<size_t>(Val)]) return false;
    return SavedProgress::GetSkinOwned(animal.P_BodyTexture[static_cast<size_t>(Val)]->name) == 1;
  }
  if (!InRange(Val, animal.Hats.size()) || !animal.Hats[static_cast<size_t>(Val)]) return false;
  return SavedProgress::GetHatOwned(animal.Hats[static_cast<size_t>(Val)]->name(), p) == 1;
}

// Changes only the model's material; textureNo and the saved choice are left to the caller.
void inappurchase::PutSkin(int skin) {
  playerSetting* animal = Animal(p);
  if (!animal || !animal->PlayerBody || !InRange(skin, animal->P_BodyTexture.size())) return;
  animal->PlayerBody->material.mainTexture = animal->P_BodyTexture[static_cast<size_t>(skin)];
}

void inappurchase::ShowHat(int hat, bool on) {
  playerSetting* animal = Animal(p);
  if (animal && InRange(hat, animal->Hats.size())) Show(animal->Hats[static_cast<size_t>(hat)], on);
}

// The two buttons are set as opposites, so the item on show can be either played with or bought.
void inappurchase::ShowBuy(bool buyable) {
  Show(buyy, buyable);
  Show(playbtn, !buyable);
}

void inappurchase::ShowPrice(const std::vector<int>& prices, int index) {
  if (Playerprice && InRange(index, prices.size())) Playerprice->text = std::to_string(prices[static_cast<size_t>(index)]);
}

// ---- Choosing --------------------------------------------------------------

void inappurchase::SetPlayer(int x) {
  if (!Animal(x)) {
    Log::Warningf("inappurchase: SetPlayer({}) names no animal of the {}", x, playerData.size());
    return;
  }
  PlayMove(PlatefomAnimator);
  // Kept for the routine: p changes now, but the old animal's model is hidden only after the swap
  // delay.
  const int old = p;
  p = x;
  StartRoutine(SwitchPlayer(old));
}

// Switches the highlights and buttons at once, then waits 0.4 seconds so that the models are
// exchanged during the platform's move. The price and the play or buy button follow with the new
// model.
Routine inappurchase::SwitchPlayer(int oldPlayer) {
  // Cleared first, or a panel raised for the previous animal would stay up for one whose first
  // skin is owned.
  Show(RestrictPnl, false);
  for (size_t i = 0; i < Activebtns.size(); ++i) Show(Activebtns[i], static_cast<int>(i) == p);
  if (playerSetting* old = Animal(oldPlayer)) Show(old->PlayerBtns, false);
  ReadStoredChoice();
  co_await WaitForSeconds(kSwapSeconds);

  if (playerSetting* old = Animal(oldPlayer)) Show(old->Player, false);
  if (playerSetting* animal = Animal(p)) {
    Show(animal->PlayerBtns, true);
    if (RestrictPnl && !CheckIfPurchased(0, true)) Show(RestrictPnl, true);
    Show(animal->Player, true);
    PutSkin(textureNo);
    ShowHat(HatNo, true);
    ShowPrice(animal->texturePrices, textureNo);
    const bool owned = CheckIfPurchased(textureNo, true);
    ShowBuy(!owned);
    // Only an owned skin is written back. If a stored 5 fell back to skin 0 and that is owned, 0
    // now replaces the 5.
    if (owned) SavedProgress::SetPTex(p, textureNo);
  }
  co_await WaitForSeconds(kSettleSeconds);
}

void inappurchase::ChooseTexture(int x) {
  playerSetting* animal = Animal(p);
  if (!animal || !InRange(x, animal->P_BodyTexture.size())) {
    Log::Warningf("inappurchase: ChooseTexture({}) names no skin of animal {}", x, p);
    return;
  }
  // Points PriceOfChoice and buy at the skin list.
  Hatselected = false;
  PlayMove(PlatefomAnimator);
  // The lines below use x, not textureNo, because change() sets textureNo only after its wait.
  StartRoutine(change(true, x));
  ShowPrice(animal->texturePrices, x);
  const bool owned = CheckIfPurchased(x, true);
  ShowBuy(!owned);
  if (owned) SavedProgress::SetPTex(p, x);
}

// The platform turns away first; the skin changes as it comes back.
Routine inappurchase::change(bool tex, int x) {
  co_await WaitForSeconds(kSwapSeconds);
  if (tex) {
    textureNo = x;
    PutSkin(x);
  }
  co_await WaitForSeconds(kSettleSeconds);
}

void inappurchase::ChooseHat(int x) {
  playerSetting* animal = Animal(p);
  if (!animal || !InRange(x, animal->Hats.size())) {
    Log::Warningf("inappurchase: ChooseHat({}) names no hat of animal {}", x, p);
    return;
  }
  Hatselected = true;
  // The old hat must be hidden before HatNo moves on, or its index is lost and both hats stay
  // visible. Choosing the same hat again just hides and reshows it.
  ShowHat(HatNo, false);
  HatNo = x;
  ShowHat(HatNo, true);
  ShowPrice(animal->HatsPrices, x);
  const bool owned = CheckIfPurchased(x, false);
  ShowBuy(!owned);
  if (owned) SavedProgress::SetPHat(p, x);
}

// ---- Buying ------------------------------------------------------------------

void inappurchase::openBuyPnl() { Show(BuyPnl, true); }

void inappurchase::BuyLater() {
  Show(BuyPnl, false);
  Show(buyy, true);
}

// Picks both the price list and the index by Hatselected, so they belong to the same item. With
// Hatselected true, HatNo 2 and HatsPrices 0, 50, 80 the result is 80; with only two prices it is
// empty, which means not for sale rather than free.
std::optional<int> inappurchase::PriceOfChoice() const {
  if (!InRange(p, playerData.size())) return std::nullopt;
  const playerSetting& animal = playerData[static_cast<size_t>(p)];
  const std::vector<int>& prices = Hatselected ? animal.HatsPrices : animal.texturePrices;
  const int item = Hatselected ? HatNo : textureNo;
  if (!InRange(item, prices.size())) {
    Log::Warningf("inappurchase: {} {} of animal {} has no price; it cannot be bought", Hatselected ? "hat" : "skin",
                  item, p);
    return std::nullopt;
  }
  return prices[static_cast<size_t>(item)];
}

void inappurchase::openbuyy() {
  const std::optional<int> price = PriceOfChoice();
  if (!price) return;
  // A balance equal to the price is enough: 100 coins buy an item for 100 and leave 0, while 99
  // lead to the video offer.
  if (scorecount >= *price) {
    buy();
    return;
  }
  Show(watchVideoPanel, true);
  Show(BuyPnl, false);
}

void inappurchase::buy() {
  // A confirmation that arrives again for an item already bought (a double
  // tap) must not take its price twice.
  if (CheckIfPurchased(Hatselected ? HatNo : textureNo, !Hatselected)) return;
  const std::optional<int> price = PriceOfChoice();
  if (!price) return;
  // A price was found, so p is already known to be inside playerData.
  playerSetting& animal = playerData[static_cast<size_t>(p)];
  Show(playbtn, true);
  Show(buyy, false);
  Show(BuyPnl, false);
  // The item, its price and the choice are saved together or not at all.
  StoreTransaction purchase;
  if (Hatselected) {
    const Ref<GameObject>& hat = animal.Hats[static_cast<size_t>(HatNo)];
    if (!hat) return;
    SavedProgress::SetHatOwned(hat->name(), p, 1);
    // Lowers the local copy along with the stored balance, so it is right before the next
    // ShowBalance.
    scorecount -= *price;
    SavedProgress::PayPrice(*price);
    SavedProgress::SetPHat(p, HatNo);
    Log::Infof("hat --> {}", hat->name());
    return;
  }
  const std::shared_ptr<Texture>& skin = animal.P_BodyTexture[static_cast<size_t>(textureNo)];
  if (!skin) return;
  SavedProgress::SetSkinOwned(skin->name, 1);
  scorecount -= *price;
  SavedProgress::PayPrice(*price);
  SavedProgress::SetPTex(p, textureNo);
}

// ---- Coins for a video -------------------------------------------------------

void inappurchase::getCoins() { Show(watchVideoPanel, true); }

void inappurchase::watchVideo() {
  Show(watchVideoPanel, false);
  RewardedAds::Request(RewardedAds::kOnRewardPlacement);
  ad = true;
}

// Pays only for the video this screen asked for.
void inappurchase::ifVideoWatched() {
  if (!ad) return;
  ShowBuy(true);
  Show(watchVideoPanel, false);
  scorecount += videoCoins;
  SavedProgress::GrantVideoCoins(videoCoins);
  // Cleared after paying, so another completion event without a new request from this screen adds
  // nothing.
  ad = false;
}

void inappurchase::NowatchVideo() {
  Show(watchVideoPanel, false);
  ShowBuy(true);
}

void inappurchase::ifVideoNotWatched() { ShowBuy(true); }

void inappurchase::close() { ShowBuy(true); }

// ---- Leaving -----------------------------------------------------------------

void inappurchase::play() {
  // A daily mission left unfinished is dropped for a story game.
  if (SavedProgress::GetDMProgress() == SavedProgress::kDailyPlaying)
    SavedProgress::SetDMProgress(SavedProgress::kDailyNotPlayed);
  // Stored before the scene changes, because the game scene dresses the animal from these values.
  SavedProgress::SetPlayer(p);
  SavedProgress::SetPTex(p, textureNo);
  SavedProgress::SetPHat(p, HatNo);
  SceneManager::LoadScene(scenes::kLoading);
}

void inappurchase::GotoHome() { SceneManager::LoadScene(scenes::kMainMenu); }

void inappurchase::ChooseGame() { Show(ChooseGamePnl, true); }

// Both values lead to the loading scene; the stored flag alone tells the two modes apart.
void inappurchase::GoToFreeMode(bool FreeMode) {
  SavedProgress::SetFreeMode(FreeMode ? 1 : 0);
  SceneManager::LoadScene(scenes::kLoading);
}

void inappurchase::chooseWorld(int x) {
  SavedProgress::SetWorld(x);
  // Picking a world means leaving free mode, so a flag kept from an earlier GoToFreeMode is reset
  // before the selection scene loads.
  SavedProgress::SetFreeMode(0);
  if (x == 1) SceneManager::LoadScene(scenes::kStuntsSelection);
  if (x == 0) SceneManager::LoadScene(scenes::kLevelSelection);
}

void inappurchase::GoToLevelSelection() { SceneManager::LoadScene(scenes::kLevelSelection); }

void inappurchase::Exityes() { menus::QuitApp(); }

void inappurchase::triggerAudio() { menus::ToggleSound(volumeBtn.get(), volImg); }

void inappurchase::moregames() { menus::OpenPage("inappurchase", "moreGamesLink", moreGamesLink); }

void inappurchase::RateNow() { menus::OpenPage("inappurchase", "rateLink", rateLink); }

}  // namespace wildkin
