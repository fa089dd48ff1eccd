#pragma once
// What a scenario check expects of a value: "equals" (numbers and lists of
// numbers optionally "within" a tolerance), "less" and/or "greater" — and
// how expected and found values read in a failure line ("80 ± 0.5").

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace wildkin {

class ScenarioExpectation {
 public:
  // From a check's keys (null when absent). False, with `error` set, when
  // none is given or they do not go together.
  static bool From(const nlohmann::json* equals, const nlohmann::json* within, const nlohmann::json* less,
                   const nlohmann::json* greater, ScenarioExpectation& out, std::string& error);

  bool Holds(const nlohmann::json& found) const;
  // "80 ± 0.5", "\"Fox\"", "> 3 and < 10".
  std::string Describe() const;
  const std::optional<nlohmann::json>& equals() const { return equals_; }

  // A value as a failure line shows it: floats shortest ("100", "0.1"),
  // strings quoted, lists as [1, 2, 3].
  static std::string Format(const nlohmann::json& value);

 private:
  std::optional<nlohmann::json> equals_;
  std::optional<double> within_;
  std::optional<double> less_;
  std::optional<double> greater_;
};

}  // namespace wildkin
