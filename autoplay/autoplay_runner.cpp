#include "autoplay/autoplay_runner.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <optional>
#include <vector>

#include "autoplay/autoplayer.h"
#include "autoplay/game_events.h"
#include "autoplay/screen_view.h"
#include "platform/automation/engine_session.h"
#include "platform/engine/application.h"
#include "platform/engine/game_time.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/store/stores.h"

namespace wildkin::autoplay {
namespace {

constexpr float kFrame = EngineSession::kFrameSeconds;
// After the last quest's success panel the player presses Next (which saves
// the animal's statistics) and stops when the next quest shows, or after this.
constexpr double kWindDown = 10.0;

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
  if (screen.scene != "GamePlay") {
    for (const SeenText& t : screen.texts)
      if (ScreenView::PathEndsWith(t.path, "Coins") && EventTracker::NumberIn(t.text)) {
        o.menuCoins = t.text;
        break;
      }
  }
  if (screen.Shows("EatBtn"))
    o.eatFill = screen.Bar("EatBtn/Fill") ? screen.Bar("EatBtn/Fill")->fill : 0.0f;
  if (screen.Shows("DrinkBtn"))
    o.drinkFill = screen.Bar("DrinkBtn/Fill") ? screen.Bar("DrinkBtn/Fill")->fill : 0.0f;
  o.objective = player.objective();
  o.killsSeen = player.killsSeen();
  return o;
}

struct QuestRow {
  int number = 0;
  std::string target;
  std::string objective;
  double seconds = 0.0;
  long long coins = 0;
  std::string level;
  std::string experience;
  bool completed = false;
};

}  // namespace

long ResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

int AutoplayRunner::Run(const AutoplayOptions& options, std::ostream& out) {
  if (options.quests < 0 || !(options.questSeconds > 0.0)) {
    Log::Error("autoplay: --quests must be 0 or more and the time per quest above 0");
    return kCannotRun;
  }
  auto say = [&](const std::string& line) { out << line << '\n' << std::flush; };

  EngineSession session({options.dataDir, options.seed});
  if (Stores::Database().IsPersistent()) {
    say("saves: " + Stores::Database().File().string());
  } else if (!options.allowNoSaves) {
    Log::Error("autoplay: stopped because nothing would be saved; --allow-no-saves runs anyway");
    return kCannotRun;
  }
  std::string start = options.scene;
  if (start.empty()) {
    if (SceneManager::sceneCountInBuildSettings() == 0) {
      Log::Error("autoplay: no start scene: content/build.json lists none (or is missing); name one with --scene");
      return kCannotRun;
    }
    start = SceneManager::buildList().front();
  }
  if (!EngineSession::LoadScene(start)) {
    Log::Errorf("autoplay: the start scene '{}' did not load", start);
    return kCannotRun;
  }

  Autoplayer player({options.animal, options.name});
  EventTracker tracker;
  std::vector<QuestRow> rows;
  QuestRow row;
  row.number = tracker.quest();
  std::optional<size_t> settling;  // the row whose level and experience may still change
  long long paidBefore = 0;         // coins paid for the quests in `rows`
  std::optional<double> questSince;   // game time the current quest's clock started
  double outsideSince = Time::timeAsDouble;
  std::optional<double> windDownSince;
  std::optional<long long> startCoins;
  double nextMemory = options.memoryEvery;
  std::string givenUp;
  const double goalSeconds = options.playSeconds;
  // A paused game stops game time; the frame count bounds the run anyway.
  const long long frameCap = static_cast<long long>(
      ((options.quests + 2) * options.questSeconds + options.menuSeconds + goalSeconds) * 2.0 / kFrame);

  say(fmt::format("autoplay: {} as {}, {} quests, seed {}", kAnimalNames[std::clamp(options.animal, 0, 2)],
                  options.name, options.quests, options.seed));
  long long frame = 0;
  for (; frame < frameCap && !Application::isQuitting(); ++frame) {
    const ScreenView screen = ScreenView::Capture();
    const WorldView world = WorldView::Capture();
    const double now = Time::timeAsDouble;
    player.Judge(screen, world);
    bool completed = false;
    for (const GameEvent& e : tracker.Update(Read(screen, player))) {
      if (e.kind == GameEvent::Kind::Scene) continue;  // shown through the other lines
      say(fmt::format("[{:8.1f} s] {}", now, e.text));
      if (e.kind == GameEvent::Kind::QuestStarted) {
        row.target = screen.Text("TargetPanel/Title") ? screen.Text("TargetPanel/Title")->text : "";
        row.objective = ObjectiveName(player.objective());
        settling.reset();  // the last quest's level and experience are final now
      }
      if (e.kind == GameEvent::Kind::Instruction) settling.reset();
      if (e.kind == GameEvent::Kind::QuestCompleted || e.kind == GameEvent::Kind::StoryEnd) completed = true;
    }
    if (completed) {
      row.completed = true;
      row.seconds = questSince ? now - *questSince : 0.0;
      row.coins = tracker.tally().coinsEarned - paidBefore;
      paidBefore = tracker.tally().coinsEarned;
      rows.push_back(row);
      settling = rows.size() - 1;
      row = QuestRow{};
      row.number = tracker.quest();
      questSince.reset();
    }
    // The level and experience a quest left are read once its level-up (if
    // any) is over: until the next quest shows.
    if (settling) {
      rows[*settling].level = tracker.tally().level;
      if (const SeenText* exp = screen.Text("Bars/ExpText")) rows[*settling].experience = exp->text;
    }
    if (!startCoins && screen.scene != "GamePlay" && tracker.tally().menuCoins) startCoins = tracker.tally().menuCoins;
    // The quest clock runs in the game scene once the tutorial is over.
    const bool inGame = screen.scene == "GamePlay" && !screen.Shows("TutorialPanel");
    if (inGame && !questSince) questSince = now;
    if (screen.scene == "GamePlay") outsideSince = now;

    const auto& tally = tracker.tally();
    const bool questsDone = goalSeconds <= 0.0 && tally.questsCompleted >= options.quests;
    if (tally.storyEnded && goalSeconds <= 0.0) break;
    if (questsDone) {
      if (!windDownSince) windDownSince = now;
      if (screen.Shows("InstructionPanel") || now - *windDownSince > kWindDown) break;
    }
    if (goalSeconds > 0.0 && now >= goalSeconds) break;
    if (!questsDone && questSince && now - *questSince > options.questSeconds && goalSeconds <= 0.0) {
      givenUp = fmt::format("autoplay: quest {} not finished after {:.0f} s of game time", tracker.quest(),
                            options.questSeconds);
      break;
    }
    if (now - outsideSince > options.menuSeconds) {
      givenUp = fmt::format("autoplay: stuck in scene {} for {:.0f} s of game time (last tap: {})", screen.scene,
                            options.menuSeconds, player.lastTap().empty() ? "none" : player.lastTap());
      break;
    }
    if (options.memoryEvery > 0.0 && now >= nextMemory) {
      say(fmt::format("[{:8.1f} s] memory: {} kB resident", now, ResidentKilobytes()));
      nextMemory += options.memoryEvery;
    }
    const int tapsBefore = player.taps();
    player.Think(screen, world, kFrame);
    if (options.verbose && player.taps() != tapsBefore) say(fmt::format("[{:8.1f} s] tap {}", now, player.lastTap()));
    session.RunFrames(1);
  }
  if (givenUp.empty() && frame >= frameCap)
    givenUp = fmt::format("autoplay: gave up after {} frames (the game may be paused)", frame);

  const auto& tally = tracker.tally();
  const long long balance = startCoins.value_or(0) + tally.coinsEarned;
  if (options.memoryEvery > 0.0)
    say(fmt::format("[{:8.1f} s] memory: {} kB resident", Time::timeAsDouble, ResidentKilobytes()));
  if (!givenUp.empty()) say(givenUp);
  say(fmt::format("autoplay: summary: {} quests completed ({} failed) in {:.1f} s of game time; kills {}, meals {}, "
                  "drinks {}, checkpoints {}, deaths {}, level ups {}; coins earned {}, balance {}; level {}",
                  tally.questsCompleted, tally.questsFailed, Time::timeAsDouble, tally.kills, tally.meals,
                  tally.drinks, tally.checkpoints, tally.deaths, tally.levelUps, tally.coinsEarned, balance,
                  tally.level.empty() ? "?" : tally.level));

  if (!options.report.empty()) {
    nlohmann::json quests = nlohmann::json::array();
    for (const QuestRow& r : rows)
      quests.push_back({{"quest", r.number}, {"target", r.target}, {"objective", r.objective},
                        {"seconds", r.seconds}, {"coins", r.coins}, {"level", r.level},
                        {"experience", r.experience}, {"completed", r.completed}});
    const nlohmann::json report = {
        {"animal", options.animal},       {"seed", options.seed},
        {"finished", givenUp.empty()},    {"gaveUp", givenUp},
        {"questsCompleted", tally.questsCompleted}, {"questsFailed", tally.questsFailed},
        {"gameSeconds", Time::timeAsDouble},        {"kills", tally.kills},
        {"meals", tally.meals},           {"drinks", tally.drinks},
        {"checkpoints", tally.checkpoints}, {"deaths", tally.deaths},
        {"levelUps", tally.levelUps},     {"level", tally.level},
        {"tutorial", tally.tutorialSeen}, {"coinsEarned", tally.coinsEarned},
        {"startCoins", startCoins.value_or(0)}, {"coins", balance},
        {"quests", quests}};
    std::ofstream file(options.report);
    file << report.dump(2) << '\n';
    if (!file) Log::Errorf("autoplay: cannot write the report '{}'", options.report.string());
  }
  return givenUp.empty() ? kDone : kGaveUp;
}

}  // namespace wildkin::autoplay
