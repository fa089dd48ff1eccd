/*
 * Drives one automatic play-through, a frame at a time. BeforeFrame captures the screen and the
 * world once, lets the player judge them, turns the screen into an Observation from which the
 * tracker derives events and running totals, tests whether the run is over, and only then lets the
 * player act. The quest rows, clocks and give-up reason gathered on the way feed the summary and
 * the optional JSON report. Callers step the engine between calls until BeforeFrame returns false
 * or the run ends, then call Finish once.
 */
#include "autoplay/autoplay_session.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <ostream>

#include "autoplay/screen_view.h"
#include "platform/engine/game_time.h"
#include "platform/engine/log.h"

namespace wildkin::autoplay {
namespace {

// After the last quest's success panel the player presses Next (which saves
// the animal's statistics) and stops when the next quest shows, or after this.
constexpr double kWindDown = 10.0;

// A hidden panel and a missing label both come back as an empty string, so callers need no null
// check.
std::string ShownText(const ScreenView& screen, std::string_view panel, std::string_view text) {
  if (!screen.Shows(panel)) return {};
  const SeenText* t = screen.Text(text);
  return t ? t->text : std::string();
}

Observation Read(const ScreenView& screen, const Autoplayer& player) {
  Observation o;
  o.scene = screen.scene;
  o.instruction = ShownText(screen, "InstructionPanel", "InstructionPanel/Text");
  o.targetShown = screen.Shows("TargetPanel");
  o.targetTitle = ShownText(screen, "TargetPanel", "TargetPanel/Title");
  o.targetProgress = ShownText(screen, "TargetPanel", "TargetPanel/Progress");
  if (const SeenText* level = screen.Text("Bars/Level")) o.level = level->text;
  o.tutorialShown = screen.Shows("TutorialPanel");
  if (screen.Shows("SuccessPanel")) o.successScore = ShownText(screen, "SuccessPanel", "SuccessPanel/Score");
  if (screen.Shows("FailurePanel")) o.failureScore = ShownText(screen, "FailurePanel", "FailurePanel/Score");
  o.reviveShown = screen.Shows("RevivePanel");
  o.storyEndShown = screen.Shows("QuestEndPanel");
  // Coins are read only outside the game scene, from the first label whose path ends in "Coins"
  // and whose text holds a number; other matches are passed over.
  if (screen.scene != "GamePlay") {
    for (const SeenText& t : screen.texts)
      if (ScreenView::PathEndsWith(t.path, "Coins") && EventTracker::NumberIn(t.text)) {
        o.menuCoins = t.text;
        break;
      }
  }
  // Set only while the button shows, with 0 standing in for a missing fill bar; otherwise the
  // field keeps its default.
  if (screen.Shows("EatBtn")) o.eatFill = screen.Bar("EatBtn/Fill") ? screen.Bar("EatBtn/Fill")->fill : 0.0f;
  if (const SeenBar* thirst = screen.Bar("Bars/Drink")) o.thirstBar = thirst->fill;
  o.objective = player.objective();
  o.killsSeen = player.killsSeen();
  o.askedToDrink = player.askedToDrink();
  return o;
}

// "Pause, InstructionPanel/Ok (not usable)" — what a stuck run saw.
std::string ButtonsShown(const ScreenView& screen) {
  std::string out;
  for (const SeenButton& b : screen.buttons) {
    // Drops the first path element to keep the line short: "Hud/InstructionPanel/Ok" becomes
    // "InstructionPanel/Ok", and a path without a slash stays whole.
    const size_t cut = b.path.find('/');
    out += (out.empty() ? "" : ", ") + (cut == std::string::npos ? b.path : b.path.substr(cut + 1));
    if (!b.usable) out += " (not usable)";
  }
  return out.empty() ? "none" : out;
}

}  // namespace

AutoplaySession::AutoplaySession(const AutoplayOptions& options, std::ostream& out)
    : options_(options), out_(out), player_({options.animal, options.name}) {
  row_.number = tracker_.quest();
  // Starts at the current game time, not at 0, so time that passed before the session existed does
  // not count as time stuck in a menu.
  outsideSince_ = Time::timeAsDouble;
  nextMemory_ = options.memoryEvery;
  // A paused game stops game time; the frame count bounds the run anyway.
  frameCap_ = static_cast<long long>(((options.quests + 2) * options.questSeconds + options.menuSeconds +
                                      options.playSeconds) * 2.0 * 60.0);
  // The clamp keeps the name lookup within 0 to 2 whatever number was given.
  Say(fmt::format("autoplay: {} as {}, {} quests, seed {}", kAnimalNames[std::clamp(options.animal, 0, 2)],
                  options.name, options.quests, options.seed));
}

void AutoplaySession::Say(const std::string& line) { out_ << line << '\n' << std::flush; }

void AutoplaySession::Notice(const ScreenView& screen, double now) {
  bool completed = false;
  for (const GameEvent& e : tracker_.Update(Read(screen, player_))) {
    if (e.kind == GameEvent::Kind::Scene) continue;  // shown through the other lines
    Say(fmt::format("[{:8.1f} s] {}", now, e.text));
    if (e.kind == GameEvent::Kind::QuestStarted) {
      row_.target = screen.Text("TargetPanel/Title") ? screen.Text("TargetPanel/Title")->text : "";
      row_.objective = ObjectiveName(player_.objective());
      settling_.reset();  // the last quest's level and experience are final now
    }
    if (e.kind == GameEvent::Kind::Instruction) settling_.reset();
    // Only noted here and handled after the loop, so a quest completion and a story end seen in
    // the same frame make one row, not two.
    if (e.kind == GameEvent::Kind::QuestCompleted || e.kind == GameEvent::Kind::StoryEnd) completed = true;
  }
  if (completed) {
    row_.completed = true;
    // Stays 0 when the quest clock never started for this row.
    row_.seconds = questSince_ ? now - *questSince_ : 0.0;
    // The tracker keeps a running total, so a quest's coins are the growth since the last row:
    // totals of 120 and then 200 give rows of 120 and 80.
    row_.coins = tracker_.tally().coinsEarned - paidBefore_;
    paidBefore_ = tracker_.tally().coinsEarned;
    rows_.push_back(row_);
    // An index and not a pointer, because rows_ may reallocate as it grows.
    settling_ = rows_.size() - 1;
    row_ = QuestRow{};
    row_.number = tracker_.quest();
    // Set again further down in this same call if the game scene shows without the tutorial, so
    // time spent on the success panel counts toward the next quest.
    questSince_.reset();
  }
  // The level and experience a quest left are read once its level-up (if
  // any) is over: until the next quest shows.
  if (settling_) {
    rows_[*settling_].level = tracker_.tally().level;
    if (const SeenText* exp = screen.Text("Bars/ExpText")) rows_[*settling_].experience = exp->text;
  }
  if (!startCoins_ && screen.scene != "GamePlay" && tracker_.tally().menuCoins)
    startCoins_ = tracker_.tally().menuCoins;
  // The quest clock runs in the game scene once the tutorial is over.
  if (screen.scene == "GamePlay" && !screen.Shows("TutorialPanel") && !questSince_) questSince_ = now;
  // Moves along with every frame in the game scene, so the gap that Over measures is one unbroken
  // stay outside it.
  if (screen.scene == "GamePlay") outsideSince_ = now;
}

bool AutoplaySession::Over(const ScreenView& screen, double now) {
  const RunTally& tally = tracker_.tally();
  const double goalSeconds = options_.playSeconds;
  // With a time goal the clock alone decides; neither the quest count nor the end of the story
  // stops the run earlier.
  if (goalSeconds > 0.0) return now >= goalSeconds;
  if (tally.storyEnded) return true;
  // Tested before the limits below, so a run that has its quests is not reported as given up while
  // it winds down. The start of the wind-down is stored once: goal reached at 300 s, the run ends
  // at the next instruction panel or just after 310 s.
  if (tally.questsCompleted >= options_.quests) {
    if (!windDownSince_) windDownSince_ = now;
    return screen.Shows("InstructionPanel") || now - *windDownSince_ > kWindDown;
  }
  if (questSince_ && now - *questSince_ > options_.questSeconds) {
    givenUp_ = fmt::format("autoplay: quest {} not finished after {:.0f} s of game time", tracker_.quest(),
                           options_.questSeconds);
    Say(fmt::format("autoplay: at the end it was going to {}; last tap {}; buttons shown: {}",
                    player_.heading().empty() ? "nothing" : player_.heading(),
                    player_.lastTap().empty() ? "none" : player_.lastTap(), ButtonsShown(screen)));
    return true;
  }
  // Strays into menus are fine as long as the game scene comes back within the allowed time, which
  // restarts the count.
  if (now - outsideSince_ > options_.menuSeconds) {
    givenUp_ = fmt::format("autoplay: stuck in scene {} for {:.0f} s of game time (last tap: {})", screen.scene,
                           options_.menuSeconds, player_.lastTap().empty() ? "none" : player_.lastTap());
    return true;
  }
  // With the default options the cap is ((5 + 2) * 600 + 120) * 2 * 60 = 518400 frames, twice what
  // that much game time takes at 60 frames a second.
  if (frames_ >= frameCap_) {
    givenUp_ = fmt::format("autoplay: gave up after {} frames (the game may be paused)", frames_);
    return true;
  }
  return false;
}

bool AutoplaySession::BeforeFrame(float frameSeconds) {
  // Once over, the session stays over, and further calls change nothing.
  if (over_) return false;
  // Both views are taken once and shared by all the steps below, so the events, the end test and
  // the player's choice rest on the same moment.
  const ScreenView screen = ScreenView::Capture();
  const WorldView world = WorldView::Capture();
  const double now = Time::timeAsDouble;
  // Comes before Notice, which copies the player's objective and counts into the observation.
  player_.Judge(screen, world);
  Notice(screen, now);
  if (Over(screen, now)) {
    over_ = true;
    player_.LetGo();
    return false;
  }
  if (options_.memoryEvery > 0.0 && now >= nextMemory_) {
    Say(fmt::format("[{:8.1f} s] memory: {} kB resident", now, ResidentKilobytes()));
    // Advances by the interval and not from now, so the lines do not drift: with 60 they fall due
    // at 60, 120 and 180 s even if one is printed slightly late.
    nextMemory_ += options_.memoryEvery;
  }
  // 300 frames are 5 s of game time at 1/60 s each; the line is skipped while the world holds no
  // player.
  if (options_.verbose && frames_ % 300 == 0 && world.player) {
    const SeenText* hp = screen.Text("Bars/HpText");
    Say(fmt::format("[{:8.1f} s] at ({:.1f}, {:.1f}, {:.1f}), health {}, going to {}", now, world.player->position.x,
                    world.player->position.y, world.player->position.z, hp ? hp->text : "?",
                    player_.heading().empty() ? "nothing" : player_.heading()));
  }
  // Comparing the count before and after Think shows whether it tapped in this frame.
  const int tapsBefore = player_.taps();
  player_.Think(screen, world, frameSeconds);
  if (options_.verbose && player_.taps() != tapsBefore) Say(fmt::format("[{:8.1f} s] tap {}", now, player_.lastTap()));
  ++frames_;
  return true;
}

int AutoplaySession::Finish() {
  const RunTally& tally = tracker_.tally();
  // The coins first seen in a menu plus those earned since: 500 and 120 give 620. If no menu
  // showed any, the start counts as 0.
  const long long balance = startCoins_.value_or(0) + tally.coinsEarned;
  if (options_.memoryEvery > 0.0)
    Say(fmt::format("[{:8.1f} s] memory: {} kB resident", Time::timeAsDouble, ResidentKilobytes()));
  if (!givenUp_.empty()) Say(givenUp_);
  Say(fmt::format("autoplay: summary: {} quests completed ({} failed) in {:.1f} s of game time; kills {}, meals {}, "
                  "drinks {}, checkpoints {}, deaths {}, level ups {}; coins earned {}, balance {}; level {}",
                  tally.questsCompleted, tally.questsFailed, Time::timeAsDouble, tally.kills, tally.meals,
                  tally.drinks, tally.checkpoints, tally.deaths, tally.levelUps, tally.coinsEarned, balance,
                  tally.level.empty() ? "?" : tally.level));
  if (!options_.report.empty()) WriteReport(balance);
  // A run cut short without a give-up reason, such as a closed window, also counts as done.
  return givenUp_.empty() ? AutoplayRunner::kDone : AutoplayRunner::kGaveUp;
}

void AutoplaySession::WriteReport(long long balance) const {
  const RunTally& tally = tracker_.tally();
  nlohmann::json quests = nlohmann::json::array();
  // A row is added only when a quest completes, so one still under way at the end does not appear
  // in the table.
  for (const QuestRow& r : rows_)
    quests.push_back({{"quest", r.number}, {"target", r.target}, {"objective", r.objective}, {"seconds", r.seconds},
                      {"coins", r.coins}, {"level", r.level}, {"experience", r.experience},
                      {"completed", r.completed}});
  const nlohmann::json report = {
      {"animal", options_.animal},     {"seed", options_.seed},
      {"finished", givenUp_.empty()},  {"gaveUp", givenUp_},
      {"questsCompleted", tally.questsCompleted}, {"questsFailed", tally.questsFailed},
      {"gameSeconds", Time::timeAsDouble},        {"kills", tally.kills},
      {"meals", tally.meals},          {"drinks", tally.drinks},
      {"checkpoints", tally.checkpoints}, {"deaths", tally.deaths},
      {"levelUps", tally.levelUps},    {"level", tally.level},
      {"tutorial", tally.tutorialSeen}, {"coinsEarned", tally.coinsEarned},
      {"startCoins", startCoins_.value_or(0)}, {"coins", balance},
      {"quests", quests}};
  std::ofstream file(options_.report);
  file << report.dump(2) << '\n';
  // A file that did not open stays in the failed state through the write, so one check is enough;
  // the failure is logged and leaves the exit code alone.
  if (!file) Log::Errorf("autoplay: cannot write the report '{}'", options_.report.string());
}

}  // namespace wildkin::autoplay
