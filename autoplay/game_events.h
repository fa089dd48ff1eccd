#pragma once
// Turns what the player reads on the screen, frame after frame, into the
// story of the run: a quest started, a checkpoint reached, a kill, a meal, a
// level up, a quest completed and what it paid. Nothing here looks inside the
// game; it only compares one frame's reading with the last.

#include <optional>
#include <string>
#include <vector>

namespace wildkin::autoplay {

// What the quest's target panel asks for, as the player judged it from the
// world (checkpoints to reach, creatures to hunt, food to eat).
enum class Objective { Unknown, Checkpoints, Kills, Meals };

// One frame's reading of the screen. Texts are empty when their widget is
// not shown.
struct Observation {
  std::string scene;
  std::string instruction;     // the instruction panel's text, while it shows
  bool targetShown = false;    // the target panel
  std::string targetTitle;     // its first line (what to find or hunt)
  std::string targetProgress;  // "count - target"
  std::string level;           // the level shown beside the bars
  bool tutorialShown = false;
  std::optional<std::string> successScore;  // the success panel is up, showing this score
  std::optional<std::string> failureScore;  // the failure panel is up
  bool reviveShown = false;
  bool storyEndShown = false;
  std::string menuCoins;      // the coin balance a menu shows
  std::optional<float> eatFill;    // the eat button is up, its progress fill
  std::optional<float> thirstBar;  // the thirst meter's fill, while shown
  bool askedToDrink = false;       // the player tapped the drink button a moment ago
  Objective objective = Objective::Unknown;
  int killsSeen = 0;  // creatures the player saw fall to its attacks, so far
};

struct GameEvent {
  enum class Kind {
    Scene, Tutorial, Instruction, QuestStarted, Progress, Checkpoint, Kill, Meal, Drink, LevelUp, QuestCompleted,
    QuestFailed, Death, StoryEnd, Coins
  };
  Kind kind;
  std::string text;  // the line printed for it
};

// Totals over the run, for the summary.
struct RunTally {
  int questsCompleted = 0;
  int questsFailed = 0;
  int checkpoints = 0;
  int kills = 0;
  int meals = 0;
  int drinks = 0;
  int deaths = 0;
  int levelUps = 0;
  long long coinsEarned = 0;       // paid by result panels, as they showed it
  std::optional<long long> menuCoins;  // the last balance a menu showed
  std::string level;               // the last level shown
  bool tutorialSeen = false;
  bool storyEnded = false;
};

class EventTracker {
 public:
  // `firstQuest` is the number (from 1) of the quest the run starts on.
  explicit EventTracker(int firstQuest = 1) : quest_(firstQuest) {}

  // The events between the last reading and this one, in a fixed order.
  std::vector<GameEvent> Update(const Observation& now);

  const RunTally& tally() const { return tally_; }
  // The number (from 1) of the quest being played or next to play.
  int quest() const { return quest_; }
  // Game time spent on the quest being played is the caller's; this says
  // when a new quest began (the target panel appeared).
  bool questRunning() const { return running_; }

  // "3 - 10" -> 3; nothing for any other text.
  static std::optional<int> ProgressCount(const std::string& progress);
  // The first whole number in a text ("Level 4" -> 4, "1,250" -> 1250).
  static std::optional<long long> NumberIn(const std::string& text);

 private:
  void Emit(std::vector<GameEvent>& out, GameEvent::Kind kind, std::string text);
  void Progress(const Observation& now, std::vector<GameEvent>& out);
  void Meters(const Observation& now, std::vector<GameEvent>& out);
  void Results(const Observation& now, std::vector<GameEvent>& out);

  Observation last_;
  bool first_ = true;
  int quest_;
  bool running_ = false;
  int progress_ = 0;
  int killsSeen_ = 0;
  bool eatLow_ = false;  // the eat button's bar was seen near empty
  std::optional<float> thirst_;  // the thirst meter's last fill
  RunTally tally_;
};

const char* ObjectiveName(Objective objective);

}  // namespace wildkin::autoplay
