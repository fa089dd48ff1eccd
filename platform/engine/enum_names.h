#pragma once
// Names of an enum's values for editor fields and content files. A header
// declares them beside the enum; reflection finds them by argument lookup:
//
//   enum class AttackType { Physical, Magic };
//   constexpr auto EnumNames(AttackType) {
//     return std::array{EnumName{0, "Physical"}, EnumName{1, "Magic"}};
//   }

#include <array>

namespace wildkin {

struct EnumName {
  int value;
  const char* name;
};

}  // namespace wildkin
