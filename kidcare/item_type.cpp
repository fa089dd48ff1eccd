/*
 * Finds a kind's name by searching the EnumNames table for its value.
 */
#include "kidcare/item_type.h"

namespace wildkin {

std::string_view ItemTypeName(Item_Type type) {
  for (const EnumName& n : EnumNames(Item_Type{}))
    if (n.value == static_cast<int>(type)) return n.name;
  return "?";
}

}  // namespace wildkin
