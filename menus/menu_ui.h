#pragma once
// Small steps the menu screens share: showing optional panels, the sound
// toggle, store pages and leaving the app.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/object.h"

namespace wildkin {

class GameObject;
struct Button;
struct Sprite;

namespace menus {

// Missing optional panels are skipped.
void Show(const Ref<GameObject>& panel, bool on);
bool IsShown(const Ref<GameObject>& panel);

// Mutes the game when it is audible, else turns it up to full, and shows
// volImg[0] (off) or volImg[1] (on) on the button's image. The volume is not
// saved.
void ToggleSound(Button* volumeBtn, const std::vector<std::shared_ptr<Sprite>>& volImg);

// Opens a store page from configuration; an empty address logs one line
// naming `owner` and the field.
void OpenPage(std::string_view owner, std::string_view field, const std::string& url);

// Ends the run through the engine (the stores are committed first).
void QuitApp();

}  // namespace menus
}  // namespace wildkin
