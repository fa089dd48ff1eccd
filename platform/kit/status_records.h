#pragma once
// Records the status component holds: a character's hidden statistics, its
// resistances (percent) and how hard each element hits it (percent).

#include <cstddef>
#include <functional>

#include "platform/engine/shared_text.h"

namespace wildkin {

struct HiddenStat {
  bool doubleJump = false;
  int drainTouch = 0;  // percent of dealt melee damage healed back
  int autoGuard = 0;   // percent chance to block a hit ("Guard")
  int mpReduce = 0;    // percent taken off skill mana costs

  template <class V>
  void Reflect(V& v) {
    v("doubleJump", doubleJump);
    v("drainTouch", drainTouch);
    v("autoGuard", autoGuard);
    v("mpReduce", mpReduce);
  }
};

struct Resist {
  int poisonResist = 0;
  int silenceResist = 0;
  int webResist = 0;
  int stunResist = 0;

  template <class V>
  void Reflect(V& v) {
    v("poisonResist", poisonResist);
    v("silenceResist", silenceResist);
    v("webResist", webResist);
    v("stunResist", stunResist);
  }

  friend Resist operator+(const Resist& a, const Resist& b) {
    return {a.poisonResist + b.poisonResist, a.silenceResist + b.silenceResist, a.webResist + b.webResist,
            a.stunResist + b.stunResist};
  }
  friend bool operator==(const Resist&, const Resist&) = default;
};

struct ElementEffective {
  SharedText elementName;
  int effective = 100;  // percent of the damage that gets through

  friend bool operator==(const ElementEffective&, const ElementEffective&) = default;

  template <class V>
  void Reflect(V& v) {
    v("elementName", elementName);
    v("effective", effective);
  }
};

}  // namespace wildkin

// Element tables are shared lists (platform/engine/shared_list.h), interned by value.
template <>
struct std::hash<wildkin::ElementEffective> {
  size_t operator()(const wildkin::ElementEffective& e) const noexcept {
    return std::hash<wildkin::SharedText>()(e.elementName) * 31 + std::hash<int>()(e.effective);
  }
};
