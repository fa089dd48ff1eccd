#pragma once
// The demo meadow's behaviours: a rabbit that hops along and reports where it
// is, carrots it eats (trigger volumes that save a count and pay coins), and
// a sky that sends a hawk from a template which leaves after a while. The
// code demo and the content demo scene use the same classes.

#include <memory>
#include <string>

#include "platform/engine/engine_all.h"

namespace wildkin {

// The progress-store key counting carrots eaten over every run.
inline constexpr const char* kDemoCarrotsKey = "Demo Carrots";

// Prints a line stamped with the game time.
void DemoSay(const std::string& what);

struct Hopper : Component {
  float speed = 2.0f;
  float reportEvery = 1.0f;
  void Start() override;
  void Update() override;
  Routine Report();
  template <class V>
  void Reflect(V& v) {
    v("speed", speed);
    v("reportEvery", reportEvery);
  }
};

struct Carrot : Component {
  int coins = 5;
  void OnTriggerEnter(Collider& other) override;
  template <class V>
  void Reflect(V& v) {
    v("coins", coins);
  }
};

struct Hawk : Component {
  float stay = 1.5f;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  template <class V>
  void Reflect(V& v) {
    v("stay", stay);
  }
};

struct Sky : Component {
  Ref<GameObject> rabbit;
  std::shared_ptr<const Template> hawk;
  float after = 2.5f;
  void Start() override;
  Routine SendHawk();
  template <class V>
  void Reflect(V& v) {
    v("rabbit", rabbit);
    v("hawk", hawk);
    v("after", after);
  }
};

}  // namespace wildkin
