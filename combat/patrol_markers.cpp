#include "combat/patrol_markers.h"

#include <string>
#include <typeindex>

#include "platform/content/component_registry.h"
#include "platform/engine/game_object.h"

namespace wildkin {
namespace {

// Walks a component's top-level fields and acts on the one reference field
// of the given name; every other kind of field is passed over.
class ReferenceVisitor final : public FieldVisitor {
 public:
  ReferenceVisitor(std::string_view field, std::function<void(ReferenceField&)> act)
      : field_(field), act_(std::move(act)) {}
  bool found() const { return found_; }

  void Int(const char*, int&) override {}
  void Float(const char*, float&) override {}
  void Bool(const char*, bool&) override {}
  void String(const char*, std::string&) override {}
  void Floats(const char*, float*, int) override {}
  void Enum(const char*, int&, std::span<const EnumName>) override {}
  void Reference(const char* name, ReferenceField& ref) override {
    if (found_ || field_ != name) return;
    found_ = true;
    act_(ref);
  }
  void Asset(const char*, AssetField&) override {}
  void List(const char*, ListField&) override {}
  void Record(const char*, RecordField&) override {}

 private:
  std::string_view field_;
  std::function<void(ReferenceField&)> act_;
  bool found_ = false;
};

bool VisitReference(Component& c, std::string_view field, std::function<void(ReferenceField&)> act) {
  const ComponentRegistry::Entry* entry = ComponentRegistry::Of(c);
  if (!entry || !entry->reflect) return false;
  ReferenceVisitor visitor(field, std::move(act));
  entry->reflect(c, visitor);
  return visitor.found();
}

}  // namespace

Component* PatrolMarkers::Of(const GameObject& enemy) {
  const ComponentRegistry::Entry* entry = ComponentRegistry::Find(kPatrolType);
  if (!entry) return nullptr;
  for (Component* c : enemy.components())
    if (std::type_index(typeid(*c)) == entry->type) return c;
  return nullptr;
}

GameObject* PatrolMarkers::Target(const GameObject& enemy) {
  Component* patrol = Of(enemy);
  return patrol ? Get(*patrol, "Target") : nullptr;
}

GameObject* PatrolMarkers::SelectedParticles(const GameObject& enemy) {
  Component* patrol = Of(enemy);
  return patrol ? Get(*patrol, "SelectedParticles") : nullptr;
}

GameObject* PatrolMarkers::Get(Component& c, std::string_view field) {
  GameObject* out = nullptr;
  VisitReference(c, field, [&out](ReferenceField& ref) { out = ref.get ? ref.get() : nullptr; });
  return out;
}

bool PatrolMarkers::Set(Component& c, std::string_view field, GameObject* go) {
  bool ok = false;
  const bool found = VisitReference(c, field, [&](ReferenceField& ref) { ok = ref.set && ref.set(go); });
  return found && ok;
}

}  // namespace wildkin
