/*
 * Checks the main menu: its opening state, the choice of animal and place, the player name, the
 * sound button and quitting. Each test opens a scene holding both the menu and the selection
 * screen, calls the menu's methods and reads panels, stored progress and the active scene. A
 * requested scene change is visible only after a frame, so SceneAfterAFrame comes after the checks
 * on the current menu.
 */
#include "menus/main_menu.h"

#include "menu_scene_test.h"
#include "menus/game_start_point.h"
#include "platform/audio/audio_listener.h"
#include "platform/engine/application.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "story/saved_progress.h"

namespace wildkin {
namespace {

constexpr const char* kMainMenu = R"({"objects": [
  {"name": "Root", "children": [
    {"name": "Main"}, {"name": "ChoosePlayer", "active": false}, {"name": "Msg", "active": false},
    {"name": "Name", "active": false, "children": [{"name": "Field", "components": [{"type": "InputField"}]}]},
    {"name": "Coins", "components": [{"type": "Text"}]},
    {"name": "Sound", "components": [{"type": "Image"}, {"type": "Button"}]}]},
  {"name": "InApp", "children": [{"name": "Name", "components": [{"type": "Text"}]}]},
  {"name": "Switch", "components": [{"type": "gameStartPoint", "fields": {"MainMenu": "Root", "InApp": "InApp"}}]},
  {"name": "Menu", "components": [{"type": "MainMenu", "fields": {
    "MainPanel": "Root/Main", "ChoosePlayerPnl": "Root/ChoosePlayer", "MsgPnl": "Root/Msg", "NamePnl": "Root/Name",
    "PlayerName": "Root/Name/Field", "PlayerNameInApp": "InApp/Name", "ScoreText": "Root/Coins",
    "volumeBtn": "Root/Sound", "volImg": ["sound_off", "sound_on"]}}]}
]})";

class MainMenuTest : public MenuSceneTest {
 protected:
  MainMenu* OpenMenu() {
    Open("MainMenu", kMainMenu);
    menu = GameObject::Find("Menu")->GetComponent<MainMenu>();
    return menu;
  }
  // Both halves are needed, since the two screens are separate objects and one could be shown over
  // the other. The scene sets no start field, so the menu finds that component itself.
  bool OnSelection() const { return menu->start->InApp->activeSelf() && !menu->start->MainMenu->activeSelf(); }

  MainMenu* menu = nullptr;
};

TEST_F(MainMenuTest, OpensOnTheMainMenuWithTheBalance) {
  SavedProgress::SetCoins(340);
  // Stored as 1 so that the 0 read below shows that opening the menu clears it.
  SavedProgress::SetDemo(1);
  OpenMenu();
  EXPECT_EQ(MainMenu::instance.get(), menu);
  EXPECT_FALSE(OnSelection());
  EXPECT_FALSE(menu->start->InApp->activeSelf());
  EXPECT_EQ(menu->ScoreText->text, "340");
  EXPECT_EQ(SavedProgress::GetDemo(), 0);
}

TEST_F(MainMenuTest, TheFirstAnimalIsDressedTheOthersPlayAtOnce) {
  struct Case {
    int animal;
    bool selection;
    const char* scene;
  };
  // Animal 0 stays in the menu scene and opens the selection, while 1 and 2 go straight to
  // Loading.
  for (const Case& c : {Case{0, true, "MainMenu"}, Case{1, false, "Loading"}, Case{2, false, "Loading"}}) {
    SCOPED_TRACE(c.animal);
    OpenMenu();
    menu->ChoosePlayerAndPlay(c.animal);
    EXPECT_EQ(SavedProgress::GetPlayer(), c.animal);
    EXPECT_EQ(OnSelection(), c.selection);
    EXPECT_EQ(SceneAfterAFrame(), c.scene);
  }
}

TEST_F(MainMenuTest, OnlyTheFirstSavedNameOpensTheSelection) {
  struct Case {
    int started;
    bool selection;
  };
  for (const Case& c : {Case{0, true}, Case{1, false}}) {
    SCOPED_TRACE(c.started);
    // Only this value differs between the cases. Saving stores the name and leaves Started at 1
    // both times, but the selection opens only when it was 0 before.
    SavedProgress::SetStarted(c.started);
    SavedProgress::SetPlayerName("Old");
    OpenMenu();
    menu->ChangeName();
    EXPECT_EQ(menu->PlayerName->text(), "Old");
    menu->PlayerName->SetText("Fox");
    menu->SaveName();
    EXPECT_EQ(SavedProgress::GetPlayerName(), "Fox");
    EXPECT_EQ(SavedProgress::GetStarted(), 1);
    EXPECT_EQ(menu->PlayerNameInApp->text, "Fox");
    EXPECT_FALSE(menu->NamePnl->activeSelf());
    EXPECT_EQ(OnSelection(), c.selection);
  }
}

TEST_F(MainMenuTest, SoundToggleTwiceRestoresTheVolumeAndTheOnImage) {
  OpenMenu();
  Image* image = menu->volumeBtn->GetComponent<Image>();
  // The first toggle mutes and shows entry 0 of volImg, the second restores volume 1 and shows
  // entry 1, so the order of the images matters.
  menu->triggerAudio();
  EXPECT_EQ(AudioListener::volume, 0.0f);
  EXPECT_EQ(image->sprite->name, "sound_off");
  menu->triggerAudio();
  EXPECT_EQ(AudioListener::volume, 1.0f);
  EXPECT_EQ(image->sprite->name, "sound_on");
}

TEST_F(MainMenuTest, TheJungleClearsTheLockedCityMessage) {
  OpenMenu();
  menu->PlayInCity(true);
  // The city request only shows the message and loads nothing; the jungle request then has to hide
  // it as well as store scene 0 and load the level selection.
  EXPECT_TRUE(menu->MsgPnl->activeSelf());
  EXPECT_EQ(SceneAfterAFrame(), "MainMenu");
  menu->PlayInCity(false);
  EXPECT_FALSE(menu->MsgPnl->activeSelf());
  EXPECT_EQ(SavedProgress::GetScene(), 0);
  EXPECT_EQ(SceneAfterAFrame(), "JungleLevelSelection");
}

TEST_F(MainMenuTest, QuittingEndsTheRunThroughTheEngine) {
  OpenMenu();
  int told = 0;
  Connection listening = Application::quitting.Subscribe([&told] { ++told; });
  menu->Exityes();
  // The process keeps running after the first request, so a second can be made and must not notify
  // the listener again.
  menu->Exityes();
  EXPECT_TRUE(Application::isQuitting());
  EXPECT_EQ(told, 1) << "one quit, however often it is asked for";
}

}  // namespace
}  // namespace wildkin
