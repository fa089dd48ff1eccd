#pragma once
// Named operations a component type offers to messages, buttons and scenario
// scripts, each taking no argument or one int, float, bool, string or vector
// (a direction, as in a "Flinch" message).

#include <glm/glm.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace wildkin {

class Component;

using MethodArg = std::variant<std::monostate, int, float, bool, std::string, glm::vec3>;

class MethodTable {
 public:
  using Invoker = std::function<void(Component&, const MethodArg&)>;
  struct Entry {
    std::string name;
    Invoker invoke;
  };

  // Binds `void T::fn()` or `void T::fn(P)` where P is int, float, bool, a
  // string or glm::vec3; a numeric argument converts to the parameter's
  // numeric type, and a missing or unfitting one reads as the type's default.
  template <class T, class R>
  MethodTable& Add(std::string name, R (T::*fn)()) {
    entries_.push_back({std::move(name), [fn](Component& c, const MethodArg&) { (static_cast<T&>(c).*fn)(); }});
    return *this;
  }
  template <class T, class R, class P>
  MethodTable& Add(std::string name, R (T::*fn)(P)) {
    using Param = std::remove_cvref_t<P>;
    entries_.push_back({std::move(name), [fn](Component& c, const MethodArg& arg) {
                          (static_cast<T&>(c).*fn)(ConvertArg<Param>(arg));
                        }});
    return *this;
  }

  const Entry* Find(std::string_view name) const {
    for (const auto& e : entries_)
      if (e.name == name) return &e;
    return nullptr;
  }
  const std::vector<Entry>& entries() const { return entries_; }

  template <class Param>
  static Param ConvertArg(const MethodArg& arg) {
    if constexpr (std::is_same_v<Param, std::string>) {
      if (auto* s = std::get_if<std::string>(&arg)) return *s;
      return {};
    } else if constexpr (std::is_same_v<Param, glm::vec3>) {
      if (auto* v = std::get_if<glm::vec3>(&arg)) return *v;
      return glm::vec3(0.0f);
    } else {
      if (auto* i = std::get_if<int>(&arg)) return static_cast<Param>(*i);
      if (auto* f = std::get_if<float>(&arg)) return static_cast<Param>(*f);
      if (auto* b = std::get_if<bool>(&arg)) return static_cast<Param>(*b);
      return Param{};
    }
  }

 private:
  std::vector<Entry> entries_;
};

}  // namespace wildkin
