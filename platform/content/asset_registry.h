#pragma once
// Resolves asset fields by name: each asset type (texture, sprite, sound
// clip, template) has a resolver; results are cached per name.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

namespace wildkin {

class AssetRegistry {
 public:
  // Returns the asset, or null after writing why into `error`.
  using Resolver = std::function<std::shared_ptr<const void>(const std::string& name, std::string& error)>;

  template <class T>
  static void AddResolver(std::function<std::shared_ptr<T>(const std::string&, std::string&)> resolve) {
    AddResolver(std::type_index(typeid(T)), [resolve = std::move(resolve)](const std::string& n, std::string& e) {
      return std::static_pointer_cast<const void>(resolve(n, e));
    });
  }
  static void AddResolver(std::type_index type, Resolver resolver);

  // Null with `error` set when there is no resolver for the type or the
  // resolver fails.
  static std::shared_ptr<const void> Resolve(std::type_index type, const std::string& name, std::string& error);
  template <class T>
  static std::shared_ptr<T> Resolve(const std::string& name, std::string& error) {
    return std::const_pointer_cast<T>(std::static_pointer_cast<const T>(Resolve(typeid(T), name, error)));
  }

  // Forgets cached assets (content changed on disk, tests).
  static void ClearCache();
};

}  // namespace wildkin
