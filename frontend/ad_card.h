#pragma once
// The simulated ad networks' screen, drawn over the game: a full-screen card
// while an ad shows (network, kind, a countdown, and a close button — or,
// once a video has run, the button that finishes it), and each banner where
// its network docked it. It reads the stand-in SDKs and answers the viewer's
// tap as a real ad's own screen would; nothing of the game is touched.

#include <imgui.h>

#include <glm/glm.hpp>

namespace wildkin {

class UiPainter;
struct UiSpace;

class AdCard {
 public:
  // Whether a full-screen ad covers the game (it then takes every tap).
  static bool Showing();

  void Paint(ImDrawList& draw, const UiSpace& space, const UiPainter& text);
  // A tap at window pixel `at` while an ad shows: on the button it closes
  // or finishes the ad. True when the ad took the tap.
  bool Tap(glm::vec2 at);
  // The back key on an ad closes it (a video closed early earns nothing).
  bool Back();

  // The card's button in window pixels (as last painted).
  ImVec2 buttonCentre() const { return {(buttonMin_.x + buttonMax_.x) * 0.5f, (buttonMin_.y + buttonMax_.y) * 0.5f}; }
  bool buttonFinishes() const { return finishes_; }

 private:
  ImVec2 buttonMin_{0, 0};
  ImVec2 buttonMax_{0, 0};
  bool finishes_ = false;  // the button finishes the ad rather than closing it
};

}  // namespace wildkin
