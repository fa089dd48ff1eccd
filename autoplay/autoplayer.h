#pragma once
// The autoplay player: looks at the screen and the world each frame (see
// ScreenView) and answers as a person would, only through input — taps on
// the buttons it sees, the movement stick, the attack and jump keys, typed
// text. It enters a name, picks its animal, sits through the tutorial,
// accepts each quest, walks to checkpoints, hunts, eats and drinks when its
// bars run low, and presses on through the result panels.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

#include <glm/glm.hpp>

#include "autoplay/game_events.h"
#include "autoplay/quest_reading.h"
#include "autoplay/screen_view.h"
#include "autoplay/steering.h"
#include "platform/input/input_feed.h"

namespace wildkin::autoplay {

struct PlayerChoices {
  int animal = 0;              // index on the selection screen
  std::string name = "Robin";  // typed into the name field
};

// The animals in the order the selection screen lists them.
inline constexpr const char* kAnimalNames[] = {"Wolf", "Deer", "Bear"};

class Autoplayer {
 public:
  explicit Autoplayer(PlayerChoices choices);

  // One frame: reads what is shown and feeds this frame's input (it shows to
  // the game from the next frame on). `dt` is the frame's game time.
  void Think(const ScreenView& screen, const WorldView& world, float dt);

  // Judges, once a quest's target panel shows, what it asks for: checkpoints
  // on the map, else creatures of the name asked for, else food. Think calls
  // it too; the runner calls it first to name the quest's kind.
  void Judge(const ScreenView& screen, const WorldView& world);
  // Lets go of every key, axis and button (the run is over).
  void LetGo();
  // What the player judged the running quest to ask for.
  Objective objective() const { return objective_; }
  // Creatures it saw fall to its attacks.
  int killsSeen() const { return killsSeen_; }
  // It tapped the drink button within the time a drink takes.
  bool askedToDrink() const { return sinceDrinkTap_ < kDrinkSeconds; }
  static constexpr float kDrinkSeconds = 8.0f;
  // The path of the last button it tapped ("" before the first).
  const std::string& lastTap() const { return lastTap_; }
  int taps() const { return taps_; }
  // What it walks to right now ("Deer 2 [Enemy]", "exploring", "" when standing).
  const std::string& heading() const { return heading_; }

  // The bar level below which the player goes to eat or drink.
  static constexpr float kLowMeter = 0.4f;
  // Near enough to bite.
  static constexpr float kAttackReach = 2.2f;

 private:
  static std::string TargetTitle(const ScreenView& screen);
  bool Tapping();
  bool Tap(const SeenButton* button);
  bool TapFirst(const ScreenView& screen, std::initializer_list<std::string> suffixes);
  bool EnterName(const ScreenView& screen);
  bool Menus(const ScreenView& screen);
  bool GamePanels(const ScreenView& screen);
  // The kid care screen: drags the toy and the sponge onto the kid.
  bool Caring(const ScreenView& screen, float dt);
  void Play(const ScreenView& screen, const WorldView& world, float dt);
  const SeenThing* Nearest(const WorldView& world, std::string_view tag, std::string_view nameHas = {}) const;
  const SeenThing* Food(const WorldView& world) const;
  // Whether a creature much nearer than this food is the better meal.
  bool HuntNearer(const WorldView& world, const SeenThing& food) const;
  // The nearest creature the quest's words name.
  const SeenThing* Prey(const WorldView& world) const;
  void WalkTo(const WorldView& world, const glm::vec3& goal, float dt);
  // Feeds the stick for axes meant in the animal's own frame (see StickFromView).
  void Steer(const WorldView& world, const glm::vec2& axesInAnimalFrame);
  void Explore(const WorldView& world, float dt);
  void Stand();
  void Attack(bool on);
  void NoteKills(const WorldView& world);

  PlayerChoices choices_;
  InputFeed feed_;
  bool mouseDown_ = false;
  float tapCooldown_ = 0.0f;
  std::string lastTap_;
  int taps_ = 0;
  std::string heading_;
  bool nameEntered_ = false;
  bool mustUnlock_ = false;  // the selection screen asked for the animal's first skin
  bool unlocked_ = false;
  bool attacking_ = false;
  bool jumpHeld_ = false;

  Objective objective_ = Objective::Unknown;  // as first judged, for the event lines
  Objective wanted_ = Objective::Unknown;     // what is wanted now (a care quest's meal after its steps)
  QuestReading reading_;
  std::string instruction_;  // the last instruction panel's text
  float metFor_ = 0.0f;      // seconds the panel's counts have all been met
  bool calledHelp_ = false;  // the clan and the pet were called in this quest run
  StuckWatch stuck_;
  std::optional<unsigned long long> goalId_;  // the thing walked to
  glm::vec3 goalAt_{0.0f};
  // Things given up on: food that showed no eat button, creatures bitten or
  // chased long without falling, anything not reached in a long while.
  std::set<unsigned long long> ignored_;
  float atFoodFor_ = 0.0f;
  float fightFor_ = 0.0f;
  std::map<unsigned long long, float> pursued_;  // seconds each thing has been the goal
  std::optional<float> lastHealth_;  // the health bar's last fill
  float sinceHurt_ = 1e9f;
  unsigned long long fightingId_ = 0;     // the creature attacked last
  float fightingAgo_ = 1e9f;              // seconds since it was last within reach
  int killsSeen_ = 0;
  std::string busyWith_;  // "EatBtn" or "DrinkBtn" while its action runs
  float busyFor_ = 0.0f;
  float sinceDrinkTap_ = 1e9f;
  bool goingToDrink_ = false;
  bool goingToEat_ = false;
  int dragLeft_ = 0;  // frames of the running drag
  glm::vec2 dragFrom_{0.0f}, dragTo_{0.0f};
  float careWait_ = 0.0f;
  int careDrags_ = 0;
  bool careDone_ = false;
  int exploreLeg_ = 0;
  std::optional<glm::vec3> exploreFrom_;
  glm::vec3 exploreGoal_{0.0f};
};

}  // namespace wildkin::autoplay
