#pragma once
// The kind of a care item on the care screen; the drop zones and the care
// controller decide by it what a dropped item does.

#include <array>
#include <string_view>

#include "platform/engine/enum_names.h"

namespace wildkin {

enum class Item_Type { None = 0, Toy = 1, Cake = 2, Bones = 3, Milk = 4, Wash = 5 };

constexpr auto EnumNames(Item_Type) {
  return std::array{EnumName{0, "None"}, EnumName{1, "Toy"},  EnumName{2, "Cake"},
                    EnumName{3, "Bones"}, EnumName{4, "Milk"}, EnumName{5, "Wash"}};
}

// The kind's name as content spells it ("Toy"), or "?" for a value outside the enum.
std::string_view ItemTypeName(Item_Type type);

}  // namespace wildkin
