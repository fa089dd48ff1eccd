#pragma once
// The animal selection and customisation screen, the second screen of the
// main menu scene: turns through the animals on the display platform, picks
// and buys skins and hats with coins, pays `videoCoins` for a rewarded video
// and starts the game with the chosen animal. What it stores (the animal, and
// per animal the skin and hat index) is what the game scene dresses.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/saved_progress.h"
#include "menus/player_setting.h"
#include "platform/content/reflect.h"
#include "platform/engine/component.h"
#include "platform/engine/engine_owned.h"
#include "platform/engine/event.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/engine/transform_ref.h"

namespace wildkin {

struct Animator;
struct Button;
struct Sprite;
struct Text;

class inappurchase : public Component {
 public:
  static constexpr float kSwapSeconds = 0.4f;    // the platform's move before the model changes
  static constexpr float kSettleSeconds = 0.1f;

  Ref<GameObject> buyy;            // buy button
  Ref<GameObject> BuyPnl;          // buy confirmation
  Ref<GameObject> ExitPnl;         // quit confirmation
  Ref<GameObject> ChooseGamePnl;
  Ref<GameObject> popUpMsg;        // declared for the screen's look
  Ref<GameObject> RestrictPnl;     // optional: shown for an animal whose first skin is not owned
  Ref<GameObject> playbtn;
  Ref<Animator> PlatefomAnimator;  // state "Move" plays on every change of animal or skin
  Ref<Text> scoretxt;              // coin balance
  Ref<Text> Playerprice;           // price of the item last chosen
  int textureNo = 0;               // skin on show
  int HatNo = 0;                   // hat on show
  int ArmorNo = 0;                 // declared, not used
  Ref<GameObject> watchVideoPanel; // offer: a rewarded video for coins
  std::string setTexture;          // declared, not used
  int p = 0;                       // animal on show
  int scorecount = 0;              // copy of the coin balance
  std::vector<playerSetting> playerData = std::vector<playerSetting>(3);
  std::vector<TransformRef> camPos;  // declared, not used
  bool temp = false;
  bool Hatselected = false;        // the last item chosen was a hat (else a skin)
  bool ArmorSelected = false;      // declared, not used
  static inline SingleInstance<inappurchase> ins;
  Ref<Button> volumeBtn;
  std::vector<std::shared_ptr<Sprite>> volImg;  // [0] sound off, [1] sound on
  Ref<GameObject> IconGameobject;  // declared, not used
  std::vector<Ref<GameObject>> Activebtns;  // one highlight per animal
  bool ad = false;                 // a coin video asked for by this screen is pending
  int videoCoins = SavedProgress::kVideoCoins;  // coins a finished coin video pays (content/balance.json)
  // The maker's page of other apps and this app's page: configuration.
  std::string moreGamesLink = "https://wildkin.example/apps";
  std::string rateLink = "https://wildkin.example/apps/wildkin";

  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

  void SetPlayer(int x);
  void ChooseTexture(int x);
  void ChooseHat(int x);
  void openBuyPnl();
  void openbuyy();
  void buy();
  void BuyLater();
  void close();
  void getCoins();
  void watchVideo();
  void NowatchVideo();
  void ifVideoNotWatched();
  void ifVideoWatched();
  void play();
  void GotoHome();
  void ChooseGame();
  void GoToFreeMode(bool FreeMode);
  void chooseWorld(int x);
  void GoToLevelSelection();
  void Exityes();
  void triggerAudio();
  void moregames();
  void RateNow();

  template <class V>
  void Reflect(V& v) {
    v("buyy", buyy);
    v("BuyPnl", BuyPnl);
    v("ExitPnl", ExitPnl);
    v("ChooseGamePnl", ChooseGamePnl);
    v("popUpMsg", popUpMsg);
    v("RestrictPnl", RestrictPnl);
    v("playbtn", playbtn);
    v("PlatefomAnimator", PlatefomAnimator);
    v("scoretxt", scoretxt);
    v("Playerprice", Playerprice);
    v("textureNo", textureNo);
    v("HatNo", HatNo);
    v("ArmorNo", ArmorNo);
    v("watchVideoPanel", watchVideoPanel);
    v("setTexture", setTexture);
    v("p", p);
    v("scorecount", scorecount);
    v("playerData", playerData);
    v("camPos", camPos);
    v("temp", temp);
    v("Hatselected", Hatselected);
    v("ArmorSelected", ArmorSelected);
    v("volumeBtn", volumeBtn);
    v("volImg", volImg);
    v("IconGameobject", IconGameobject);
    v("Activebtns", Activebtns);
    v("ad", ad);
    v("videoCoins", videoCoins);
    v("moreGamesLink", moreGamesLink);
    v("rateLink", rateLink);
  }

  static void Methods(MethodTable& m) {
    m.Add("SetPlayer", &inappurchase::SetPlayer)
        .Add("ChooseTexture", &inappurchase::ChooseTexture)
        .Add("ChooseHat", &inappurchase::ChooseHat)
        .Add("openBuyPnl", &inappurchase::openBuyPnl)
        .Add("openbuyy", &inappurchase::openbuyy)
        .Add("buy", &inappurchase::buy)
        .Add("BuyLater", &inappurchase::BuyLater)
        .Add("close", &inappurchase::close)
        .Add("getCoins", &inappurchase::getCoins)
        .Add("watchVideo", &inappurchase::watchVideo)
        .Add("NowatchVideo", &inappurchase::NowatchVideo)
        .Add("ifVideoNotWatched", &inappurchase::ifVideoNotWatched)
        .Add("ifVideoWatched", &inappurchase::ifVideoWatched)
        .Add("play", &inappurchase::play)
        .Add("GotoHome", &inappurchase::GotoHome)
        .Add("ChooseGame", &inappurchase::ChooseGame)
        .Add("GoToFreeMode", &inappurchase::GoToFreeMode)
        .Add("chooseWorld", &inappurchase::chooseWorld)
        .Add("GoToLevelSelection", &inappurchase::GoToLevelSelection)
        .Add("Exityes", &inappurchase::Exityes)
        .Add("triggerAudio", &inappurchase::triggerAudio)
        .Add("moregames", &inappurchase::moregames)
        .Add("RateNow", &inappurchase::RateNow);
  }

 private:
  // Whether skin or hat Val of the animal on show is owned.
  bool CheckIfPurchased(int Val, bool IsTexture) const;
  void ExitWindow();
  Routine change(bool tex, int x);
  Routine SwitchPlayer(int oldPlayer);

  playerSetting* Animal(int index);
  // The stored skin and hat of animal p, 0 when outside its lists.
  void ReadStoredChoice();
  void PutSkin(int skin);
  void ShowHat(int hat, bool on);
  // Play or buy, by whether the item on show is owned.
  void ShowBuy(bool buyable);
  void ShowPrice(const std::vector<int>& prices, int index);
  std::optional<int> PriceOfChoice() const;
  void ShowBalance();

  Connection rewardConnection_;
};

}  // namespace wildkin
