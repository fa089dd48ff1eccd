#pragma once
// The game's one seedable random generator, so a seeded run replays exactly.
// Range(int a, int b) leaves out b; Range(float a, float b) includes both ends.

#include <glm/glm.hpp>

#include <cstdint>

namespace wildkin {

class Random {
 public:
  static void InitState(uint64_t seed);
  // a .. b-1; a when b <= a.
  static int Range(int a, int b);
  // a .. b, both included.
  static float Range(float a, float b);
  static float value();  // 0 .. 1, both included
  static glm::vec3 insideUnitSphere();
  static glm::vec2 insideUnitCircle();
  static glm::vec3 onUnitSphere();

 private:
  static uint64_t Next();
};

}  // namespace wildkin
