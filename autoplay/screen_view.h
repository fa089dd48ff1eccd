#pragma once
// What a player sees at one moment: the scene, the widgets shown on the
// screen (buttons with their labels and where to tap them, texts, bars with
// their fill), and the world's objects that the eye picks out (the animal
// itself, checkpoints, creatures, food, water) with their positions. Read
// from the engine's shown widgets and active objects only; nothing private
// to a game component is read.

#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wildkin::autoplay {

struct SeenButton {
  std::string path;   // "Canvas/SuccessPanel/Next"
  std::string label;  // the first text shown on it
  glm::vec2 tapAt{0.0f};  // screen pixels, origin bottom-left
  bool usable = false;    // interactable, and a tap there reaches it (nothing drawn over it)
};

struct SeenText {
  std::string path;
  std::string text;
};

struct SeenBar {
  std::string path;
  float fill = 0.0f;
};

struct SeenPicture {
  std::string path;
  glm::vec2 at{0.0f};  // its centre on the screen
};

struct SeenField {
  std::string path;
  std::string text;
  glm::vec2 tapAt{0.0f};
  bool focused = false;
};

struct SeenThing {
  std::string name;
  std::string tag;
  glm::vec3 position{0.0f};
  unsigned long long id = 0;  // tells two creatures of the same name apart
};

struct ScreenView {
  std::string scene;
  std::vector<SeenButton> buttons;
  std::vector<SeenText> texts;
  std::vector<SeenBar> bars;  // filled images
  std::vector<SeenPicture> pictures;  // every shown image
  std::vector<SeenField> fields;
  std::vector<std::string> shownPaths;  // every shown widget's object path

  // The engine's current screen and world.
  static ScreenView Capture();

  // `suffix` matches a path's last parts: "SuccessPanel/Next" matches
  // "Canvas/SuccessPanel/Next" (whole names only).
  static bool PathEndsWith(std::string_view path, std::string_view suffix);
  const SeenButton* Button(std::string_view suffix) const;
  const SeenText* Text(std::string_view suffix) const;
  const SeenBar* Bar(std::string_view suffix) const;
  const SeenPicture* Picture(std::string_view suffix) const;
  // Any widget shown at or below the object with this path suffix.
  bool Shows(std::string_view suffix) const;
};

struct WorldView {
  std::optional<SeenThing> player;  // the animal under the player's control (tagged "Player")
  glm::vec3 playerForward{0.0f, 0.0f, 1.0f};
  // The heading of the view on screen (the main camera), which the stick is
  // read against; the animal's own facing when no camera shows the world.
  glm::vec3 viewForward{0.0f, 0.0f, 1.0f};
  std::vector<SeenThing> things;    // active objects with the tags below

  static constexpr const char* kTags[] = {"CheckPoint", "Enemy", "insect", "Eatable", "DeathBody",
                                          "Water", "Swim"};
  static WorldView Capture();
  std::vector<const SeenThing*> Tagged(std::string_view tag) const;
};

}  // namespace wildkin::autoplay
