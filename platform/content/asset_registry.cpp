/*
 * Turns a type and a name into a shared asset, asking the cache first and the type's resolver on a
 * miss.
 */
#include "platform/content/asset_registry.h"

#include <map>

#include "platform/engine/component_pool.h"

namespace wildkin {
namespace {

struct State {
  std::unordered_map<std::type_index, AssetRegistry::Resolver> resolvers;
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> cache;
};

// Built on first call, because resolvers are registered from static initializers in other files,
// which may run before this file's own globals exist.
State& TheState() {
  static State state;
  return state;
}

}  // namespace

void AssetRegistry::AddResolver(std::type_index type, Resolver resolver) {
  TheState().resolvers[type] = std::move(resolver);
}

std::shared_ptr<const void> AssetRegistry::Resolve(std::type_index type, const std::string& name,
                                                   std::string& error) {
  auto& state = TheState();
  const auto key = std::make_pair(type, name);
  if (auto it = state.cache.find(key); it != state.cache.end()) return it->second;
  auto r = state.resolvers.find(type);
  if (r == state.resolvers.end()) {
    error = "no assets of type " + ComponentTypeName(type);
    return nullptr;
  }
  auto asset = r->second(name, error);
  // A failure is not cached, so the next request for that name asks the resolver again.
  if (asset) state.cache.emplace(key, asset);
  return asset;
}

void AssetRegistry::ClearCache() { TheState().cache.clear(); }

}  // namespace wildkin
