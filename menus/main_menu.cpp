/*
 * Drives the main menu by showing and hiding panels, storing the player's choices, and then
 * loading a scene or switching to the selection screen. Choices go into SavedProgress before the
 * scene is left, which is how they outlast it. GoToSelection depends on the gameStartPoint that
 * Awake looked up; if there was none, it logs an error and the screen stays as it is.
 */
#include "menus/main_menu.h"

#include "menus/game_start_point.h"
#include "menus/menu_ui.h"
#include "menus/scene_names.h"
#include "platform/audio/audio_source.h"
#include "platform/content/component_registry.h"
#include "platform/engine/engine_all.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/screen.h"
#include "platform/ui/text.h"
#include "story/saved_progress.h"

namespace wildkin {

WILDKIN_REGISTER_COMPONENT(MainMenu);

using menus::Show;

void MainMenu::Awake() {
  // The first menu keeps the role. A second one stops here, so it resets nothing and its sound and
  // start stay empty.
  if (instance && instance.get() != this) return;
  instance = this;
  // Undoes the flag set by playDemo, so a demo does not carry over into the next game.
  SavedProgress::SetDemo(0);
  Screen::orientation = ScreenOrientation::LandscapeLeft;
  sound = GetComponent<AudioSource>();
  Time::timeScale = 1.0f;
  start = FindObjectOfType<gameStartPoint>();
}

void MainMenu::Start() {
  if (ScoreText) ScoreText->text = std::to_string(SavedProgress::GetCoins());
}

// The phone's back key opens the quit confirmation.
void MainMenu::Update() {
  if (Input::GetKeyUp(KeyCode::Escape)) ExitWindow();
}

void MainMenu::GoToSelection() {
  if (start) {
    start->gotoInApp();
    return;
  }
  Log::Error("MainMenu: the scene has no gameStartPoint; cannot open the selection screen");
}

void MainMenu::play() {
  Show(Rate, false);
  Show(Exit, false);
  Show(MainPanel, false);
  Show(ChoosePlayerPnl, true);
}

// The first animal is dressed on the selection screen; the others start at once.
void MainMenu::ChoosePlayerAndPlay(int x) {
  SavedProgress::SetPlayer(x);
  if (x != 0) {
    SceneManager::LoadScene(scenes::kLoading);
    return;
  }
  GoToSelection();
}

void MainMenu::PlayGame() {
  Show(chooseGame, false);
  SavedProgress::SetFreeMode(0);
  SavedProgress::SetPlayer(0);
  GoToSelection();
}

void MainMenu::PlayFreeMode() {
  SavedProgress::SetFreeMode(1);
  Show(chooseGame, false);
  Show(ChoosePlayerPnl, true);
}

void MainMenu::PlayInCity(bool Go) {
  if (Go) {
    // Only the value 1 opens the city; otherwise the message appears and the stored scene stays
    // unchanged.
    if (SavedProgress::GetUnlock() != 1) {
      Show(MsgPnl, true);
      return;
    }
    SavedProgress::SetScene(1);
    SceneManager::LoadScene(scenes::kCityLevelSelection);
    return;
  }
  SavedProgress::SetScene(0);
  Show(MsgPnl, false);
  SceneManager::LoadScene(scenes::kJungleLevelSelection);
}

void MainMenu::playDemo() {
  SavedProgress::SetDemo(1);
  SavedProgress::SetPlayer(0);
  SavedProgress::SetSetTexture(0);
  SceneManager::LoadScene(scenes::kLoading);
}

void MainMenu::ChangeName() {
  Show(NamePnl, true);
  // Filling in the saved name must not count as an edit by the player, hence no notification.
  if (PlayerName) PlayerName->SetTextWithoutNotify(SavedProgress::GetPlayerName());
}

void MainMenu::SaveName() {
  const std::string name = PlayerName ? PlayerName->text() : std::string();
  SavedProgress::SetPlayerName(name);
  if (PlayerNameInApp) PlayerNameInApp->text = name;
  Show(NamePnl, false);
  // Started is 0 until the first save, so later name changes end here and stay on the current
  // screen.
  if (SavedProgress::GetStarted() != 0) return;
  // The first name ever saved leads straight on to choosing the animal.
  SavedProgress::SetStarted(1);
  GoToSelection();
}

void MainMenu::YesToBonus() {
  GoToSelection();
  Show(getBonusPnl, false);
}

void MainMenu::NoToBonus() { YesToBonus(); }

void MainMenu::ExitPnl() {
  Show(getBonusPnl, false);
  Show(MainPanel, true);
}

void MainMenu::ExitWindow() {
  Show(Exit, true);
  Show(MainPanel, false);
}

void MainMenu::Exityes() { menus::QuitApp(); }

void MainMenu::ExitNo() {
  Show(MainPanel, true);
  Show(Exit, false);
}

void MainMenu::CloseRatePrompt() {
  Show(Rate, false);
  Show(MainPanel, true);
}

void MainMenu::RateNow() {
  // The prompt is closed first, so the main panel is showing when the player comes back from the
  // page.
  CloseRatePrompt();
  menus::OpenPage("MainMenu", "rateLink", rateLink);
}

void MainMenu::Ratelater() { CloseRatePrompt(); }

void MainMenu::moregames() { menus::OpenPage("MainMenu", "moreGamesLink", moreGamesLink); }

void MainMenu::triggerAudio() { menus::ToggleSound(volumeBtn.get(), volImg); }

}  // namespace wildkin
