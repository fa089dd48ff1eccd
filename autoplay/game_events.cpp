#include "autoplay/game_events.h"

#include <cctype>
#include <fmt/format.h>

namespace wildkin::autoplay {
namespace {

// An action's bar starts near empty and steps by 0.05 to full.
constexpr float kActionStart = 0.5f;
constexpr float kActionDone = 0.95f;
// A meter that rises this much from one frame to the next was refilled.
constexpr float kRefill = 0.03f;

}  // namespace

const char* ObjectiveName(Objective objective) {
  switch (objective) {
    case Objective::Checkpoints: return "checkpoints";
    case Objective::Kills: return "kills";
    case Objective::Meals: return "meals";
    case Objective::Unknown: break;
  }
  return "unknown";
}

std::optional<int> EventTracker::ProgressCount(const std::string& progress) {
  const auto dash = progress.find(" - ");
  if (dash == std::string::npos || dash == 0) return std::nullopt;
  int count = 0;
  for (size_t i = 0; i < dash; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(progress[i]))) return std::nullopt;
    count = count * 10 + (progress[i] - '0');
  }
  return count;
}

std::optional<long long> EventTracker::NumberIn(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && !std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
  if (i == text.size()) return std::nullopt;
  const bool negative = i > 0 && text[i - 1] == '-';
  long long value = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ',' && i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1]))) continue;
    if (!std::isdigit(static_cast<unsigned char>(c))) break;
    value = value * 10 + (c - '0');
  }
  return negative ? -value : value;
}

void EventTracker::Emit(std::vector<GameEvent>& out, GameEvent::Kind kind, std::string text) {
  out.push_back({kind, std::move(text)});
}

std::vector<GameEvent> EventTracker::Update(const Observation& now) {
  std::vector<GameEvent> out;
  const Observation before = first_ ? Observation{} : last_;
  if (now.scene != before.scene && !now.scene.empty()) Emit(out, GameEvent::Kind::Scene, "scene " + now.scene);
  // A scene change ends a quest that was being played without a result panel.
  if (!first_ && now.scene != last_.scene) running_ = false;
  if (now.tutorialShown && !before.tutorialShown && !tally_.tutorialSeen) {
    tally_.tutorialSeen = true;
    Emit(out, GameEvent::Kind::Tutorial, "tutorial started");
  }
  if (!now.tutorialShown && before.tutorialShown) Emit(out, GameEvent::Kind::Tutorial, "tutorial done");
  if (!now.instruction.empty() && now.instruction != before.instruction)
    Emit(out, GameEvent::Kind::Instruction, fmt::format("quest {} instruction: \"{}\"", quest_, now.instruction));
  if (now.menuCoins != before.menuCoins) {
    if (auto coins = NumberIn(now.menuCoins)) {
      if (!tally_.menuCoins || *tally_.menuCoins != *coins)
        Emit(out, GameEvent::Kind::Coins, fmt::format("coins {} (shown in the menu)", *coins));
      tally_.menuCoins = *coins;
    }
  }
  Progress(now, out);
  Meters(now, out);
  // The level text goes away with the scene and comes back with the next one;
  // only a higher number is a level up.
  if (auto level = NumberIn(now.level)) {
    const auto known = NumberIn(tally_.level);
    if (known && *level > *known) {
      ++tally_.levelUps;
      Emit(out, GameEvent::Kind::LevelUp, fmt::format("level up: {}", now.level));
    }
    if (!known || *level > *known) tally_.level = now.level;
  }
  Results(now, out);
  last_ = now;
  first_ = false;
  return out;
}

void EventTracker::Progress(const Observation& now, std::vector<GameEvent>& out) {
  const auto count = ProgressCount(now.targetProgress);
  if (now.targetShown && !last_.targetShown && !running_) {
    running_ = true;
    progress_ = count.value_or(0);
    killsSeen_ = now.killsSeen;
    Emit(out, GameEvent::Kind::QuestStarted,
         fmt::format("quest {} started: {} {} ({})", quest_, now.targetTitle, now.targetProgress,
                     ObjectiveName(now.objective)));
    return;
  }
  // Kills the target panel does not count (another creature than the one
  // asked for, or a quest of another kind) are the ones the player saw.
  const bool panelCountsKills = running_ && now.objective == Objective::Kills;
  if (now.killsSeen > killsSeen_ && !panelCountsKills) {
    for (int k = killsSeen_; k < now.killsSeen; ++k) {
      ++tally_.kills;
      Emit(out, GameEvent::Kind::Kill, fmt::format("kill ({} in all)", tally_.kills));
    }
  }
  killsSeen_ = now.killsSeen;
  if (!running_ || !count || *count <= progress_) {
    if (count && running_) progress_ = *count;  // the level-up sequence clears the counters
    return;
  }
  for (int c = progress_ + 1; c <= *count; ++c) {
    const std::string line = fmt::format("{} {}{}", now.targetTitle, c,
                                         now.targetProgress.substr(now.targetProgress.find(" - ")));
    switch (now.objective) {
      case Objective::Checkpoints:
        ++tally_.checkpoints;
        Emit(out, GameEvent::Kind::Checkpoint, "checkpoint: " + line);
        break;
      case Objective::Kills:
        ++tally_.kills;
        Emit(out, GameEvent::Kind::Kill, "kill: " + line);
        break;
      default:
        Emit(out, GameEvent::Kind::Progress, "progress: " + line);
        break;
    }
  }
  progress_ = *count;
}

void EventTracker::Meters(const Observation& now, std::vector<GameEvent>& out) {
  // A meal is one run of the eat button's bar from empty to full; a button
  // that only showed (food passed by) is none.
  if (!now.eatFill) {
    eatLow_ = false;
  } else {
    if (*now.eatFill < kActionStart) eatLow_ = true;
    if (eatLow_ && *now.eatFill >= kActionDone) {
      eatLow_ = false;
      ++tally_.meals;
      Emit(out, GameEvent::Kind::Meal, fmt::format("meal ({} in all)", tally_.meals));
    }
  }
  // The drink button goes away while the animal drinks; what shows is the
  // thirst meter filling at once when the drink is over. (A level up fills
  // it too: a refill counts only after a tap on drink.)
  if (now.askedToDrink && now.thirstBar && thirst_ && *now.thirstBar - *thirst_ >= kRefill) {
    ++tally_.drinks;
    Emit(out, GameEvent::Kind::Drink, fmt::format("drink ({} in all)", tally_.drinks));
  }
  thirst_ = now.thirstBar;
}

void EventTracker::Results(const Observation& now, std::vector<GameEvent>& out) {
  if (now.reviveShown && !last_.reviveShown) {
    ++tally_.deaths;
    Emit(out, GameEvent::Kind::Death, fmt::format("quest {}: died ({} in all)", quest_, tally_.deaths));
  }
  if (now.successScore && !last_.successScore) {
    const long long paid = NumberIn(*now.successScore).value_or(0);
    tally_.coinsEarned += paid;
    ++tally_.questsCompleted;
    Emit(out, GameEvent::Kind::QuestCompleted, fmt::format("quest {} completed", quest_));
    Emit(out, GameEvent::Kind::Coins, fmt::format("coins +{} ({} earned in all)", paid, tally_.coinsEarned));
    ++quest_;
    running_ = false;
  }
  if (now.failureScore && !last_.failureScore) {
    const long long paid = NumberIn(*now.failureScore).value_or(0);
    tally_.coinsEarned += paid;
    ++tally_.questsFailed;
    Emit(out, GameEvent::Kind::QuestFailed, fmt::format("quest {} failed", quest_));
    Emit(out, GameEvent::Kind::Coins, fmt::format("coins +{} ({} earned in all)", paid, tally_.coinsEarned));
    running_ = false;
  }
  if (now.storyEndShown && !last_.storyEndShown) {
    tally_.storyEnded = true;
    ++tally_.questsCompleted;
    Emit(out, GameEvent::Kind::StoryEnd, fmt::format("quest {} completed: the story ends", quest_));
    running_ = false;
  }
}

}  // namespace wildkin::autoplay
