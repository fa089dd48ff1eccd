#pragma once
// The state of every object of the running engine as text: path, activity,
// tag, pose and every reflected field of every component, in the engine's
// object order. Two runs that replay exactly give byte-identical text; the
// hash names it in one number for a log line.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/content/field_access.h"
#include "platform/engine/engine_all.h"
#include "platform/engine/component_pool.h"

namespace wildkin::test {

// Floats as their exact bits: a replay must match to the last bit.
inline std::string Bits(float f) {
  char out[32];
  std::snprintf(out, sizeof out, "%a", static_cast<double>(f));
  return out;
}

inline std::string SceneState(const Engine& engine) {
  std::string out;
  engine.ForEachObject([&](GameObject& go) {
    const Transform& t = go.transform();
    const glm::vec3 p = t.localPosition();
    const glm::quat q = t.localRotation();
    out += FieldAccess::PathOf(go) + (go.activeSelf() ? " on " : " off ") + go.tag() + " " + Bits(p.x) + " " +
           Bits(p.y) + " " + Bits(p.z) + " " + Bits(q.x) + " " + Bits(q.y) + " " + Bits(q.z) + " " + Bits(q.w) + "\n";
    for (Component* c : go.components())
      out += "  " + c->type().name + (c->enabled() ? " " : " (off) ") + FieldAccess::Snapshot(*c).dump() + "\n";
  });
  return out;
}

// FNV-1a, 64 bits.
inline uint64_t StateHash(std::string_view text) {
  uint64_t h = 14695981039346656037ull;
  for (unsigned char ch : text) {
    h ^= ch;
    h *= 1099511628211ull;
  }
  return h;
}

}  // namespace wildkin::test
