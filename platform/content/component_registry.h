#pragma once
// Maps component type names (as content files spell them) to a factory and
// the type's field description. Each component class registers once, in its
// .cpp, with WILDKIN_REGISTER_COMPONENT(Class).

#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/content/reflect.h"

namespace wildkin {

class ComponentRegistry {
 public:
  struct Entry {
    std::string name;
    std::type_index type{typeid(void)};
    Component* (*add)(GameObject&) = nullptr;
    void (*reflect)(Component&, FieldVisitor&) = nullptr;
  };

  template <class T>
  static bool Register(std::string name = {}) {
    Entry e;
    e.name = name.empty() ? ComponentTypeName(typeid(T)) : std::move(name);
    e.type = std::type_index(typeid(T));
    e.add = [](GameObject& go) -> Component* { return go.AddComponent<T>(); };
    e.reflect = [](Component& c, FieldVisitor& v) {
      if constexpr (requires(T& t) { t.Reflect(v); }) static_cast<T&>(c).Reflect(v);
    };
    return Add(std::move(e));
  }

  static const Entry* Find(std::string_view name);
  static const Entry* Find(std::type_index type);
  static const Entry* Of(const Component& c) { return Find(std::type_index(typeid(c))); }
  static const std::vector<Entry>& All();

 private:
  static bool Add(Entry entry);
};

#define WILDKIN_REGISTER_COMPONENT(Type) \
  [[maybe_unused]] static const bool kWildkinRegistered_##Type = ::wildkin::ComponentRegistry::Register<Type>()

}  // namespace wildkin
