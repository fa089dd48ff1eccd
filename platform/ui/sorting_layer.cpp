/*
 * Keeps one process-wide list of layer names and turns a name into its index.
 */
#include "platform/ui/sorting_layer.h"

#include <algorithm>

namespace wildkin {

namespace {
std::vector<std::string>& Layers() {
  static std::vector<std::string> layers{"Default"};
  return layers;
}
}  // namespace

void SortingLayer::SetLayers(std::vector<std::string> names) {
  // The lookup's fallback relies on this name being in the list.
  if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
  Layers() = std::move(names);
}

const std::vector<std::string>& SortingLayer::layers() { return Layers(); }

int SortingLayer::GetLayerValueFromName(std::string_view name) {
  const auto& layers = Layers();
  auto it = std::find(layers.begin(), layers.end(), name);
  // With the list Default, Front, the name Front gives 1 and an unlisted name gives 0.
  if (it == layers.end()) it = std::find(layers.begin(), layers.end(), "Default");
  return static_cast<int>(it - layers.begin());
}

}  // namespace wildkin
