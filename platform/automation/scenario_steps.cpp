/*
 * Parses one JSON step into a description and a run function, and holds the core actions and
 * checks. ScenarioSteps::Parse finds the kind by name, lets that kind's parser read the keys and
 * then has Finish reject the unread ones. Parsers validate early and copy what they need into the
 * lambda, while objects and stores are looked up when the step runs, because earlier steps may
 * have changed them. A run function returns an empty string for success and otherwise the text of
 * the failure. Press, release, axis, touch and pointer steps just feed input; frames pass in wait,
 * tap and hold.
 */
#include "platform/automation/scenario_steps.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "platform/automation/engine_session.h"
#include "platform/automation/scenario_expectation.h"
#include "platform/automation/scenario_kinds.h"
#include "platform/automation/scenario_step_keys.h"
#include "platform/content/component_registry.h"
#include "platform/content/content_scenes.h"
#include "platform/content/field_access.h"
#include "platform/engine/engine_all.h"
#include "platform/input/input_feed.h"
#include "platform/input/key_code.h"
#include "platform/store/stores.h"
#include "platform/ui/selectable.h"

namespace wildkin {

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Short names for the shared helpers (scenario_step_keys.h).
[[noreturn]] void Fail(std::string message) { FailStep(std::move(message)); }
std::string Format(const json& v) { return FormatValue(v); }

// ---- scene objects ----

bool ReadVec3(const json& v, glm::vec3& out) {
  if (!v.is_array() || v.size() != 3) return false;
  for (int i = 0; i < 3; ++i) {
    if (!v[static_cast<size_t>(i)].is_number()) return false;
    // Written as each number is checked, so out can be half filled when this returns false: [1,
    // "a", 3] sets x alone. Callers use it only after true.
    out[i] = v[static_cast<size_t>(i)].get<float>();
  }
  return true;
}

std::string WriteTransformField(Transform& t, const std::string& field, const json& value) {
  using Setter = void (*)(Transform&, const glm::vec3&);
  // The table serves both the lookup and the list of fields in the error below, so a new settable
  // field needs one entry here.
  static const std::pair<const char*, Setter> kSetters[] = {
      {"position", [](Transform& t, const glm::vec3& v) { t.SetPosition(v); }},
      {"localPosition", [](Transform& t, const glm::vec3& v) { t.SetLocalPosition(v); }},
      {"eulerAngles", [](Transform& t, const glm::vec3& v) { t.SetEulerAngles(v); }},
      {"localEulerAngles", [](Transform& t, const glm::vec3& v) { t.SetLocalEulerAngles(v); }},
      {"localScale", [](Transform& t, const glm::vec3& v) { t.SetLocalScale(v); }},
  };
  for (const auto& [name, set] : kSetters) {
    if (field != name) continue;
    glm::vec3 v;
    if (!ReadVec3(value, v)) return fmt::format("Transform.{} takes [x, y, z], got {}", field, value.dump());
    set(t, v);
    return {};
  }
  return fmt::format("no field '{}' to set on Transform (fields: {})", field,
                     Join(kSetters, [](const auto& s) { return std::string(s.first); }));
}

std::string WriteObjectField(GameObject& go, const std::string& field, const json& value) {
  // Each of the first four branches asks for the field's name and a fitting type. A known name
  // with a wrong value drops to the fifth, so "layer" with 2.5 answers that it cannot be set to
  // 2.5, and an unknown name reaches the last.
  if (field == "activeSelf" && value.is_boolean()) {
    go.SetActive(value.get<bool>());
  } else if (field == "tag" && value.is_string()) {
    go.SetTag(value.get<std::string>());
  } else if (field == "name" && value.is_string()) {
    go.SetName(value.get<std::string>());
  } else if (field == "layer" && StepKeys::FitsInt(value)) {
    go.SetLayer(value.get<int>());
  } else if (field == "activeSelf" || field == "tag" || field == "name" || field == "layer") {
    return fmt::format("GameObject.{} cannot be set to {}", field, value.dump());
  } else {
    return fmt::format("no field '{}' to set on GameObject (fields: activeSelf, tag, name, layer)", field);
  }
  return {};
}

// ---- input ----

struct Control {
  // When set, it decides and button is ignored; ReadControl fills one of the two.
  std::optional<KeyCode> key;
  std::string button;

  std::string Describe() const {
    return key ? fmt::format("key {}", KeyCodeName(*key)) : fmt::format("button {}", button);
  }
  void Press(InputFeed& feed) const {
    if (key)
      feed.PressKey(*key);
    else
      feed.PressButton(button);
  }
  void Release(InputFeed& feed) const {
    if (key)
      feed.ReleaseKey(*key);
    else
      feed.ReleaseButton(button);
  }
};

Control ReadKey(StepKeys& k) {
  const std::string name = k.String("key");
  const auto key = KeyCodeFromName(name);
  // KeyCode::None is refused as well, or a step could report a press that touches no key.
  if (!key || *key == KeyCode::None)
    Fail(fmt::format("no keyboard key named \"{}\" (keys are named as in KeyCode: Space, A, Alpha1, "
                     "LeftArrow, Mouse0, ...)",
                     name));
  return {key, {}};
}

// `which` comes from OneOf, so the key it names is present. Anything other than "key" is read as a
// button, so ParseTap has to deal with "at" before calling this.
Control ReadControl(StepKeys& k, const std::string& which) {
  if (which == "key") return ReadKey(k);
  return {std::nullopt, k.String("button")};
}

std::string PointText(const glm::vec2& p) { return Format(json::array({p.x, p.y})); }

// ---- store ----

// What type a store value has: "int", "float" or "string", given outright
// or taken from the JSON value.
std::string ValueType(const std::optional<std::string>& explicitType, const json& value, const char* key) {
  // Without an explicit type, 3 is an int, 3.0 a float and "3" a string; true, null and arrays end
  // in the failure below. An explicit "float" also takes 3, but an explicit "int" refuses 3.0.
  const std::string type = explicitType ? *explicitType
                           : value.is_number_integer() ? "int"
                           : value.is_number_float()   ? "float"
                           : value.is_string()         ? "string"
                                                       : "";
  if (type.empty()) Fail(fmt::format("\"{}\" is a number or a string, got {}", key, value.dump()));
  if (type == "int") {
    // Needed for inferred types too: 3000000000 is a whole number in JSON, yet it is beyond int.
    if (!StepKeys::FitsInt(value)) Fail(fmt::format("\"{}\" of type int is a whole number, got {}", key, value.dump()));
  } else if (type == "float") {
    // Compared while still a double: 1e39 is a fine double, but it lies outside what a float can
    // hold.
    if (!value.is_number() || std::abs(value.get<double>()) > std::numeric_limits<float>::max())
      Fail(fmt::format("\"{}\" of type float is a number within the float range, got {}", key, value.dump()));
  } else if (type == "string") {
    if (!value.is_string()) Fail(fmt::format("\"{}\" of type string is a string, got {}", key, value.dump()));
  } else {
    Fail(fmt::format("\"type\" is \"int\", \"float\" or \"string\", got {}", Quoted(type)));
  }
  return type;
}

struct StoredKey {
  bool present = false;
  std::string type;
  json value;
  std::string Describe() const { return present ? fmt::format("{} ({})", Format(value), type) : "no key"; }
};

StoredKey ReadStoredKey(const std::string& key) {
  const ProgressStore& p = Stores::Progress();
  // Absence is settled first; the probing below only tells the types apart.
  if (!p.HasKey(key)) return {};
  // A read with the wrong type yields the default, so a type reads alike
  // with two different defaults only when it is the stored one.
  if (const int v = p.GetInt(key, 0); v == p.GetInt(key, 1)) return {true, "int", v};
  // Take a stored 2.5: the int reads above gave their defaults 0 and 1 and so differed, while both
  // reads here give 2.5. The two defaults of a pair must differ, or a wrong type would look like
  // the stored one.
  if (const float v = p.GetFloat(key, 0.0f); v == p.GetFloat(key, 1.0f)) return {true, "float", v};
  if (std::string v = p.GetString(key, ""); v == p.GetString(key, "-")) return {true, "string", std::move(v)};
  // The key still counts as present here, so a keyMissing check fails on it, and a "key" check
  // fails because no accepted type has this name.
  return {true, "unknown type", nullptr};
}

// ---- actions ----

void ParseSetKey(StepKeys& k, ScenarioStep& s) {
  const std::string key = k.String("key");
  // A copy, not a reference: the script's document is gone by the time the step runs.
  const json value = k.Need("value");
  const std::string type = ValueType(k.OptString("type"), value, "value");
  s.description = fmt::format("setKey {} = {}", key, Format(value));
  s.run = [key, value, type](ScenarioContext&) -> std::string {
    ProgressStore& p = Stores::Progress();
    // ValueType has matched the value to the type at parse time, so these conversions fit. With
    // "type": "float" a value written as 3 is stored as the float 3, not as an int.
    const bool ok = type == "int"     ? p.SetInt(key, value.get<int>())
                    : type == "float" ? p.SetFloat(key, value.get<float>())
                                      : p.SetString(key, value.get<std::string>());
    return ok ? "" : fmt::format("the progress store did not take '{}' (the log says why)", key);
  };
}

void ParseDeleteKey(StepKeys& k, ScenarioStep& s) {
  const std::string key = k.String("key");
  s.description = "deleteKey " + key;
  s.run = [key](ScenarioContext&) -> std::string {
    return Stores::Progress().DeleteKey(key) ? "" : fmt::format("the progress store did not delete '{}'", key);
  };
}

void ParseSetCoins(StepKeys& k, ScenarioStep& s) {
  const int amount = k.Int("amount");
  const std::string fund = k.OptString("fund").value_or("coins");
  // The default fund is left out of the text: "setCoins 50", but "setCoins gems 50" for another
  // one.
  s.description = fund == "coins" ? fmt::format("setCoins {}", amount) : fmt::format("setCoins {} {}", fund, amount);
  s.run = [fund, amount](ScenarioContext&) -> std::string {
    return Stores::Currency().Set(fund, amount) ? "" : fmt::format("the currency store did not set '{}'", fund);
  };
}

void ParseLoadScene(StepKeys& k, ScenarioStep& s) {
  std::string target;
  bool isFile = false;
  if (k.OneOf({"scene", "file"}) == "scene") {
    target = k.String("scene");
    s.description = "loadScene " + target;
  } else {
    const std::string file = k.String("file");
    s.description = "loadScene " + file;
    // Relative to the script's folder, not to the working directory, so a script finds its scenes
    // wherever the run is started.
    const fs::path path = (k.scriptDir() / file).lexically_normal();
    std::error_code ec;
    // A missing file is caught while the script is read, before anything runs. A scene given by
    // name is first tried when the step runs.
    if (!fs::is_regular_file(path, ec)) Fail(fmt::format("no scene file '{}' (looked for {})", file, path.string()));
    target = path.string();
    isFile = true;
  }
  s.run = [target, isFile](ScenarioContext& ctx) -> std::string {
    // The log's length is kept so that the first line added during the load can be quoted as the
    // reason. If the load fails without logging, the message goes without one.
    const size_t linesBefore = ctx.log.Lines().size();
    const bool ok = isFile ? ContentScenes::LoadFile(target) : SceneManager::LoadSceneNow(target);
    if (ok) return {};
    const auto lines = ctx.log.Lines();
    std::string why = lines.size() > linesBefore ? ": " + lines[linesBefore] : "";
    return fmt::format("scene '{}' did not load{}", isFile ? fs::path(target).filename().string() : target, why);
  };
}

void ParseWait(StepKeys& k, ScenarioStep& s) {
  std::string text;
  const int frames = ReadFrames(k, text);
  s.description = "wait " + text;
  s.run = [frames](ScenarioContext& ctx) -> std::string {
    ctx.session.RunFrames(frames);
    return {};
  };
}

void ParseAxis(StepKeys& k, ScenarioStep& s) {
  const std::string name = k.String("name");
  // "value" sets the axis and "delta" adds to it. OneOf has refused both and neither, so the key
  // read next is there.
  const bool delta = k.OneOf({"value", "delta"}) == "delta";
  const float value = static_cast<float>(k.Number(delta ? "delta" : "value"));
  s.description = fmt::format("axis {} {} {}", name, delta ? "+=" : "=", Format(json(value)));
  s.run = [name, delta, value](ScenarioContext& ctx) -> std::string {
    if (delta)
      ctx.input.AddAxisDelta(name, value);
    else
      ctx.input.SetAxis(name, value);
    return {};
  };
}

void ParsePress(StepKeys& k, ScenarioStep& s) {
  const Control c = ReadControl(k, k.OneOf({"key", "button"}));
  s.description = "press " + c.Describe();
  // No frame runs here, so the game gets to react when a later step runs frames. The step does not
  // release the control; that takes a step such as "release" or "releaseAll".
  s.run = [c](ScenarioContext& ctx) -> std::string {
    c.Press(ctx.input);
    return {};
  };
}

void ParseRelease(StepKeys& k, ScenarioStep& s) {
  const Control c = ReadControl(k, k.OneOf({"key", "button"}));
  s.description = "release " + c.Describe();
  s.run = [c](ScenarioContext& ctx) -> std::string {
    c.Release(ctx.input);
    return {};
  };
}

void ParseTap(StepKeys& k, ScenarioStep& s) {
  const std::string which = k.OneOf({"key", "button", "at"});
  if (which == "at") {
    const glm::vec2 at = k.Point("at");
    // Read in this branch alone, so "finger" beside "key" or "button" stays unread and Finish
    // reports it as unknown.
    const int finger = k.OptInt("finger").value_or(0);
    s.description = "tap at " + PointText(at);
    s.run = [at, finger](ScenarioContext& ctx) -> std::string {
      ctx.input.BeginTouch(finger, at);
      // One frame has to run between begin and end, or the game would get no frame in which the
      // finger is down. The end itself is met by the frames of a later step.
      ctx.session.RunFrames(1);
      ctx.input.EndTouch(finger);
      return {};
    };
    return;
  }
  const Control c = ReadControl(k, which);
  s.description = "tap " + c.Describe();
  s.run = [c](ScenarioContext& ctx) -> std::string {
    c.Press(ctx.input);
    // As with a touch, the control is down for exactly one frame.
    ctx.session.RunFrames(1);
    c.Release(ctx.input);
    return {};
  };
}

void ParseHold(StepKeys& k, ScenarioStep& s) {
  const Control c = ReadControl(k, k.OneOf({"key", "button"}));
  std::string text;
  const int frames = ReadFrames(k, text);
  s.description = fmt::format("hold {} for {}", c.Describe(), text);
  s.run = [c, frames](ScenarioContext& ctx) -> std::string {
    c.Press(ctx.input);
    // With 0 frames the release follows the press at once, and no frame runs while the control is
    // down.
    ctx.session.RunFrames(frames);
    c.Release(ctx.input);
    return {};
  };
}

void ParseTouchBegin(StepKeys& k, ScenarioStep& s) {
  // The number ties begin, move and end together, so the three steps must agree on it. All default
  // to 0, and a script with one finger can leave it out.
  const int finger = k.OptInt("finger").value_or(0);
  const glm::vec2 at = k.Point("at");
  s.description = fmt::format("touchBegin {} at {}", finger, PointText(at));
  s.run = [finger, at](ScenarioContext& ctx) -> std::string {
    ctx.input.BeginTouch(finger, at);
    return {};
  };
}

void ParseTouchMove(StepKeys& k, ScenarioStep& s) {
  const int finger = k.OptInt("finger").value_or(0);
  const glm::vec2 at = k.Point("at");
  s.description = fmt::format("touchMove {} to {}", finger, PointText(at));
  s.run = [finger, at](ScenarioContext& ctx) -> std::string {
    ctx.input.MoveTouch(finger, at);
    return {};
  };
}

void ParseTouchEnd(StepKeys& k, ScenarioStep& s) {
  const int finger = k.OptInt("finger").value_or(0);
  s.description = fmt::format("touchEnd {}", finger);
  s.run = [finger](ScenarioContext& ctx) -> std::string {
    ctx.input.EndTouch(finger);
    return {};
  };
}

void ParsePointer(StepKeys& k, ScenarioStep& s) {
  const glm::vec2 at = k.Point("at");
  s.description = "pointer at " + PointText(at);
  s.run = [at](ScenarioContext& ctx) -> std::string {
    ctx.input.MovePointer(at);
    return {};
  };
}

// Reads no keys, so Finish refuses anything here besides "do" and "note".
void ParseReleaseAll(StepKeys&, ScenarioStep& s) {
  s.description = "releaseAll";
  s.run = [](ScenarioContext& ctx) -> std::string {
    ctx.input.ReleaseAll();
    return {};
  };
}

void ParseClick(StepKeys& k, ScenarioStep& s) {
  const std::string path = k.String("object");
  s.description = "click " + path;
  s.run = [path](ScenarioContext&) -> std::string {
    GameObject* go = ScenarioSteps::FindObject(path);
    if (!go) return NoObject(path);
    // Tested through the hierarchy: a button that is itself switched on but sits under an inactive
    // parent fails too.
    if (!go->activeInHierarchy()) return fmt::format("'{}' is inactive, so it cannot be clicked", path);
    auto* button = go->GetComponent<Selectable>();
    if (!button) return NoComponent(path, "Button", *go);
    // A button that is not interactable ignores this as it ignores a tap.
    button->Click();
    return {};
  };
}

MethodArg ReadArg(StepKeys& k) {
  const json* arg = k.Find("arg");
  if (!arg) return {};
  if (arg->is_boolean()) return arg->get<bool>();
  if (arg->is_string()) return arg->get<std::string>();
  // How the number is written picks the type the method receives: 1.0 goes as a float, 1 as an
  // int.
  if (arg->is_number_float()) return arg->get<float>();
  // A whole number beyond int, such as 3000000000, fails this test and the vector test after it,
  // and so ends in the error rather than being cut short.
  if (StepKeys::FitsInt(*arg)) return arg->get<int>();
  if (glm::vec3 v; ReadVec3(*arg, v)) return v;
  Fail(fmt::format("\"arg\" is an int, a float, true/false, a string or [x, y, z], got {}", arg->dump()));
}

std::string ArgText(const MethodArg& arg) {
  return std::visit(
      [](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        // This type and vec3 are handled apart because the JSON library has no built-in conversion
        // for them; if constexpr keeps json(v) from being instantiated for either.
        if constexpr (std::is_same_v<T, std::monostate>) {
          return "";
        } else if constexpr (std::is_same_v<T, glm::vec3>) {
          return Format(Vec(v));
        } else {
          return Format(json(v));
        }
      },
      arg);
}

void ParseCall(StepKeys& k, ScenarioStep& s) {
  const std::string path = k.String("object");
  const std::optional<std::string> component = k.OptString("component");
  const std::string method = k.String("method");
  const MethodArg arg = ReadArg(k);
  s.description = fmt::format("call {} {}{}({})", path, component ? *component + "." : "", method, ArgText(arg));
  s.run = [path, component, method, arg](ScenarioContext&) -> std::string {
    GameObject* go = ScenarioSteps::FindObject(path);
    if (!go) return NoObject(path);
    // A named component gets the call alone, and it is an error if it lacks the method. Without a
    // name the method is looked for on all of the object's components, and one that has it is
    // enough.
    if (component) {
      Component* c = FindComponent(*go, *component);
      if (!c) return NoComponent(path, *component, *go);
      const auto* entry = c->type().methods.Find(method);
      if (!entry)
        return fmt::format("{} has no method '{}' (it has {})", *component, method,
                           Join(c->type().methods.entries(), [](const MethodTable::Entry& e) { return e.name; }));
      entry->invoke(*c, arg);
      return {};
    }
    // Like SendMessage, every component offering the method takes the call.
    std::vector<Ref<Component>> receivers;
    // The receivers are collected before the first call, so a method that adds or removes
    // components cannot disturb a walk over the live list. One whose Ref reads null by its turn is
    // skipped.
    for (Component* c : go->components())
      if (c->type().methods.Find(method)) receivers.emplace_back(c);
    if (receivers.empty()) return fmt::format("no component of '{}' has a method '{}'", path, method);
    for (auto& ref : receivers)
      if (Component* c = ref.get()) c->type().methods.Find(method)->invoke(*c, arg);
    return {};
  };
}

void ParseSetField(StepKeys& k, ScenarioStep& s) {
  const std::string path = k.String("object");
  const std::string component = k.String("component");
  const std::string field = k.String("field");
  const json value = k.Need("value");
  s.description = fmt::format("setField {} {}.{} = {}", path, component, field, Format(value));
  s.run = [path, component, field, value](ScenarioContext&) -> std::string {
    GameObject* go = ScenarioSteps::FindObject(path);
    if (!go) return NoObject(path);
    // Transform and GameObject have their own setters and are matched by name before the component
    // search, so their fields do not go through FieldAccess.
    if (component == "Transform") return WriteTransformField(go->transform(), field, value);
    if (component == "GameObject") return WriteObjectField(*go, field, value);
    Component* c = FindComponent(*go, component);
    if (!c) return NoComponent(path, component, *go);
    // Every component can be switched on and off, as the game does it.
    if (field == "enabled" && value.is_boolean()) {
      c->SetEnabled(value.get<bool>());
      return {};
    }
    // An "enabled" that is not true or false also comes here, and FieldAccess::Set decides about
    // it.
    std::string error;
    if (!FieldAccess::Set(*c, field, value, error)) return error;
    return {};
  };
}

// ---- checks ----

void ParseObjectState(StepKeys& k, ScenarioStep& s, std::string kind) {
  const std::string path = k.String("object");
  s.description = fmt::format("check {} {}", kind, path);
  s.run = [path, kind](ScenarioContext&) -> std::string {
    const GameObject* go = ScenarioSteps::FindObject(path);
    // An object switched off through a parent counts as inactive, even if it is on itself.
    const std::string state = !go ? "no object" : go->activeInHierarchy() ? "active" : "inactive";
    // For an inactive object "inactive" and "exists" hold, while "active" and "missing" fail. The
    // last branch stands for "missing", so a new kind passed in from the table needs a branch of
    // its own before it.
    const bool held = kind == "active" ? state == "active"
                      : kind == "inactive" ? state == "inactive"
                      : kind == "exists"   ? go != nullptr
                                           : go == nullptr;
    if (held) return {};
    const std::string expected = kind == "exists" ? "an object" : kind == "missing" ? "no object" : kind;
    return Expected(expected, state);
  };
}

void ParseKey(StepKeys& k, ScenarioStep& s) {
  const std::string key = k.String("key");
  const std::optional<std::string> explicitType = k.OptString("type");
  const ScenarioExpectation expect = ReadExpectation(k);
  std::string type;
  // The type comes from the "equals" value unless given outright: equals 3 wants a stored int and
  // fails on a float 3, unless "type" is "float". With "within", "less" or "greater" and no type
  // it stays empty, which accepts both number types.
  if (expect.equals()) {
    type = ValueType(explicitType, *expect.equals(), "equals");
  } else if (explicitType) {
    if (*explicitType == "string") Fail("a string key is checked with \"equals\"");
    // The 0 fits int and float alike, so what gets tested is the name of the type: "bool", for
    // example, is refused.
    type = ValueType(explicitType, json(0), "type");
  }
  s.description = "check key " + key;
  const std::string expected = type.empty() ? expect.Describe() : fmt::format("{} ({})", expect.Describe(), type);
  s.run = [key, type, expect, expected](ScenarioContext&) -> std::string {
    const StoredKey stored = ReadStoredKey(key);
    const bool typeHolds = type.empty() ? stored.type == "int" || stored.type == "float" : stored.type == type;
    // The type is tested before the value, so the expectation is not asked about a value of the
    // wrong type.
    if (stored.present && typeHolds && expect.Holds(stored.value)) return {};
    return Expected(expected, stored.Describe());
  };
}

void ParseKeyMissing(StepKeys& k, ScenarioStep& s) {
  const std::string key = k.String("key");
  s.description = "check keyMissing " + key;
  s.run = [key](ScenarioContext&) -> std::string {
    const StoredKey stored = ReadStoredKey(key);
    return stored.present ? Expected("no key", stored.Describe()) : "";
  };
}

void ParseCoins(StepKeys& k, ScenarioStep& s) {
  const std::string fund = k.OptString("fund").value_or("coins");
  const ScenarioExpectation expect = ReadExpectation(k);
  s.description = "check " + fund;
  s.run = [fund, expect](ScenarioContext&) -> std::string {
    // Held as JSON so that the same expectation code can compare and print it.
    const json found = Stores::Currency().Get(fund);
    return expect.Holds(found) ? "" : Expected(expect.Describe(), Format(found));
  };
}

void ParseLog(StepKeys& k, ScenarioStep& s) {
  const std::string text = k.String("contains");
  const std::optional<int> count = k.OptInt("count");
  // Refused here because the cast to size_t below would turn -1 into a huge number.
  if (count && *count < 0) Fail("\"count\" is 0 or more");
  s.description = "check log " + Quoted(text);
  s.run = [text, count](ScenarioContext& ctx) -> std::string {
    // Counts over the whole capture, which RunFile starts before the engine, and not just since
    // the previous step. With "count": 0 the text must not occur at all; without a count one line
    // is enough.
    const size_t found = ctx.log.Count(text);
    if (count) {
      if (found == static_cast<size_t>(*count)) return {};
      return Expected(fmt::format("{} log line{} containing {}", *count, *count == 1 ? "" : "s", Quoted(text)),
                      fmt::format("{}", found));
    }
    return found > 0 ? "" : Expected("a log line containing " + Quoted(text), "none");
  };
}

void ParseNoLog(StepKeys& k, ScenarioStep& s) {
  const std::string text = k.String("contains");
  s.description = "check noLog " + Quoted(text);
  s.run = [text](ScenarioContext& ctx) -> std::string {
    for (const std::string& line : ctx.log.Lines()) {
      // The first line that matches ends the search; the failure quotes it along with the total,
      // which is enough to see what was logged.
      if (line.find(text) == std::string::npos) continue;
      return Expected("no log line containing " + Quoted(text),
                      fmt::format("{}, the first: {}", ctx.log.Count(text), Quoted(line)));
    }
    return {};
  };
}

void ParseCount(StepKeys& k, ScenarioStep& s) {
  const bool byTag = k.OneOf({"tag", "nameContains"}) == "tag";
  const std::string text = k.String(byTag ? "tag" : "nameContains");
  const ScenarioExpectation expect = ReadExpectation(k);
  s.description = byTag ? "check count tag " + text : "check count name contains " + Quoted(text);
  s.run = [byTag, text, expect](ScenarioContext&) -> std::string {
    size_t n = 0;
    if (byTag) {
      n = GameObject::FindGameObjectsWithTag(text).size();
    } else {
      Engine::Current().ForEachObject([&](GameObject& go) {
        // Inactive objects are left out. The match is a case-sensitive part of the name, so "Wolf"
        // counts "Wolf", "Wolf 2" and "WolfDen".
        if (go.activeInHierarchy() && go.name().find(text) != std::string::npos) ++n;
      });
    }
    const json found = n;
    return expect.Holds(found) ? "" : Expected(expect.Describe(), Format(found));
  };
}

void ParseScene(StepKeys& k, ScenarioStep& s) {
  const std::string name = k.String("equals");
  s.description = "check scene";
  s.run = [name](ScenarioContext&) -> std::string {
    // An empty name is reported as no scene loaded. It cannot match by accident, since String
    // refuses an empty "equals".
    const std::string active = SceneManager::GetActiveScene().name;
    return active == name ? "" : Expected(Quoted(name), active.empty() ? "no scene loaded" : Quoted(active));
  };
}

// The flag tells checks from actions, and Parse passes it to the lookup, so "wait" under "check"
// is not taken for the action. The four object states share one parser; since a StepParser is a
// plain function pointer, lambdas without captures supply the kind's name.
const ScenarioKind kKinds[] = {
    {"setKey", false, ParseSetKey},
    {"deleteKey", false, ParseDeleteKey},
    {"setCoins", false, ParseSetCoins},
    {"loadScene", false, ParseLoadScene},
    {"wait", false, ParseWait},
    {"axis", false, ParseAxis},
    {"press", false, ParsePress},
    {"release", false, ParseRelease},
    {"tap", false, ParseTap},
    {"hold", false, ParseHold},
    {"touchBegin", false, ParseTouchBegin},
    {"touchMove", false, ParseTouchMove},
    {"touchEnd", false, ParseTouchEnd},
    {"pointer", false, ParsePointer},
    {"releaseAll", false, ParseReleaseAll},
    {"click", false, ParseClick},
    {"call", false, ParseCall},
    {"setField", false, ParseSetField},
    {"active", true, [](StepKeys& k, ScenarioStep& s) { ParseObjectState(k, s, "active"); }},
    {"inactive", true, [](StepKeys& k, ScenarioStep& s) { ParseObjectState(k, s, "inactive"); }},
    {"exists", true, [](StepKeys& k, ScenarioStep& s) { ParseObjectState(k, s, "exists"); }},
    {"missing", true, [](StepKeys& k, ScenarioStep& s) { ParseObjectState(k, s, "missing"); }},
    {"key", true, ParseKey},
    {"keyMissing", true, ParseKeyMissing},
    {"coins", true, ParseCoins},
    {"log", true, ParseLog},
    {"noLog", true, ParseNoLog},
    {"count", true, ParseCount},
    {"scene", true, ParseScene},
};

}  // namespace

std::span<const ScenarioKind> CoreStepKinds() { return kKinds; }

bool ScenarioSteps::Parse(const json& entry, int number, const fs::path& scriptDir, ScenarioStep& out,
                          std::string& error) {
  // Cleared first, so nothing of an earlier step remains. When this returns false, out may be
  // partly filled and is not fit to run; error is written only in that case.
  out = {};
  out.number = number;
  try {
    if (!entry.is_object())
      Fail(fmt::format("a step is an object such as {{\"do\": \"wait\", \"seconds\": 1}}, got {}", entry.dump()));
    const bool isCheck = entry.contains("check");
    // Equal means both or neither: {"do": ..., "check": ...} and {} fail alike.
    if (isCheck == entry.contains("do")) Fail("a step has either \"do\" (an action) or \"check\"");
    StepKeys keys(entry, scriptDir, number);
    const std::string kind = keys.String(isCheck ? "check" : "do");
    // Read before the kind's parser runs, which also makes "note" known to Finish for every kind.
    const std::optional<std::string> note = keys.OptString("note");
    out.isCheck = isCheck;
    // The step tables are asked first, so a kind found there wins over a value kind of the same
    // name. Value kinds are tried for checks only, because a value alone is nothing to do.
    if (const ScenarioKind* found = FindStepKind(isCheck, kind)) {
      found->parse(keys, out);
    } else if (const ScenarioValueKind* value = isCheck ? FindValueKind(kind) : nullptr) {
      ParseValueCheck(*value, keys, out);
    } else {
      Fail(fmt::format("unknown {} {} (one of {})", isCheck ? "check" : "action", Quoted(kind), StepKindList(isCheck)));
    }
    // Has to follow the parser: before it, the kind's own keys would still be unread and count as
    // unknown.
    keys.Finish();
    // Applied last because the parsers write a description of their own, which the note replaces
    // in messages.
    if (note) out.description = *note;
  } catch (const StepError& e) {
    error = e.message;
    return false;
  } catch (const json::exception& e) {
    // The JSON library can throw as well, for instance when dump() meets a string that is not
    // valid UTF-8 while an error is being worded. It becomes the step's error like any other
    // fault.
    error = e.what();
    return false;
  }
  return true;
}

GameObject* ScenarioSteps::FindObject(std::string_view path) {
  // Answered before the engine is asked, without any search. The result can be null, like that of
  // a path that is not found, so callers test for it.
  if (path == kSubjectPath) return subject_;
  if (!Engine::HasCurrent() || path.empty()) return nullptr;
  // What Find returns is taken at once. The walk below is for objects it does not give, such as
  // inactive ones, which the "inactive" and "exists" checks have to see.
  if (GameObject* active = GameObject::Find(path)) return active;
  const bool fromRoot = path.front() == '/';
  if (fromRoot) path.remove_prefix(1);
  // "/Forest/Wolf" becomes fromRoot, first "Forest" and rest "Wolf". A plain "Wolf" has no slash,
  // so first is the whole path and rest is empty.
  const size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  GameObject* found = nullptr;
  Engine::Current().ForEachObject([&](GameObject& go) {
    // The walk is not cut short, so the test of found keeps the first match from being replaced. A
    // leading slash accepts only objects without a parent.
    if (found || go.name() != first || (fromRoot && go.transform().parent())) return;
    // If an object has the right name but no child at rest, found stays null and the walk goes on
    // to the next object of that name.
    if (rest.empty()) {
      found = &go;
    } else if (Transform* t = go.transform().Find(rest)) {
      found = &t->gameObject();
    }
  });
  return found;
}

}  // namespace wildkin
