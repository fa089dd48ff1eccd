#pragma once
// What scenario scripts may reach of the game although platform/ cannot name
// it: world-wide game flags, read ("flag" checks) and set ("setFlag") by
// name, and events raised by name ("rewardVideo"). Game code registers them
// from its own files at start-up (see player/global_flags_hooks.cpp and
// ads/rewarded_video_hook.cpp); a flag may live anywhere, its getter and
// setter find it.

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace wildkin {

class ScenarioHooks {
 public:
  // A flag owned by a scene or the engine rather than a static may be
  // asked for with no engine running (before and after a script): its getter
  // then returns null, and its setter refuses null.
  struct Flag {
    std::function<nlohmann::json()> get;
    // Takes a script value; false with `error` set when it does not fit
    // ("freezeAll is true or false, got 3").
    std::function<bool(const nlohmann::json& value, std::string& error)> set;
  };

  // A later registration of a name replaces the earlier one.
  static void AddFlag(const std::string& name, Flag flag);
  // A flag held in a variable; `variable` finds it each time it is read or
  // set, so a value the running engine owns is found in that engine.
  using BoolVariable = std::function<bool&()>;
  using IntVariable = std::function<int&()>;
  static void AddBoolFlag(const std::string& name, BoolVariable variable);
  static void AddIntFlag(const std::string& name, IntVariable variable);
  static void AddEvent(const std::string& name, std::function<void()> raise);
  static void RemoveFlag(const std::string& name);
  static void RemoveEvent(const std::string& name);

  // Null when nothing registered the name.
  static const Flag* FindFlag(std::string_view name);
  static const std::function<void()>* FindEvent(std::string_view name);
  static std::vector<std::string> FlagNames();

  // Every flag's value, and putting them back: a script's flags do not
  // leak into the next script run in the same process.
  using Snapshot = std::map<std::string, nlohmann::json, std::less<>>;
  static Snapshot TakeSnapshot();
  static void Restore(const Snapshot& snapshot);

 private:
  struct Tables {
    std::map<std::string, Flag, std::less<>> flags;
    std::map<std::string, std::function<void()>, std::less<>> events;
  };
  // Function-local, so registrations from static initialisers of any file
  // find it built.
  static Tables& tables();
};

}  // namespace wildkin
