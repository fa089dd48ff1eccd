/*
 * Reads and changes component fields by name, using the reflect function each component type
 * registers. Snapshot reflects with a writer that copies the fields into JSON, and Get walks a
 * path through that copy. Set reflects with a filter that passes one field on to the ordinary
 * content reader, so a value is checked as it would be in a file. References found on the way are
 * resolved at once against the running scene.
 */
#include "platform/content/field_access.h"

#include "platform/content/component_registry.h"
#include "platform/content/json_field_reader.h"

namespace wildkin {

using nlohmann::json;

namespace {

// Writes fields into JSON in the content file format.
class JsonFieldWriter final : public FieldVisitor {
 public:
  explicit JsonFieldWriter(json& out) : out_(out) {}

  void Int(const char* name, int& v) override { Put(name, v); }
  void Float(const char* name, float& v) override { Put(name, v); }
  void Bool(const char* name, bool& v) override { Put(name, v); }
  void String(const char* name, std::string& v) override { Put(name, v); }
  // Always an array, even for a count of one.
  void Floats(const char* name, float* v, int count) override {
    json a = json::array();
    for (int i = 0; i < count; ++i) a.push_back(v[i]);
    Put(name, std::move(a));
  }
  // Writes the first name whose value matches; a value without a name is written as its number.
  void Enum(const char* name, int& v, std::span<const EnumName> names) override {
    for (const EnumName& e : names) {
      if (e.value == v) return Put(name, e.name);
    }
    Put(name, v);
  }
  void Reference(const char* name, ReferenceField& ref) override {
    GameObject* go = ref.get();
    // A reference is written as the target's full path from its root, or null when it points at
    // nothing.
    Put(name, go ? json(FieldAccess::PathOf(*go)) : json(nullptr));
  }
  // A set asset reads as its name, as content files name it; one without a
  // name as true.
  void Asset(const char* name, AssetField& asset) override {
    if (!asset.isSet()) return Put(name, nullptr);
    const std::string assetName = asset.name ? asset.name() : std::string();
    Put(name, assetName.empty() ? json(true) : json(assetName));
  }
  void List(const char* name, ListField& list) override {
    json a = json::array();
    for (size_t i = 0; i < list.size(); ++i) {
      json element;
      JsonFieldWriter w(element);
      // List elements have no key of their own, so the element's writer replaces its whole value
      // instead of adding a member.
      w.single_ = true;
      list.visitElement(i, w);
      a.push_back(std::move(element));
    }
    Put(name, std::move(a));
  }
  void Record(const char* name, RecordField& record) override {
    // Starts as an object so that a record without fields gives {} and not null. Its writer is not
    // single, so the members keep their names even when the record is a list element.
    json o = json::object();
    JsonFieldWriter w(o);
    record.visit(w);
    Put(name, std::move(o));
  }

 private:
  // Either replaces the whole output, for a list element, or stores under the field's name. The
  // default mode needs out_ to be an object or null.
  void Put(const char* name, json value) {
    if (single_)
      out_ = std::move(value);
    else
      out_[name] = std::move(value);
  }
  json& out_;
  bool single_ = false;
};

// Visits only the named top-level field with a reader.
class OneFieldReader final : public FieldVisitor {
 public:
  OneFieldReader(std::string field, JsonFieldReader& reader) : field_(std::move(field)), reader_(reader) {}
  // Tells a field that does not exist from one that exists but was given a bad value; the latter
  // is left to the reader's errors.
  bool found = false;

  void Int(const char* n, int& v) override { Pass(n, [&] { reader_.Int(n, v); }); }
  void Float(const char* n, float& v) override { Pass(n, [&] { reader_.Float(n, v); }); }
  void Bool(const char* n, bool& v) override { Pass(n, [&] { reader_.Bool(n, v); }); }
  void String(const char* n, std::string& v) override { Pass(n, [&] { reader_.String(n, v); }); }
  void Floats(const char* n, float* v, int c) override { Pass(n, [&] { reader_.Floats(n, v, c); }); }
  void Enum(const char* n, int& v, std::span<const EnumName> e) override { Pass(n, [&] { reader_.Enum(n, v, e); }); }
  void Reference(const char* n, ReferenceField& r) override { Pass(n, [&] { reader_.Reference(n, r); }); }
  void Asset(const char* n, AssetField& a) override { Pass(n, [&] { reader_.Asset(n, a); }); }
  void List(const char* n, ListField& l) override { Pass(n, [&] { reader_.List(n, l); }); }
  void Record(const char* n, RecordField& r) override { Pass(n, [&] { reader_.Record(n, r); }); }

 private:
  template <class F>
  void Pass(const char* name, F read) {
    // Only top-level names are compared. A matching record or list goes to reader_ whole, so the
    // fields inside it never meet this filter.
    if (field_ != name) return;
    found = true;
    read();
  }
  std::string field_;
  JsonFieldReader& reader_;
};

}  // namespace

std::string FieldAccess::PathOf(const GameObject& go) {
  std::string path = go.name();
  // Climbs to the root and puts each name in front: "Ok", then "Panel/Ok", then "Canvas/Panel/Ok".
  for (const Transform* t = go.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
  return path;
}

// A component whose type is not registered gives an empty object, so looking up a field in it
// finds nothing.
json FieldAccess::Snapshot(Component& c) {
  json out = json::object();
  if (const auto* info = ComponentRegistry::Of(c)) {
    JsonFieldWriter writer(out);
    info->reflect(c, writer);
  }
  return out;
}

// The snapshot is a temporary, which is why Walk returns a copy and not a pointer into it.
std::optional<json> FieldAccess::Get(Component& c, const std::string& path) { return Walk(Snapshot(c), path); }

// With {"items":[{"id":5},{"id":7}]}, "items[1].id" steps to the list, takes element 1, skips the
// dot and returns 7. A missing key, an index past the end or a step into the wrong kind of value
// gives nullopt; an empty path returns the root.
std::optional<json> FieldAccess::Walk(const json& root, const std::string& path) {
  const json* at = &root;
  size_t i = 0;
  while (i < path.size()) {
    if (path[i] == '.') {
      ++i;
      continue;
    }
    if (path[i] == '[') {
      const size_t close = path.find(']', i);
      if (close == std::string::npos || !at->is_array()) return std::nullopt;
      const std::string digits = path.substr(i + 1, close - i - 1);
      // Digits only, so a sign, a space or empty brackets end the walk with nullopt.
      if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
      const size_t index = std::stoul(digits);
      if (index >= at->size()) return std::nullopt;
      at = &(*at)[index];
      i = close + 1;
      continue;
    }
    // A key runs up to the next dot or bracket, or to the end of the path, so keys containing
    // those characters cannot be reached.
    const size_t end = path.find_first_of(".[", i);
    const std::string key = path.substr(i, end == std::string::npos ? std::string::npos : end - i);
    if (!at->is_object() || !at->contains(key)) return std::nullopt;
    at = &(*at)[key];
    i = end == std::string::npos ? path.size() : end;
  }
  return *at;
}

bool FieldAccess::Set(Component& c, const std::string& field, const json& value, std::string& error) {
  const auto* info = ComponentRegistry::Of(c);
  if (!info) {
    error = "component is not registered";
    return false;
  }
  json fields = json::object();
  // Wraps the value as a one-field object, the shape the content reader expects. The field name is
  // a plain key here, not a path as in Get.
  fields[field] = value;
  ContentErrors errors;
  std::vector<PendingReference> references;
  // No file is set on errors, so a message starts with the object's path after "content".
  JsonFieldReader reader(fields, PathOf(c.gameObject()), info->name, errors, references);
  OneFieldReader one(field, reader);
  info->reflect(c, one);
  if (!one.found) {
    error = "no field '" + field + "' on " + info->name;
    return false;
  }
  // References are queued by the reader, so they have to be applied here before Set can report
  // success.
  for (const PendingReference& r : references) {
    GameObject* target = GameObject::Find(r.path);
    if (!target) {
      errors.Failf(r.objectPath, r.fieldPath, "no object at path '{}'", r.path);
    } else if (!r.field.set(target)) {
      errors.Failf(r.objectPath, r.fieldPath, "object '{}' has no {} component", r.path, r.field.typeName);
    }
  }
  if (errors.failed()) {
    error = errors.first().ToString();
    return false;
  }
  return true;
}

}  // namespace wildkin
