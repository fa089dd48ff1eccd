#pragma once
// The project's named sprite sorting layers, back to front. Content sets the
// list; "Default" is always there (first unless content places it).

#include <string>
#include <string_view>
#include <vector>

namespace wildkin {

struct SortingLayer {
  // Back to front; "Default" is added at the front when missing.
  static void SetLayers(std::vector<std::string> names);
  static const std::vector<std::string>& layers();
  // Position in the list; an unknown name sorts as "Default".
  static int GetLayerValueFromName(std::string_view name);
};

}  // namespace wildkin
