/*
 * Keeps one generator state for the process and draws every number through Next, so each call,
 * including a rejected draw, moves the same sequence on. A run repeats only when the same seed is
 * followed by the same calls in the same order.
 */
#include "platform/engine/random.h"

#include <cmath>

namespace wildkin {
namespace {

// xoshiro256** seeded through splitmix64: small, fast, and the same sequence
// on every platform (the standard distributions are not).
struct State {
  uint64_t s[4];
};

// The mixing is one-to-one and x differs at each step, so at most one word can be zero, even for
// seed 0. An all-zero state would produce zeros for ever.
void Seed(State& st, uint64_t seed) {
  uint64_t x = seed;
  for (auto& word : st.s) {
    x += 0x9e3779b97f4a7c15ULL;
    uint64_t z = x;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    word = z ^ (z >> 31);
  }
}

State& TheState() {
  static State state = [] {
    State st{};
    Seed(st, 0x5eed5eed5eedULL);
    return st;
  }();
  return state;
}

uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void Random::InitState(uint64_t seed) { Seed(TheState(), seed); }

uint64_t Random::Next() {
  auto& s = TheState().s;
  const uint64_t result = Rotl(s[1] * 5, 7) * 9;
  // Taken before s[1] changes below; the order of these steps defines the sequence.
  const uint64_t t = s[1] << 17;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 45);
  return result;
}

int Random::Range(int a, int b) {
  if (b <= a) return a;
  // Widened to 64 bits because b - a can overflow an int.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
  // Rejection keeps every value equally likely.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  // limit is a multiple of span, so each remainder is equally frequent below it. Range(1, 7) has
  // span 6, redraws only the top four 64-bit values, and turns remainder 3 into 4.
  uint64_t r;
  do {
    r = Next();
  } while (r >= limit);
  return static_cast<int>(a + static_cast<int64_t>(r % span));
}

float Random::value() {
  // 24 random bits over 2^24 - 1 steps reach both 0 and 1 exactly.
  return static_cast<float>(Next() >> 40) / 16777215.0f;
}

float Random::Range(float a, float b) { return a + (b - a) * value(); }

glm::vec3 Random::insideUnitSphere() {
  for (;;) {
    glm::vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    // Dropping the cube's corners, rather than scaling them inwards, keeps the density even.
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

glm::vec2 Random::insideUnitCircle() {
  for (;;) {
    glm::vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

glm::vec3 Random::onUnitSphere() {
  for (;;) {
    glm::vec3 p = insideUnitSphere();
    float len = glm::length(p);
    if (len > 1e-4f) return p / len;
  }
}

}  // namespace wildkin
