/*
 * Turns JSON object entries into scene objects in two passes joined by two queues. BuildObject
 * recurses depth first: it creates an object or builds a template, applies its properties, then
 * adds components and children. Object references and onClick entries are only queued on the way,
 * and ResolveReferences later works through both queues with the caller's lookup. The helpers that
 * return void report through the shared ContentErrors, which keeps the first failure, so their
 * callers test failed() before going on.
 */
#include "platform/content/content_builder.h"

#include <algorithm>
#include <climits>

#include "platform/content/component_registry.h"
#include "platform/content/content_root.h"
#include "platform/content/content_template.h"
#include "platform/engine/log.h"
#include "platform/io/json_text.h"
#include "platform/ui/button.h"

namespace wildkin {

using nlohmann::json;

namespace {

// Stops at the first key outside the allowed list, so a misspelt key is an error instead of being
// ignored. The callers check that obj is a JSON object first, because iterator keys exist only for
// objects.
bool CheckKeys(const json& obj, std::initializer_list<const char*> allowed, ContentErrors& errors,
               const std::string& path, const std::string& what) {
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    if (std::none_of(allowed.begin(), allowed.end(), [&](const char* k) { return it.key() == k; })) {
      errors.Failf(path, what, "unknown key '{}'", it.key());
      return false;
    }
  }
  return true;
}

// A JSON whole number that an int holds exactly (an unsigned value above
// INT64_MAX reads back negative as int64_t, so check it first).
bool FitsInt(const json& j) {
  // The parser stores non-negative whole numbers as unsigned, so 3000000000 is compared here with
  // 2147483647 and rejected, while -5 takes the signed path below.
  if (j.is_number_unsigned()) return j.get<uint64_t>() <= static_cast<uint64_t>(INT_MAX);
  if (!j.is_number_integer()) return false;
  const auto v = j.get<int64_t>();
  return v >= INT_MIN && v <= INT_MAX;
}

// Reads a key that may be absent. A missing key counts as success and leaves out alone, so the
// caller's initial value is the default; a key with the wrong type or range fails, also without
// touching out. The predicate is a json member such as is_string and must match T.
template <class T>
bool Optional(const json& obj, const char* key, T& out, ContentErrors& errors, const std::string& path,
              bool (json::*is)() const noexcept, const char* expected) {
  auto it = obj.find(key);
  if (it == obj.end()) return true;
  if (!((*it).*is)()) {
    errors.Failf(path, key, "expected {}, got {} {}", expected, it->type_name(), JsonText::Quote(*it));
    return false;
  }
  // is_number_integer accepts 64-bit values, so an int needs this range check before get would
  // narrow it.
  if constexpr (std::is_same_v<T, int>) {
    if (!FitsInt(*it)) {
      errors.Failf(path, key, "{} is out of range (a 32-bit whole number)", JsonText::Quote(*it));
      return false;
    }
  }
  out = it->get<T>();
  return true;
}

// Integers are narrowed without a check here, so the caller must have passed them through FitsInt.
// The integer test comes before is_number, which is also true for integers; otherwise 3 would
// arrive as a float. Null, lists and objects give an empty argument.
MethodArg ArgFromJson(const json& j) {
  if (j.is_boolean()) return j.get<bool>();
  if (j.is_number_integer()) return static_cast<int>(j.get<int64_t>());
  if (j.is_number()) return j.get<float>();
  if (j.is_string()) return j.get<std::string>();
  return {};
}

}  // namespace

bool ReadContentJson(const std::string& relativePath, json& out, ContentErrors& errors) {
  return ReadJsonFile(ContentRoot::Resolve(relativePath), relativePath, out, errors);
}

bool ReadJsonFile(const std::filesystem::path& path, const std::string& displayName, json& out,
                  ContentErrors& errors) {
  // Set before reading, so that a failure to open or parse already carries the file name.
  errors.SetFile(displayName);
  std::string error;
  if (!JsonText::ReadFile(path, out, error)) {
    errors.Fail("", "", error);
    return false;
  }
  return true;
}

ContentBuilder::ContentBuilder(std::string file, ContentErrors& errors) : file_(std::move(file)), errors_(errors) {
  errors_.SetFile(file_);
}

GameObject* ContentBuilder::BuildObject(const json& entry, Transform* parent, const std::string& parentPath) {
  // Once an error is recorded, further calls build nothing, which also ends the recursion through
  // children.
  if (errors_.failed()) return nullptr;
  if (!entry.is_object()) {
    errors_.Failf(parentPath, "", "an object entry must be a JSON object, got {}", entry.type_name());
    return nullptr;
  }
  std::string name = "GameObject";
  if (!Optional(entry, "name", name, errors_, parentPath, &json::is_string, "a string")) return nullptr;
  // The path is used in messages and by queued references: parent "Canvas/Panel" and name "Ok"
  // give "Canvas/Panel/Ok". The name is read before the key check so that an unknown key is
  // reported against its own object.
  const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
  if (!CheckKeys(entry, {"name", "tag", "layer", "active", "transform", "components", "children", "template"},
                 errors_, path, ""))
    return nullptr;

  GameObject* go = nullptr;
  if (auto t = entry.find("template"); t != entry.end()) {
    if (!t->is_string()) {
      errors_.Failf(path, "template", "expected a template name, got {}", t->dump());
      return nullptr;
    }
    std::string error;
    auto tmpl = ContentTemplate::Load(t->get<std::string>(), error);
    if (!tmpl) {
      errors_.Fail(path, "template", error);
      return nullptr;
    }
    // The template resolves its own references and clicks inside Build, before this entry's parent
    // and overrides are applied. What follows therefore adds to a finished object.
    go = tmpl->Build();
    if (!go) {
      errors_.Failf(path, "template", "template '{}' failed to build", t->get<std::string>());
      return nullptr;
    }
    // Without a name key the root keeps the name its template gave it, not the "GameObject"
    // default above.
    if (entry.contains("name")) go->SetName(name);
    if (parent) go->transform().SetParent(parent, false);
  } else {
    go = GameObject::Create(name, parent);
  }

  std::string tag;
  // Starts from the object's current layer, so an entry without the key writes back what a
  // template had set.
  int layer = go->layer();
  bool active = true;
  if (!Optional(entry, "tag", tag, errors_, path, &json::is_string, "a string") ||
      !Optional(entry, "layer", layer, errors_, path, &json::is_number_integer, "a whole number") ||
      !Optional(entry, "active", active, errors_, path, &json::is_boolean, "true or false"))
    return nullptr;
  if (!tag.empty()) go->SetTag(tag);
  go->SetLayer(layer);
  if (auto t = entry.find("transform"); t != entry.end()) ApplyTransform(*t, *go, path);

  if (auto comps = entry.find("components"); comps != entry.end()) {
    if (!comps->is_array()) {
      errors_.Fail(path, "components", "expected a list of components");
      return nullptr;
    }
    // AddComponentEntry returns nothing, so the loop tests the shared errors to stop after a bad
    // component.
    for (size_t i = 0; i < comps->size() && !errors_.failed(); ++i) AddComponentEntry((*comps)[i], *go, path, i);
  }
  if (auto kids = entry.find("children"); kids != entry.end()) {
    if (!kids->is_array()) {
      errors_.Fail(path, "children", "expected a list of objects");
      return nullptr;
    }
    for (const json& child : *kids) {
      // The child has already recorded its error with a more precise path, so nothing is added
      // here.
      if (!BuildObject(child, &go->transform(), path)) return nullptr;
    }
  }
  // Deactivation waits until components and children are in place. Only false has an effect:
  // "active": true does not switch on a template root that is inactive.
  if (!active) go->SetActive(false);
  return errors_.failed() ? nullptr : go;
}

// Seeds the three values from the object, so a member the reader leaves alone is written back
// unchanged. An entry with only a position thus keeps a template's rotation and scale.
void ContentBuilder::ApplyTransform(const json& t, GameObject& go, const std::string& path) {
  if (!t.is_object()) {
    errors_.Fail(path, "transform", "expected an object with position, rotation and scale");
    return;
  }
  glm::vec3 position = go.transform().localPosition();
  glm::quat rotation = go.transform().localRotation();
  glm::vec3 scale = go.transform().localScale();
  // The reader needs somewhere to put references, but a transform has none to resolve, so this
  // list is dropped.
  std::vector<PendingReference> none;
  JsonFieldReader reader(t, path, "transform", errors_, none);
  reader("position", position);
  reader("rotation", rotation);
  reader("scale", scale);
  reader.CheckAllKeysUsed();
  go.transform().SetLocalPosition(position);
  go.transform().SetLocalRotation(rotation);
  go.transform().SetLocalScale(scale);
}

void ContentBuilder::AddComponentEntry(const json& entry, GameObject& go, const std::string& path, size_t index) {
  const std::string where = fmt::format("components[{}]", index);
  // The contains test must come before the index, since operator[] on a const json requires the
  // key to exist.
  if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
    errors_.Fail(path, where, "a component needs a \"type\" name");
    return;
  }
  const std::string type = entry["type"].get<std::string>();
  const auto* info = ComponentRegistry::Find(type);
  if (!info) {
    errors_.Failf(path, where, "unknown component type '{}'", type);
    return;
  }
  if (!CheckKeys(entry, {"type", "enabled", "fields", "onClick"}, errors_, path, type)) return;
  Component* c = info->add(go);
  if (auto fields = entry.find("fields"); fields != entry.end()) {
    // The reader is given references_, so object references met while reflecting wait there for
    // ResolveReferences.
    JsonFieldReader reader(*fields, path, type, errors_, references_);
    info->reflect(*c, reader);
    // Must follow reflect, which is what marks keys as used; a key left over names no field of
    // this component.
    reader.CheckAllKeysUsed();
  }
  bool enabled = true;
  if (!Optional(entry, "enabled", enabled, errors_, path, &json::is_boolean, "true or false")) return;
  if (!enabled) c->SetEnabled(false);
  if (auto click = entry.find("onClick"); click != entry.end()) {
    // Only components that pass this cast are queued, and WireClick relies on that when it casts
    // back to Button.
    if (!dynamic_cast<Button*>(c)) {
      errors_.Failf(path, type + ".onClick", "only a Button has onClick");
      return;
    }
    if (!click->is_array()) {
      errors_.Fail(path, type + ".onClick", "expected a list of {target, component, method, arg}");
      return;
    }
    // Each wiring is stored with its own index, so an error in the second one reads
    // "Button.onClick[1]".
    for (size_t i = 0; i < click->size(); ++i)
      clicks_.push_back({Ref<Component>(c), (*click)[i], path, fmt::format("{}.onClick[{}]", type, i)});
  }
}

// Call after every BuildObject of the document, because the lookup can only find objects that
// exist. Field references are set first, then clicks are wired, and the first error stops both.
bool ContentBuilder::ResolveReferences(const Lookup& lookup) {
  for (const PendingReference& ref : references_) {
    if (errors_.failed()) break;
    GameObject* target = lookup(ref.path);
    if (!target) {
      errors_.Failf(ref.objectPath, ref.fieldPath, "no object at path '{}'", ref.path);
      break;
    }
    // The setter returns false when the target lacks the component type the field needs.
    if (!ref.field.set(target))
      errors_.Failf(ref.objectPath, ref.fieldPath, "object '{}' has no {} component", ref.path, ref.field.typeName);
  }
  for (const PendingClick& click : clicks_) {
    if (errors_.failed()) break;
    WireClick(click, lookup);
  }
  // Both queues are emptied on failure too, so a later call does not repeat old entries.
  references_.clear();
  clicks_.clear();
  return !errors_.failed();
}

// Checks the whole wiring, from its shape to the receiver, method and argument, before adding a
// listener, so a rejected entry leaves the button as it was.
void ContentBuilder::WireClick(const PendingClick& click, const Lookup& lookup) {
  const json& w = click.wiring;
  if (!w.is_object() || !w.contains("target") || !w["target"].is_string() || !w.contains("component") ||
      !w["component"].is_string() || !w.contains("method") || !w["method"].is_string()) {
    errors_.Fail(click.objectPath, click.field, "expected {\"target\": path, \"component\": type, \"method\": name}");
    return;
  }
  if (!CheckKeys(w, {"target", "component", "method", "arg"}, errors_, click.objectPath, click.field)) return;
  const std::string path = w["target"].get<std::string>();
  const std::string type = w["component"].get<std::string>();
  const std::string method = w["method"].get<std::string>();
  GameObject* target = lookup(path);
  if (!target) {
    errors_.Failf(click.objectPath, click.field, "no object at path '{}'", path);
    return;
  }
  const auto* info = ComponentRegistry::Find(type);
  Component* receiver = nullptr;
  // Matches the exact runtime type, so a component derived from the named type does not count. The
  // loop has no break: if the object holds two of that type, the later one receives the click.
  if (info)
    for (Component* c : target->components())
      if (std::type_index(typeid(*c)) == info->type) receiver = c;
  if (!receiver) {
    errors_.Failf(click.objectPath, click.field, "object '{}' has no {} component", path, type);
    return;
  }
  const MethodTable::Entry* entry = receiver->type().methods.Find(method);
  if (!entry) {
    errors_.Failf(click.objectPath, click.field, "no method '{}' on {}", method, type);
    return;
  }
  // A button whose click clicks itself would recurse until the stack runs out.
  if (receiver == click.button.get() && method == "Click") {
    errors_.Fail(click.objectPath, click.field, "a Button's onClick cannot call its own Click");
    return;
  }
  // Checked here because ArgFromJson narrows integers to int. Other kinds of argument pass
  // straight through.
  if (w.contains("arg") && w["arg"].is_number_integer() && !FitsInt(w["arg"])) {
    errors_.Failf(click.objectPath, click.field + ".arg", "{} is out of range (a 32-bit whole number)",
                  JsonText::Quote(w["arg"]));
    return;
  }
  MethodArg arg = w.contains("arg") ? ArgFromJson(w["arg"]) : MethodArg{};
  auto* button = static_cast<Button*>(click.button.get());
  // The listener outlives this call, so it captures copies and holds the receiver by Ref. Each
  // click asks the Ref again and does nothing when it yields null.
  button->onClick.AddListener([receiverRef = Ref<Component>(receiver), invoke = entry->invoke, arg] {
    if (Component* r = receiverRef.get()) invoke(*r, arg);
  });
}

}  // namespace wildkin
