#pragma once
// What every kind of scenario step shares while it is read: its keys, read
// with their types checked (whatever a kind did not read is an unknown key),
// the way a fault stops the reading, and how values and failures read.
// Internal to platform/automation.

#include <fmt/format.h>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/scenario_expectation.h"

namespace wildkin {

class Component;
class GameObject;

// Reading stops at the first fault of a step; ScenarioSteps::Parse turns it
// into the step's error.
struct StepError {
  std::string message;
};

[[noreturn]] void FailStep(std::string message);

inline std::string FormatValue(const nlohmann::json& v) { return ScenarioExpectation::Format(v); }
inline std::string Quoted(std::string_view s) { return nlohmann::json(std::string(s)).dump(); }
inline std::string Expected(const std::string& expected, const std::string& found) {
  return fmt::format("expected {}, found {}", expected, found);
}

template <class Range, class F>
std::string Join(const Range& items, F text) {
  std::string out;
  for (const auto& item : items) out += (out.empty() ? "" : ", ") + text(item);
  return out.empty() ? "none" : out;
}

// The last `keep` items joined, with how many came before: a failure line
// stays one readable line however long the log ("3 more, then a, b").
std::string JoinLast(const std::vector<std::string>& items, size_t keep);

class StepKeys {
 public:
  StepKeys(const nlohmann::json& step, const std::filesystem::path& scriptDir, int number)
      : step_(step), scriptDir_(scriptDir), number_(number) {}

  const std::filesystem::path& scriptDir() const { return scriptDir_; }
  // The number of the step being read (a nested step has its parent's).
  int number() const { return number_; }

  const nlohmann::json* Find(const char* key);
  const nlohmann::json& Need(const char* key);

  std::string String(const char* key) { return AsString(key, Need(key)); }
  std::optional<std::string> OptString(const char* key);
  double Number(const char* key) { return AsNumber(key, Need(key)); }
  int Int(const char* key) { return AsInt(key, Need(key)); }
  std::optional<int> OptInt(const char* key);
  std::optional<bool> OptBool(const char* key);
  glm::vec2 Point(const char* key);

  // Exactly one of `keys` is given; returns which.
  std::string OneOf(std::initializer_list<const char*> keys);
  // At most one of `keys` is given; returns which, or "".
  std::string AtMostOneOf(std::initializer_list<const char*> keys);
  // One of `names` as the value of `key` (required).
  std::string Choice(const char* key, std::initializer_list<const char*> names);

  void Finish() const;

  static std::string AsString(const char* key, const nlohmann::json& v);
  static double AsNumber(const char* key, const nlohmann::json& v);
  static int AsInt(const char* key, const nlohmann::json& v);
  static bool FitsInt(const nlohmann::json& v);

 private:
  const nlohmann::json& step_;
  const std::filesystem::path& scriptDir_;
  int number_ = 0;
  std::vector<std::string> known_;
};

ScenarioExpectation ReadExpectation(StepKeys& k);
// "seconds" or "frames"; `text` becomes "1.5 s" or "3 frames".
int ReadFrames(StepKeys& k, std::string& text);

// ---- scene objects, as steps name them ----

std::string NoObject(std::string_view path);
Component* FindComponent(const GameObject& go, std::string_view type);
std::string ComponentList(const GameObject& go);
std::string NoComponent(std::string_view path, std::string_view type, const GameObject& go);
nlohmann::json Vec(const glm::vec3& v);

// An enum value by the name content files give it (EnumNames beside the enum).
template <class E>
std::string EnumText(E value) {
  for (const auto& n : EnumNames(value))
    if (n.value == static_cast<int>(value)) return n.name;
  return std::to_string(static_cast<int>(value));
}

}  // namespace wildkin
