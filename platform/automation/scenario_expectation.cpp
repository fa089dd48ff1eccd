/*
 * An expectation is filled by From, tested against a value by Holds and put into words by
 * Describe. From refuses key combinations that make no sense, so after it succeeds either equals_
 * is set or at least one bound is, and the other two methods branch on that alone. Comparison
 * depends on the json types of both sides: numbers and lists of numbers get float-aware or
 * tolerant treatment, and other values must be equal as json.
 */
#include "platform/automation/scenario_expectation.h"

#include <fmt/format.h>

#include <cmath>

namespace wildkin {

using nlohmann::json;

namespace {

// An empty list does not count, so it cannot take "within", and as an expected value it is
// compared as plain json.
bool IsNumberList(const json& v) {
  if (!v.is_array() || v.empty()) return false;
  for (const json& e : v)
    if (!e.is_number()) return false;
  return true;
}

// Fields are floats: a float read back compares equal to the same literal
// written in the script, so 0.1 in a script matches 0.1f in a component.
bool NumbersEqual(const json& expected, const json& found, const std::optional<double>& within) {
  // The limit itself still holds: 80 within 0.5 accepts 80.5 but not 80.6.
  if (within) return std::abs(expected.get<double>() - found.get<double>()) <= *within;
  // One float side is enough to compare both as floats, so a whole 1 in a script matches 1.0 in a
  // component.
  if (expected.is_number_float() || found.is_number_float())
    return static_cast<float>(expected.get<double>()) == static_cast<float>(found.get<double>());
  // Two unsigned values are compared unsigned, because those above the signed 64-bit maximum would
  // wrap in the read below.
  if (expected.is_number_unsigned() && found.is_number_unsigned())
    return expected.get<uint64_t>() == found.get<uint64_t>();
  // Mixed kinds are common here: json parsed from text stores 3 as unsigned, while a C++ int is
  // stored as signed.
  return expected.get<int64_t>() == found.get<int64_t>();
}

}  // namespace

bool ScenarioExpectation::From(const json* equals, const json* within, const json* less, const json* greater,
                               ScenarioExpectation& out, std::string& error) {
  // Cleared first so that nothing from an earlier use survives. A later failure can leave it
  // partly filled, so `out` is meaningful only when true is returned.
  out = {};
  if (!equals && !less && !greater) {
    error = "a check needs \"equals\", \"less\" or \"greater\"";
    return false;
  }
  // "less" and "greater" may come together, as a range with both ends left out.
  if (equals && (less || greater)) {
    error = "\"equals\" does not go with \"less\" or \"greater\"";
    return false;
  }
  if (within) {
    if (!equals || !(equals->is_number() || IsNumberList(*equals))) {
      error = "\"within\" goes with \"equals\" and a number (or a list of numbers)";
      return false;
    }
    if (!within->is_number() || within->get<double>() < 0.0) {
      error = "\"within\" is a number, 0 or more";
      return false;
    }
    out.within_ = within->get<double>();
  }
  // Each tuple ties a key's name to its value and its destination, so both bounds share one check
  // and one message.
  for (auto [key, value, slot] : {std::tuple{"less", less, &out.less_}, std::tuple{"greater", greater, &out.greater_}}) {
    if (!value) continue;
    if (!value->is_number()) {
      error = fmt::format("\"{}\" is a number, got {}", key, value->dump());
      return false;
    }
    *slot = value->get<double>();
  }
  if (equals) out.equals_ = *equals;
  return true;
}

bool ScenarioExpectation::Holds(const json& found) const {
  if (equals_) {
    const json& expected = *equals_;
    if (expected.is_number() && found.is_number()) return NumbersEqual(expected, found, within_);
    // The tolerance applies to each element on its own, not to the distance between the lists as a
    // whole.
    if (IsNumberList(expected) && IsNumberList(found)) {
      if (expected.size() != found.size()) return false;
      for (size_t i = 0; i < expected.size(); ++i)
        if (!NumbersEqual(expected[i], found[i], within_)) return false;
      return true;
    }
    // Strings, booleans, nulls, empty or mixed lists and sides of different types end here,
    // without the rounding to float that NumbersEqual does.
    return expected == found;
  }
  // A bound cannot hold for something that is not a number, so a null or a string fails instead of
  // throwing in the read below.
  if (!found.is_number()) return false;
  const double v = found.get<double>();
  // Bounds are strict: with "greater" 3, a found 3 fails. The negated form also makes NaN fail,
  // which `v >= *less_` would let through.
  if (less_ && !(v < *less_)) return false;
  if (greater_ && !(v > *greater_)) return false;
  return true;
}

std::string ScenarioExpectation::Describe() const {
  if (equals_) {
    std::string text = Format(*equals_);
    if (within_) text += " ± " + Format(json(*within_));
    return text;
  }
  std::string text;
  if (greater_) text = "> " + Format(json(*greater_));
  if (less_) text += (text.empty() ? "< " : " and < ") + Format(json(*less_));
  return text;
}

std::string ScenarioExpectation::Format(const json& value) {
  switch (value.type()) {
    case json::value_t::number_float: {
      const double d = value.get<double>();
      // A component's 0.1f widened to double is 0.10000000149..., which survives the trip through
      // float and prints as 0.1. A literal 0.1 does not survive it, so it is printed as a double,
      // also as 0.1.
      const float f = static_cast<float>(d);
      // Values that came from a float field print as that float, shortest.
      return static_cast<double>(f) == d ? fmt::format("{}", f) : fmt::format("{}", d);
    }
    case json::value_t::array: {
      std::string text = "[";
      for (size_t i = 0; i < value.size(); ++i) text += (i ? ", " : "") + Format(value[i]);
      return text + "]";
    }
    case json::value_t::object: {
      std::string text = "{";
      bool first = true;
      for (auto it = value.begin(); it != value.end(); ++it) {
        // The key goes through json so that it comes out quoted and escaped, like the strings
        // below.
        text += (first ? "" : ", ") + json(it.key()).dump() + ": " + Format(it.value());
        first = false;
      }
      return text + "}";
    }
    default:
      return value.dump();
  }
}

}  // namespace wildkin
