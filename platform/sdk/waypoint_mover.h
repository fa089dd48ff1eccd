#pragma once
// Runs its object along a laid-out path at a steady speed of game time:
// the points are either listed (`points`) or the children of `path` in order.
// Each point is reached exactly; distance left over in a frame carries on
// towards the next. At the end of a path that does not loop it stops, runs
// onPathEnd and sends "OnPathEnd" to its object.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/transform_ref.h"
#include "platform/ui/ui_event.h"

namespace wildkin {

struct WaypointMover : Component {
  std::vector<TransformRef> points;  // used when not empty
  TransformRef path;                 // otherwise: its children, in order
  float speed = 5.0f;                // units per second of game time
  bool rotateTowards = true;         // face the way it moves
  bool loop = false;                 // after the last point, go on to the first
  bool startOnAwake = false;         // StartMove in Start, once every wake-up has set its references

  // State, readable by scenarios: moving, and the point it heads for (the
  // last one once the path has ended).
  bool isMoving = false;
  int currentIndex = 0;

  UiEvent<> onPathEnd;

  // Starts or resumes towards currentIndex from where the object is; after
  // the path ended, starts over from the first point.
  void StartMove();
  void StopMove();

  // Points of the path in use (null entries of `points` count, and are skipped).
  int PointCount() const;
  Transform* PointAt(int index) const;

  void Start() override;
  void Update() override;

  template <class V>
  void Reflect(V& v) {
    v("points", points);
    v("path", path);
    v("speed", speed);
    v("rotateTowards", rotateTowards);
    v("loop", loop);
    v("startOnAwake", startOnAwake);
    v("isMoving", isMoving);
    v("currentIndex", currentIndex);
  }
  static void Methods(MethodTable& m) {
    m.Add("StartMove", &WaypointMover::StartMove).Add("StopMove", &WaypointMover::StopMove);
  }

 private:
  // Arrived at the last point; returns false when the path ended.
  bool Advance();
  void EndPath();

  bool ended_ = false;
};

}  // namespace wildkin
