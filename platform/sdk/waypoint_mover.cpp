#include "platform/sdk/waypoint_mover.h"

#include <algorithm>

#include "platform/content/component_registry.h"
#include "platform/engine/game_object.h"
#include "platform/engine/game_time.h"
#include "platform/engine/log.h"
#include "platform/engine/math_util.h"

namespace wildkin {

int WaypointMover::PointCount() const {
  if (!points.empty()) return static_cast<int>(points.size());
  return path ? path->childCount() : 0;
}

Transform* WaypointMover::PointAt(int index) const {
  if (index < 0 || index >= PointCount()) return nullptr;
  if (!points.empty()) return points[static_cast<size_t>(index)].get();
  return path->GetChild(index);
}

void WaypointMover::StartMove() {
  const int count = PointCount();
  if (count == 0) {
    Log::Warningf("waypoint: '{}' has no points to move along", name());
    return;
  }
  for (size_t i = 0; i < points.size(); ++i)
    if (!points[i]) Log::Warningf("waypoint: '{}' point {} is missing and will be passed over", name(), i);
  if (ended_ || currentIndex < 0 || currentIndex >= count) currentIndex = 0;
  ended_ = false;
  isMoving = true;
}

void WaypointMover::StopMove() { isMoving = false; }

void WaypointMover::Start() {
  if (startOnAwake) StartMove();
}

void WaypointMover::Update() {
  if (!isMoving) return;
  const int count = PointCount();
  if (count == 0) {
    isMoving = false;
    return;
  }
  if (currentIndex < 0 || currentIndex >= count) currentIndex = 0;  // the path was shortened
  float budget = std::max(speed, 0.0f) * Time::deltaTime;
  if (!(budget > 0.0f)) return;  // paused (time scale 0) or standing still

  Transform& t = transform();
  int idle = 0;  // arrivals in a row that covered no ground
  for (;;) {
    if (Transform* target = PointAt(currentIndex)) {
      const glm::vec3 from = t.position();
      const glm::vec3 to = target->position();
      const glm::vec3 delta = to - from;
      const float dist = glm::length(delta);
      if (dist > budget) {
        const glm::vec3 dir = delta / dist;
        t.SetPosition(from + dir * budget);
        if (rotateTowards) t.SetRotation(LookRotation(dir));
        return;
      }
      // Land on the point itself, not on from + dir * dist, so no rounding
      // error builds up from one point to the next.
      t.SetPosition(to);
      if (rotateTowards && dist > 1e-6f) t.SetRotation(LookRotation(delta / dist));
      budget -= dist;
      idle = dist > 0.0f ? 0 : idle + 1;
    } else {
      ++idle;  // a destroyed or unset point is passed over
    }
    if (!Advance()) return;
    // A looping path whose points all coincide would otherwise never let go.
    if (idle > count) return;
  }
}

bool WaypointMover::Advance() {
  const int count = PointCount();
  if (++currentIndex < count) return true;
  if (loop) {
    currentIndex = 0;
    return true;
  }
  currentIndex = std::max(count - 1, 0);
  EndPath();
  return false;
}

void WaypointMover::EndPath() {
  isMoving = false;
  ended_ = true;
  // State is final before anyone hears of it, so a listener may start a new run.
  onPathEnd.Invoke();
  gameObject().SendMessage("OnPathEnd");
}

WILDKIN_REGISTER_COMPONENT(WaypointMover);

}  // namespace wildkin
