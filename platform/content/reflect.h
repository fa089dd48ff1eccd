#pragma once
// Editor fields. Every component and record class describes its fields once:
//
//   template <class V> void Reflect(V& v) {
//     Base::Reflect(v);                      // a subclass visits its base first
//     v("maxHealth", maxHealth);
//     v("elementEffective", elementEffective);  // a list of records
//     v("Quest", Quest);                        // Ref<QuestManager>: an object path
//   }
//
// and every FieldVisitor — the content loader, the scenario runner's field
// checks and sets, the front end's inspector — walks that one description.
// An enum field needs its names (platform/engine/enum_names.h). The asset
// types content names (textures, sprites, sound clips) are included here so a
// component header may forward-declare them and still be reflected.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/engine/engine.h"
#include "platform/engine/enum_names.h"
#include "platform/engine/math_util.h"
#include "platform/engine/shared_list.h"
#include "platform/engine/shared_text.h"
#include "platform/engine/transform_ref.h"
#include "platform/net/texture.h"
#include "platform/ui/sprite.h"
#include "platform/view/color.h"

namespace wildkin {

// A reference to something in the scene, set from an object path.
struct ReferenceField {
  enum class Kind { Object, Transform, Component };
  Kind kind = Kind::Object;
  std::type_index componentType{typeid(void)};
  std::string typeName;  // for messages: "GameObject", "Transform", or the component type
  // Points the field at the object (or its component); false when the object
  // lacks a component of the field's type. nullptr clears the field.
  std::function<bool(GameObject*)> set;
  std::function<GameObject*()> get;
};

// A shared asset (texture, sprite, sound clip, template...) set by name.
struct AssetField {
  std::type_index type{typeid(void)};
  std::function<void(std::shared_ptr<const void>)> set;
  std::function<bool()> isSet;
  // The name the asset goes by (a sprite's, else its texture's), empty when
  // it has none; what a field reads back as.
  std::function<std::string()> name;
};

namespace detail {
template <class T>
std::string AssetName(const T& asset) {
  if constexpr (requires { asset.DisplayName(); }) {
    return asset.DisplayName();
  } else if constexpr (requires { asset.name; }) {
    return asset.name;
  } else {
    return {};
  }
}
}  // namespace detail

class FieldVisitor;

struct ListField {
  std::function<size_t()> size;
  std::function<void(size_t)> resize;
  std::function<void(size_t, FieldVisitor&)> visitElement;
};

struct RecordField {
  std::string typeName;
  std::function<void(FieldVisitor&)> visit;
};

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;

  template <class T>
  void operator()(const char* name, T& field);

  virtual void Int(const char* name, int& v) = 0;
  virtual void Float(const char* name, float& v) = 0;
  virtual void Bool(const char* name, bool& v) = 0;
  virtual void String(const char* name, std::string& v) = 0;
  // vec2/vec3/vec4, colours (r, g, b, a) and rotations (Euler degrees).
  virtual void Floats(const char* name, float* v, int count) = 0;
  virtual void Enum(const char* name, int& v, std::span<const EnumName> names) = 0;
  virtual void Reference(const char* name, ReferenceField& ref) = 0;
  virtual void Asset(const char* name, AssetField& asset) = 0;
  virtual void List(const char* name, ListField& list) = 0;
  virtual void Record(const char* name, RecordField& record) = 0;
};

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsSharedList : std::false_type {};
template <class T>
struct IsSharedList<SharedList<T>> : std::true_type {};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {
  using Target = std::remove_const_t<T>;
};

template <class T>
concept HasReflect = requires(T& t, FieldVisitor& v) { t.Reflect(v); };
template <class E>
concept HasEnumNames = std::is_enum_v<E> && requires(E e) { EnumNames(e); };

}  // namespace detail

template <class T>
void FieldVisitor::operator()(const char* name, T& field) {
  if constexpr (std::is_same_v<T, int>) {
    Int(name, field);
  } else if constexpr (std::is_same_v<T, float>) {
    Float(name, field);
  } else if constexpr (std::is_same_v<T, bool>) {
    Bool(name, field);
  } else if constexpr (std::is_same_v<T, std::string>) {
    String(name, field);
  } else if constexpr (std::is_same_v<T, SharedText>) {
    // Visited as a string; written back (interned) only when the visitor changed it.
    std::string text(field.view());
    String(name, text);
    if (field != text) field = SharedText(text);
  } else if constexpr (std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> || std::is_same_v<T, glm::vec4>) {
    Floats(name, &field.x, T::length());
  } else if constexpr (std::is_same_v<T, Color>) {
    Floats(name, &field.r, 4);
  } else if constexpr (std::is_same_v<T, glm::quat>) {
    glm::vec3 euler = EulerAngles(field);
    Floats(name, &euler.x, 3);
    field = Euler(euler);
  } else if constexpr (detail::HasEnumNames<T>) {
    static constexpr auto kNames = EnumNames(T{});
    int value = static_cast<int>(field);
    Enum(name, value, std::span<const EnumName>(kNames.data(), kNames.size()));
    field = static_cast<T>(value);
  } else if constexpr (std::is_same_v<T, TransformRef>) {
    ReferenceField ref{ReferenceField::Kind::Transform, typeid(Transform), "Transform",
                       [&field](GameObject* go) {
                         field = go ? &go->transform() : nullptr;
                         return true;
                       },
                       [&field] { return field.gameObject(); }};
    Reference(name, ref);
  } else if constexpr (detail::IsRef<T>::value) {
    using Target = typename detail::IsRef<T>::Target;
    if constexpr (std::is_same_v<Target, GameObject>) {
      ReferenceField ref{ReferenceField::Kind::Object, typeid(GameObject), "GameObject",
                         [&field](GameObject* go) {
                           field = go;
                           return true;
                         },
                         [&field] { return field.get(); }};
      Reference(name, ref);
    } else {
      static_assert(std::is_base_of_v<Component, Target>, "Ref fields name objects or components");
      ReferenceField ref{ReferenceField::Kind::Component, typeid(Target), ComponentTypeName(typeid(Target)),
                         [&field](GameObject* go) {
                           if (!go) {
                             field = nullptr;
                             return true;
                           }
                           Target* c = go->GetComponent<Target>();
                           field = c;
                           return c != nullptr;
                         },
                         [&field]() -> GameObject* { return field ? &field->gameObject() : nullptr; }};
      Reference(name, ref);
    }
  } else if constexpr (detail::IsSharedPtr<T>::value) {
    using Target = typename detail::IsSharedPtr<T>::Target;
    AssetField asset{typeid(Target),
                     [&field](std::shared_ptr<const void> p) {
                       field = std::const_pointer_cast<Target>(std::static_pointer_cast<const Target>(std::move(p)));
                     },
                     [&field] { return field != nullptr; },
                     [&field] { return field ? detail::AssetName(*field) : std::string(); }};
    Asset(name, asset);
  } else if constexpr (detail::IsSharedList<T>::value) {
    // Visited as a vector of its items; a visit that changes nothing keeps
    // the list shared.
    std::vector<typename T::value_type> items(field.begin(), field.end());
    (*this)(name, items);
    if (field != items) field = T(std::move(items));
  } else if constexpr (detail::IsVector<T>::value) {
    ListField list{[&field] { return field.size(); }, [&field](size_t n) { field.resize(n); },
                   [&field](size_t i, FieldVisitor& v) {
                     auto&& element = field[i];
                     if constexpr (std::is_same_v<typename T::value_type, bool>) {
                       bool b = element;
                       v("", b);
                       element = b;
                     } else {
                       v("", element);
                     }
                   }};
    List(name, list);
  } else if constexpr (detail::HasReflect<T>) {
    RecordField record{ComponentTypeName(typeid(T)), [&field](FieldVisitor& v) { field.Reflect(v); }};
    Record(name, record);
  } else {
    static_assert(sizeof(T) == 0, "this field type cannot be reflected");
  }
}

}  // namespace wildkin
