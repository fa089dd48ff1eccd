/*
 * Binds each autoplay option to a field of the caller's choice and gives the numeric ones a range
 * that is checked during parsing. None depends on --autoplay: given without it, they are stored
 * while choice.on stays false.
 */
#include "app/autoplay_options.h"

namespace wildkin::app {

void AddAutoplayOptions(CLI::App& command, AutoplayChoice& choice) {
  // CLI11 keeps references to these fields and writes to them during the parse, so choice must
  // outlive it. Defaults must be in place before this call, because capture_default_str takes the
  // help text's value at once.
  auto& o = choice.options;
  command.add_flag("--autoplay", choice.on,
                   "Let the game play itself from its start scene, through input only, printing one line per game "
                   "event and a summary (--seconds then plays on for that much game time)");
  command.add_option("--animal", o.animal, "With --autoplay: the animal to choose (0 wolf, 1 deer, 2 bear)")
      ->capture_default_str()
      ->check(CLI::Range(0, 2));
  command.add_option("--quests", o.quests, "With --autoplay: quests to complete after the tutorial")
      ->capture_default_str()
      ->check(CLI::Range(0, 1000));
  command.add_option("--quest-seconds", o.questSeconds,
                     "With --autoplay: game time allowed per quest before it gives up")
      ->capture_default_str()
      ->check(CLI::Range(1.0, 86400.0));
  command.add_option("--report", o.report, "With --autoplay: write the summary and the per-quest table as JSON here");
  command.add_flag("--verbose", o.verbose, "With --autoplay: also print every tap");
  command.add_option("--memory-every", o.memoryEvery,
                     "With --autoplay: print the resident memory every this many seconds of game time")
      ->check(CLI::Range(0.0, 86400.0));
}

}  // namespace wildkin::app
