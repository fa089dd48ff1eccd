#pragma once
// Implemented by a component that reacts when a damage carrier with its
// flinch flag hits its object (the attack controller, an AI); `dir` points
// from the carrier to the object hit.

#include <glm/glm.hpp>

namespace wildkin {

struct Flinchable {
  virtual ~Flinchable() = default;
  virtual void Flinch(const glm::vec3& dir) = 0;
};

}  // namespace wildkin
