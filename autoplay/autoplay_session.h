#pragma once
// One autoplay run inside a running engine: before each frame it reads the
// screen, prints the events it noticed and feeds the player's input; at the
// end it prints the summary and writes the report. The headless runner
// steps the frames itself; the window (`wildkin play --autoplay`) calls it
// from its own loop.

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "autoplay/autoplay_runner.h"
#include "autoplay/autoplayer.h"
#include "autoplay/game_events.h"

namespace wildkin::autoplay {

class AutoplaySession {
 public:
  AutoplaySession(const AutoplayOptions& options, std::ostream& out);

  // Before a frame: false once the run is over (its goal met, or given up),
  // and then it feeds no more input.
  bool BeforeFrame(float frameSeconds);
  // The summary line, the report file; the exit code.
  int Finish();

 private:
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

  void Say(const std::string& line);
  void Notice(const ScreenView& screen, double now);
  bool Over(const ScreenView& screen, double now);
  void WriteReport(long long balance) const;

  AutoplayOptions options_;
  std::ostream& out_;
  Autoplayer player_;
  EventTracker tracker_;
  std::vector<QuestRow> rows_;
  QuestRow row_;
  std::optional<size_t> settling_;  // the row whose level and experience may still change
  long long paidBefore_ = 0;        // coins paid for the quests in rows_
  std::optional<double> questSince_;  // game time the current quest's clock started
  double outsideSince_ = 0.0;
  std::optional<double> windDownSince_;
  std::optional<long long> startCoins_;
  double nextMemory_ = 0.0;
  std::string givenUp_;
  long long frames_ = 0;
  long long frameCap_ = 0;
  bool over_ = false;
};

}  // namespace wildkin::autoplay
