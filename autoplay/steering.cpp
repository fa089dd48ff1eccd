#include "autoplay/steering.h"

#include <algorithm>
#include <cmath>

namespace wildkin::autoplay {

float GroundDistance(const glm::vec3& a, const glm::vec3& b) {
  return glm::length(glm::vec2(b.x - a.x, b.z - a.z));
}

glm::vec2 AxesToward(const glm::vec3& from, const glm::vec3& forward, const glm::vec3& to, float slowWithin) {
  glm::vec2 want(to.x - from.x, to.z - from.z);
  const float distance = glm::length(want);
  if (distance < 1e-3f) return glm::vec2(0.0f);
  want /= distance;
  glm::vec2 ahead(forward.x, forward.z);
  // An animal seen from straight above or below has no ground facing; walk as
  // if it faced the world's forward.
  if (glm::length(ahead) < 1e-4f) ahead = glm::vec2(0.0f, 1.0f);
  ahead = glm::normalize(ahead);
  // The animal's right on the ground plane (y up, z forward, x right).
  const glm::vec2 right(ahead.y, -ahead.x);
  glm::vec2 axes(glm::dot(want, right), glm::dot(want, ahead));
  if (slowWithin > 0.0f && distance < slowWithin) axes *= std::max(0.3f, distance / slowWithin);
  return axes;
}

glm::vec2 InFrame(const glm::vec3& from, const glm::vec3& forward, const glm::vec3& point) {
  glm::vec2 ahead(forward.x, forward.z);
  ahead = glm::length(ahead) > 1e-4f ? glm::normalize(ahead) : glm::vec2(0.0f, 1.0f);
  const glm::vec2 right(ahead.y, -ahead.x);
  const glm::vec2 to(point.x - from.x, point.z - from.z);
  return {glm::dot(to, right), glm::dot(to, ahead)};
}

namespace {
// Ahead and right of a heading on the ground plane.
void GroundFrame(const glm::vec3& forward, glm::vec2& ahead, glm::vec2& right) {
  ahead = glm::vec2(forward.x, forward.z);
  ahead = glm::length(ahead) > 1e-4f ? glm::normalize(ahead) : glm::vec2(0.0f, 1.0f);
  right = glm::vec2(ahead.y, -ahead.x);
}
}  // namespace

glm::vec2 StickFromView(const glm::vec3& animalForward, const glm::vec3& viewForward, const glm::vec2& animalAxes) {
  glm::vec2 aheadA, rightA, aheadV, rightV;
  GroundFrame(animalForward, aheadA, rightA);
  GroundFrame(viewForward, aheadV, rightV);
  const glm::vec2 way = rightA * animalAxes.x + aheadA * animalAxes.y;
  return {glm::dot(way, rightV), glm::dot(way, aheadV)};
}

glm::vec2 StrikeAxes(const glm::vec3& from, const glm::vec3& forward, const glm::vec3& creature, float strikeDistance) {
  const glm::vec2 at = InFrame(from, forward, creature);
  const float inLine = 1.0f;  // nearer its line than this, backing off would push into it
  if (at.y < 0.9f * strikeDistance) {
    if (std::abs(at.x) < inLine) return {at.x > 0.0f ? -1.0f : 1.0f, 0.0f};
    return {0.0f, -1.0f};
  }
  return {std::clamp(at.x * 1.5f, -1.0f, 1.0f), std::clamp((at.y - strikeDistance) * 1.5f, -1.0f, 1.0f)};
}

StuckWatch::Advice StuckWatch::Update(float distanceLeft, float dt) {
  if (sideLeft_ > 0.0f) {
    sideLeft_ -= dt;
    if (sideLeft_ > 0.0f) return Advice::SideStep;
    best_ = distanceLeft;  // the side-step moved the animal: judge progress afresh
    idle_ = 0.0f;
  }
  if (!hasBest_ || distanceLeft < best_ - kProgress) {
    hasBest_ = true;
    best_ = distanceLeft;
    idle_ = 0.0f;
    return Advice::Walk;
  }
  idle_ += dt;
  if (idle_ < kPatience) return Advice::Walk;
  idle_ = 0.0f;
  ++stuckCount_;
  // Every other time a jump first (a low obstacle), else a side-step.
  if (stuckCount_ % 2 == 1) return Advice::Jump;
  side_ = -side_;
  sideLeft_ = kSideSeconds;
  return Advice::SideStep;
}

void StuckWatch::Reset() {
  hasBest_ = false;
  idle_ = 0.0f;
  sideLeft_ = 0.0f;
  stuckCount_ = 0;
}

}  // namespace wildkin::autoplay
