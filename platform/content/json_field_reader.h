#pragma once
// Reads editor fields from a content file's JSON into a component or record.
// Strict: a key naming no field, or a value of the wrong type, is an error.
// Scene references are only collected here; the loader resolves them once
// every object of the file exists.

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "platform/content/content_error.h"
#include "platform/content/reflect.h"

namespace wildkin {

struct PendingReference {
  ReferenceField field;
  std::string path;        // as written in the file
  std::string objectPath;  // where the field is, for messages
  std::string fieldPath;   // "StatusC.Quest"
};

class JsonFieldReader final : public FieldVisitor {
 public:
  // Reads `fields` (a JSON object) for the thing at `fieldPath`.
  JsonFieldReader(const nlohmann::json& fields, std::string objectPath, std::string fieldPath, ContentErrors& errors,
                  std::vector<PendingReference>& references);

  // After the Reflect pass: reports keys that named no field.
  void CheckAllKeysUsed();

  void Int(const char* name, int& v) override;
  void Float(const char* name, float& v) override;
  void Bool(const char* name, bool& v) override;
  void String(const char* name, std::string& v) override;
  void Floats(const char* name, float* v, int count) override;
  void Enum(const char* name, int& v, std::span<const EnumName> names) override;
  void Reference(const char* name, ReferenceField& ref) override;
  void Asset(const char* name, AssetField& asset) override;
  void List(const char* name, ListField& list) override;
  void Record(const char* name, RecordField& record) override;

 private:
  // A reader of one bare value (a list element).
  JsonFieldReader(const nlohmann::json* value, std::string objectPath, std::string fieldPath, ContentErrors& errors,
                  std::vector<PendingReference>& references);

  // The value for `name`, or null when the file leaves the field alone.
  const nlohmann::json* Value(const char* name);
  std::string PathOf(const char* name) const;
  void WrongType(const char* name, const char* expected, const nlohmann::json& got);

  const nlohmann::json* fields_ = nullptr;  // object mode
  const nlohmann::json* single_ = nullptr;  // value mode
  std::string objectPath_;
  std::string fieldPath_;
  ContentErrors& errors_;
  std::vector<PendingReference>& references_;
  std::vector<std::string> used_;
};

}  // namespace wildkin
