// Every registered component can be written into content and read back: a
// fresh component's fields, snapshotted in the content format, build a new
// component through the content loader without an error and with the same
// fields. Catches fields that content can describe but not load (or load
// differently), for the engine's components and the game's alike.

#include <gtest/gtest.h>

#include <string>

#include "platform/content/component_registry.h"
#include "platform/content/content_builder.h"
#include "platform/content/field_access.h"
#include "platform/engine/engine_all.h"
#include "platform/engine/log.h"

namespace wildkin {
namespace {

// Builds one object carrying `type` with `fields` and returns its fields as
// loaded, or the loader's first error.
struct Loaded {
  nlohmann::json fields;
  std::string error;
};

Loaded BuildFromContent(Engine& engine, const std::string& type, const nlohmann::json& fields) {
  ContentErrors errors;
  ContentBuilder builder("every_component", errors);
  const nlohmann::json entry = {{"name", "Holder"}, {"components", {{{"type", type}, {"fields", fields}}}}};
  Loaded out;
  engine.BeginBuild();
  GameObject* go = builder.BuildObject(entry, nullptr, "");
  if (go && builder.ResolveReferences([](const std::string& path) { return GameObject::Find(path); })) {
    const ComponentRegistry::Entry* reg = ComponentRegistry::Find(type);
    for (Component* c : go->components())
      if (std::type_index(typeid(*c)) == reg->type) out.fields = FieldAccess::Snapshot(*c);
  }
  if (errors.failed()) out.error = errors.first().ToString();
  engine.AbortBuild();
  return out;
}

TEST(EveryComponentTest, FieldsOfAFreshComponentLoadBackUnchanged) {
  ASSERT_FALSE(ComponentRegistry::All().empty());
  for (const ComponentRegistry::Entry& reg : ComponentRegistry::All()) {
    SCOPED_TRACE(reg.name);
    Engine engine;
    ScopedLogCapture log;  // components missing their scene may log why; not what this checks
    engine.BeginBuild();
    GameObject* go = GameObject::Create("Source");
    Component* c = reg.add(*go);
    ASSERT_NE(c, nullptr);
    const nlohmann::json fields = FieldAccess::Snapshot(*c);
    engine.AbortBuild();

    const Loaded loaded = BuildFromContent(engine, reg.name, fields);
    EXPECT_EQ(loaded.error, "");
    EXPECT_EQ(loaded.fields, fields);
  }
}

}  // namespace
}  // namespace wildkin
