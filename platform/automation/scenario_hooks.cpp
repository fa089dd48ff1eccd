/*
 * Flags and events are kept in two tables of functions, keyed by name, which the Add methods fill
 * and the Find methods look up. A flag is reached only through its getter and setter, both
 * speaking json, and TakeSnapshot and Restore use that same pair. AddBoolFlag and AddIntFlag build
 * the pair around a variable and check the type before writing, so a refused value leaves the
 * variable unchanged.
 */
#include "platform/automation/scenario_hooks.h"

#include <fmt/format.h>

#include <climits>

namespace wildkin {

using nlohmann::json;

ScenarioHooks::Tables& ScenarioHooks::tables() {
  static Tables t;
  return t;
}

// Assigning to a name already present keeps its map entry, so a pointer FindFlag gave out earlier
// then sees the new functions.
void ScenarioHooks::AddFlag(const std::string& name, Flag flag) { tables().flags[name] = std::move(flag); }

void ScenarioHooks::AddBoolFlag(const std::string& name, BoolVariable variable) {
  AddFlag(name, {[variable] { return json(variable()); },
                 [variable, name](const json& v, std::string& error) {
                   // No conversion is made: 0 and 1 are refused as well.
                   if (!v.is_boolean()) {
                     error = fmt::format("{} is true or false, got {}", name, v.dump());
                     return false;
                   }
                   variable() = v.get<bool>();
                   return true;
                 }});
}

void ScenarioHooks::AddIntFlag(const std::string& name, IntVariable variable) {
  AddFlag(name, {[variable] { return json(variable()); },
                 [variable, name](const json& v, std::string& error) {
                   // Unsigned first: a huge one would wrap when read as signed.
                   const bool fits =
                       v.is_number_unsigned()
                           ? v.get<uint64_t>() <= static_cast<uint64_t>(INT_MAX)
                           : v.is_number_integer() && v.get<int64_t>() >= INT_MIN && v.get<int64_t>() <= INT_MAX;
                   // 3000000000 is refused as larger than INT_MAX, -5 passes through the signed
                   // branch, and 2.0 is refused because json stores it as a float.
                   if (!fits) {
                     error = fmt::format("{} is a whole number, got {}", name, v.dump());
                     return false;
                   }
                   variable() = v.get<int>();
                   return true;
                 }});
}

void ScenarioHooks::AddEvent(const std::string& name, std::function<void()> raise) {
  tables().events[name] = std::move(raise);
}

// Removing a name that is not there does nothing. Removing one that is ends the life of its entry,
// so pointers from FindFlag must not be used afterwards.
void ScenarioHooks::RemoveFlag(const std::string& name) { tables().flags.erase(name); }
void ScenarioHooks::RemoveEvent(const std::string& name) { tables().events.erase(name); }

// The pointer leads into the table and stays valid while the name is registered, even as other
// flags come and go.
const ScenarioHooks::Flag* ScenarioHooks::FindFlag(std::string_view name) {
  auto& flags = tables().flags;
  auto it = flags.find(name);
  return it == flags.end() ? nullptr : &it->second;
}

const std::function<void()>* ScenarioHooks::FindEvent(std::string_view name) {
  auto& events = tables().events;
  auto it = events.find(name);
  return it == events.end() ? nullptr : &it->second;
}

// Names come in the map's order, alphabetical, whatever the order of registration.
std::vector<std::string> ScenarioHooks::FlagNames() {
  std::vector<std::string> names;
  for (const auto& [name, flag] : tables().flags) names.push_back(name);
  return names;
}

ScenarioHooks::Snapshot ScenarioHooks::TakeSnapshot() {
  Snapshot s;
  for (const auto& [name, flag] : tables().flags) s[name] = flag.get();
  return s;
}

void ScenarioHooks::Restore(const Snapshot& snapshot) {
  // Flags registered since the snapshot keep their values, and names removed since then are
  // skipped. A null taken from a flag whose owner was absent is refused by the setter, which
  // changes nothing.
  for (const auto& [name, value] : snapshot) {
    std::string ignored;  // the values came from the flags themselves
    if (const Flag* f = FindFlag(name)) f->set(value, ignored);
  }
}

}  // namespace wildkin
