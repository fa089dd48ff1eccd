#pragma once
// The main menu, the first screen of the main menu scene: the coin balance,
// the player's name, how to play (story, free mode, a world, the demo or an
// animal directly), the sound toggle and leaving the app. It hands over to
// the animal selection screen of the same scene through the scene's
// gameStartPoint.

#include <memory>
#include <string>
#include <vector>

#include "platform/content/reflect.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace wildkin {

class gameStartPoint;
struct AudioSource;
struct Button;
struct InputField;
struct Sprite;
struct Text;

class MainMenu : public Component {
 public:
  static inline Ref<MainMenu> instance;

  Ref<GameObject> MainPanel;
  Ref<GameObject> Rate;             // rate-the-app prompt
  Ref<GameObject> chooseGame;       // game-mode choice
  Ref<GameObject> MsgPnl;           // shown while the city world is locked
  Ref<GameObject> Exit;             // quit confirmation
  Ref<GameObject> ChoosePlayerPnl;  // animal choice
  Ref<GameObject> getBonusPnl;      // bonus prompt
  Ref<GameObject> NamePnl;          // name entry
  Ref<InputField> PlayerName;       // the name entry field
  Ref<Text> PlayerNameInApp;        // the name on the selection screen
  Ref<Button> volumeBtn;            // its image shows the sound state
  Ref<Button> Player2Btn;           // declared for the screen's look
  Ref<Button> Player3Btn;
  std::vector<std::shared_ptr<Sprite>> playerImage;
  Ref<Text> ScoreText;              // the coin balance
  Ref<Button> SelectGameBtn;
  std::vector<std::shared_ptr<Sprite>> volImg;  // [0] sound off, [1] sound on
  // The maker's page of other apps and this app's page: configuration.
  std::string moreGamesLink = "https://wildkin.example/apps";
  std::string rateLink = "https://wildkin.example/apps/wildkin";

  Ref<AudioSource> sound;        // own audio source, taken at wake-up
  Ref<gameStartPoint> start;     // the scene's screen switch

  void Awake() override;
  void Start() override;
  void Update() override;

  void play();
  void ChoosePlayerAndPlay(int x);
  void PlayGame();
  void PlayFreeMode();
  void PlayInCity(bool Go);
  void playDemo();
  void ChangeName();
  void SaveName();
  void YesToBonus();
  void NoToBonus();
  void ExitPnl();
  void ExitWindow();
  void Exityes();
  void ExitNo();
  void RateNow();
  void Ratelater();
  void moregames();
  void triggerAudio();

  template <class V>
  void Reflect(V& v) {
    v("MainPanel", MainPanel);
    v("Rate", Rate);
    v("chooseGame", chooseGame);
    v("MsgPnl", MsgPnl);
    v("Exit", Exit);
    v("ChoosePlayerPnl", ChoosePlayerPnl);
    v("getBonusPnl", getBonusPnl);
    v("NamePnl", NamePnl);
    v("PlayerName", PlayerName);
    v("PlayerNameInApp", PlayerNameInApp);
    v("volumeBtn", volumeBtn);
    v("Player2Btn", Player2Btn);
    v("Player3Btn", Player3Btn);
    v("playerImage", playerImage);
    v("ScoreText", ScoreText);
    v("SelectGameBtn", SelectGameBtn);
    v("volImg", volImg);
    v("moreGamesLink", moreGamesLink);
    v("rateLink", rateLink);
  }

  static void Methods(MethodTable& m) {
    m.Add("play", &MainMenu::play)
        .Add("ChoosePlayerAndPlay", &MainMenu::ChoosePlayerAndPlay)
        .Add("PlayGame", &MainMenu::PlayGame)
        .Add("PlayFreeMode", &MainMenu::PlayFreeMode)
        .Add("PlayInCity", &MainMenu::PlayInCity)
        .Add("playDemo", &MainMenu::playDemo)
        .Add("ChangeName", &MainMenu::ChangeName)
        .Add("SaveName", &MainMenu::SaveName)
        .Add("YesToBonus", &MainMenu::YesToBonus)
        .Add("NoToBonus", &MainMenu::NoToBonus)
        .Add("ExitPnl", &MainMenu::ExitPnl)
        .Add("ExitWindow", &MainMenu::ExitWindow)
        .Add("Exityes", &MainMenu::Exityes)
        .Add("ExitNo", &MainMenu::ExitNo)
        .Add("RateNow", &MainMenu::RateNow)
        .Add("Ratelater", &MainMenu::Ratelater)
        .Add("moregames", &MainMenu::moregames)
        .Add("triggerAudio", &MainMenu::triggerAudio);
  }

 private:
  void GoToSelection();
  void CloseRatePrompt();
};

}  // namespace wildkin
