#pragma once
// Readable names for parameterised tests, so CTest lists "Cases/X.Y/BadJson"
// or "Indices/X.Y/5" rather than an index or the raw bytes of a case struct
// (tests/CMakeLists.txt asks CTest for the test's own names).
//   INSTANTIATE_TEST_SUITE_P(Cases, MyTest, ::testing::Values(...), test::NameFromWhat{});

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace wildkin::test {

// Letters, digits and '_' only, as a test name must be: "bad JSON" ->
// "BadJSON", "75/75 50/50" -> "75_75_50_50", "-2" -> "minus2", "0.5" -> "0_5",
// "thirst -2.5 of 30" -> "ThirstMinus2_5Of30".
inline std::string TestNameFrom(std::string_view text) {
  auto isAlnum = [&](size_t i) { return i < text.size() && std::isalnum(static_cast<unsigned char>(text[i])); };
  auto isDigit = [&](size_t i) { return i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); };
  std::string name;
  bool upper = true;
  bool separated = false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (!isAlnum(i)) {
      // A minus sign: a '-' that starts a number.
      if (text[i] == '-' && (i == 0 || !isAlnum(i - 1)) && isDigit(i + 1)) {
        name += upper && !name.empty() ? "Minus" : "minus";
        upper = false;
        continue;
      }
      separated = !name.empty();
      upper = true;
      continue;
    }
    // Numbers run together would read as one.
    if (separated && isDigit(i) && std::isdigit(static_cast<unsigned char>(name.back()))) name += '_';
    const auto byte = static_cast<unsigned char>(text[i]);
    name += upper ? static_cast<char>(std::toupper(byte)) : text[i];
    upper = false;
    separated = false;
  }
  return name.empty() ? "Unnamed" : name;
}

// For a case struct with a `what` text.
struct NameFromWhat {
  template <class P>
  std::string operator()(const ::testing::TestParamInfo<P>& info) const {
    return TestNameFrom(info.param.what);
  }
};

// For values GoogleTest can print readably: numbers, text, and case structs
// with a PrintTo or operator<<.
struct NameFromValue {
  template <class P>
  std::string operator()(const ::testing::TestParamInfo<P>& info) const {
    return TestNameFrom(::testing::PrintToString(info.param));
  }
};

}  // namespace wildkin::test
