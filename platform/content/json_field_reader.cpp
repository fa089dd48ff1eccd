/*
 * Fills editor fields from parsed JSON as a FieldVisitor. The typed methods fetch their value
 * through Value, check its JSON type and range, and only then assign, so a plain field that is
 * absent or refused keeps what it held. Errors go to the shared ContentErrors; once it has failed,
 * Value returns null and the rest of the pass does nothing. Lists and records are read by child
 * readers sharing the same errors and pending references. CheckAllKeysUsed must come after the
 * visit, since it compares the object's keys with those Value handed out.
 */
#include "platform/content/json_field_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/content/asset_registry.h"
#include "platform/io/json_text.h"

namespace wildkin {

using nlohmann::json;

namespace {

// A double beyond the float range would quietly become infinity.
bool FitsFloat(const json& j) {
  // The caller must have checked for a number first, as get throws on other types. 1e39 is
  // refused, the largest float being about 3.4e38.
  const double d = j.get<double>();
  return std::abs(d) <= static_cast<double>(std::numeric_limits<float>::max());
}

}  // namespace

JsonFieldReader::JsonFieldReader(const json& fields, std::string objectPath, std::string fieldPath,
                                 ContentErrors& errors, std::vector<PendingReference>& references)
    : fields_(&fields),
      objectPath_(std::move(objectPath)),
      fieldPath_(std::move(fieldPath)),
      errors_(errors),
      references_(references) {
  // Construction still completes after this error, so Value and CheckAllKeysUsed test is_object
  // again. Only the address is kept: the JSON must outlive the reader.
  if (!fields.is_object()) errors_.Failf(objectPath_, fieldPath_, "expected an object of fields, got {}", fields.type_name());
}

// fields_ stays null in this mode, so methods have to test single_ before touching fields_.
JsonFieldReader::JsonFieldReader(const json* value, std::string objectPath, std::string fieldPath,
                                 ContentErrors& errors, std::vector<PendingReference>& references)
    : single_(value),
      objectPath_(std::move(objectPath)),
      fieldPath_(std::move(fieldPath)),
      errors_(errors),
      references_(references) {}

const json* JsonFieldReader::Value(const char* name) {
  if (errors_.failed()) return nullptr;
  if (single_) return single_;
  if (!fields_->is_object()) return nullptr;
  auto it = fields_->find(name);
  if (it == fields_->end()) return nullptr;
  // Marked as used before its type is checked. A name visited twice is stored twice, which the
  // later search tolerates.
  used_.emplace_back(name);
  return &*it;
}

std::string JsonFieldReader::PathOf(const char* name) const {
  // List elements are visited with an empty name, so their path stays "list[1]" without a trailing
  // dot.
  if (single_ || !*name) return fieldPath_;
  return fieldPath_.empty() ? std::string(name) : fieldPath_ + "." + name;
}

void JsonFieldReader::WrongType(const char* name, const char* expected, const json& got) {
  errors_.Failf(objectPath_, PathOf(name), "expected {}, got {} {}", expected, got.type_name(), JsonText::Quote(got));
}

void JsonFieldReader::CheckAllKeysUsed() {
  if (single_ || !fields_->is_object() || errors_.failed()) return;
  for (auto it = fields_->begin(); it != fields_->end(); ++it) {
    if (std::find(used_.begin(), used_.end(), it.key()) == used_.end()) {
      errors_.Failf(objectPath_, PathOf(it.key().c_str()), "unknown field '{}'", it.key());
      return;
    }
  }
}

void JsonFieldReader::Int(const char* name, int& v) {
  const json* j = Value(name);
  if (!j) return;
  // 3.0 is a floating-point value in JSON and is refused here, even though it is whole.
  if (!j->is_number_integer()) return WrongType(name, "a whole number", *j);
  // An unsigned value above INT64_MAX would read back negative as int64_t.
  if (j->is_number_unsigned() && j->get<uint64_t>() > static_cast<uint64_t>(INT32_MAX))
    return WrongType(name, "a 32-bit whole number", *j);
  const auto value = j->get<int64_t>();
  if (value < INT32_MIN || value > INT32_MAX) return WrongType(name, "a 32-bit whole number", *j);
  v = static_cast<int>(value);
}

void JsonFieldReader::Float(const char* name, float& v) {
  const json* j = Value(name);
  if (!j) return;
  if (!j->is_number()) return WrongType(name, "a number", *j);
  if (!FitsFloat(*j)) return WrongType(name, "a number within the float range", *j);
  v = j->get<float>();
}

void JsonFieldReader::Bool(const char* name, bool& v) {
  const json* j = Value(name);
  if (!j) return;
  if (!j->is_boolean()) return WrongType(name, "true or false", *j);
  v = j->get<bool>();
}

void JsonFieldReader::String(const char* name, std::string& v) {
  const json* j = Value(name);
  if (!j) return;
  if (!j->is_string()) return WrongType(name, "a string", *j);
  v = j->get<std::string>();
}

void JsonFieldReader::Floats(const char* name, float* v, int count) {
  const json* j = Value(name);
  if (!j) return;
  // Colours may also be written "#rrggbb" or "#rrggbbaa".
  if (count == 4 && j->is_string()) {
    const std::string s = j->get<std::string>();
    unsigned r = 0, g = 0, b = 0, a = 255;
    // The length test matters: sscanf alone would accept "#12345" as 12, 34, 5. "#ff8000" gives
    // 255, 128, 0 and keeps alpha at 255, so v becomes 1, 0.502, 0, 1.
    const bool ok = (s.size() == 7 && std::sscanf(s.c_str(), "#%2x%2x%2x", &r, &g, &b) == 3) ||
                    (s.size() == 9 && std::sscanf(s.c_str(), "#%2x%2x%2x%2x", &r, &g, &b, &a) == 4);
    if (!ok) return WrongType(name, "a colour \"#rrggbb\" or [r, g, b, a]", *j);
    const unsigned channels[4] = {r, g, b, a};
    for (int i = 0; i < 4; ++i) v[i] = static_cast<float>(channels[i]) / 255.0f;
    return;
  }
  // Three numbers for a four-float field leave v[3] untouched, so the alpha already there stays.
  const bool colourWithoutAlpha = count == 4 && j->is_array() && j->size() == 3;
  // All elements are checked before the first is written, so a bad one never leaves a half-updated
  // value.
  if (!j->is_array() || (j->size() != static_cast<size_t>(count) && !colourWithoutAlpha) ||
      !std::all_of(j->begin(), j->end(), [](const json& e) { return e.is_number() && FitsFloat(e); })) {
    const std::string expected = fmt::format("an array of {} numbers", count);
    return WrongType(name, expected.c_str(), *j);
  }
  for (size_t i = 0; i < j->size(); ++i) v[i] = (*j)[i].get<float>();
}

void JsonFieldReader::Enum(const char* name, int& v, std::span<const EnumName> names) {
  const json* j = Value(name);
  if (!j) return;
  if (!j->is_string()) return WrongType(name, "the name of a value", *j);
  const std::string s = j->get<std::string>();
  // The match is exact, including case. v changes only on a match; otherwise the error lists the
  // allowed names.
  for (const EnumName& e : names) {
    if (s == e.name) {
      v = e.value;
      return;
    }
  }
  std::string allowed;
  for (const EnumName& e : names) allowed += (allowed.empty() ? "" : ", ") + std::string(e.name);
  errors_.Failf(objectPath_, PathOf(name), "'{}' is not one of {}", s, allowed);
}

void JsonFieldReader::Reference(const char* name, ReferenceField& ref) {
  const json* j = Value(name);
  if (!j) return;
  // Null clears the field at once, while a missing key leaves it alone.
  if (j->is_null()) {
    ref.set(nullptr);
    return;
  }
  if (!j->is_string()) return WrongType(name, "an object path or null", *j);
  // The copied set function still refers to the original field, so that field must stay at its
  // address until the loader applies the reference.
  references_.push_back({ref, j->get<std::string>(), objectPath_, PathOf(name)});
}

void JsonFieldReader::Asset(const char* name, AssetField& asset) {
  const json* j = Value(name);
  if (!j) return;
  if (j->is_null()) {
    asset.set(nullptr);
    return;
  }
  if (!j->is_string()) return WrongType(name, "an asset name or null", *j);
  std::string error;
  auto resolved = AssetRegistry::Resolve(asset.type, j->get<std::string>(), error);
  if (!resolved) return errors_.Fail(objectPath_, PathOf(name), error);
  asset.set(std::move(resolved));
}

void JsonFieldReader::List(const char* name, ListField& list) {
  const json* j = Value(name);
  if (!j) return;
  if (!j->is_array()) return WrongType(name, "a list", *j);
  // Sized once, before any element is visited, because collected references may point into the
  // elements and a later resize could move them. Elements that survive the resize keep their old
  // values where the file names no new ones.
  list.resize(j->size());
  const std::string base = PathOf(name);
  for (size_t i = 0; i < j->size() && !errors_.failed(); ++i) {
    // No key check is needed on this reader: an element that is a record passes through Record,
    // which checks its own keys.
    JsonFieldReader element(&(*j)[i], objectPath_, fmt::format("{}[{}]", base, i), errors_, references_);
    list.visitElement(i, element);
  }
}

void JsonFieldReader::Record(const char* name, RecordField& record) {
  const json* j = Value(name);
  if (!j) return;
  if (!j->is_object()) return WrongType(name, "an object", *j);
  // The nested reader has its own list of used keys, so an inner key cannot excuse an unknown
  // outer one of the same name.
  JsonFieldReader nested(*j, objectPath_, PathOf(name), errors_, references_);
  record.visit(nested);
  nested.CheckAllKeysUsed();
}

}  // namespace wildkin
