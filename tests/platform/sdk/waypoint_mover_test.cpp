/*
 * Walks an object along waypoints and checks where it stands after known amounts of game time.
 * Tests lay points, set a speed, call StartMove and advance the engine, either with Step for a
 * frame of a chosen length or with RunFrames for frames of 1/60 s. The mover spends speed times
 * frame time as a distance budget, carries what is left past each point reached, and reports the
 * end through the onPathEnd event and an "OnPathEnd" message. Order matters: points must be in
 * place before StartMove, since an empty path is refused.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/engine/engine_all.h"
#include "platform/sdk/waypoint_mover.h"

namespace wildkin {
namespace {

// Counts the "OnPathEnd" messages its object receives.
struct PathEndReceiver : Component {
  int messages = 0;
  void OnPathEnd() { ++messages; }
  // Registers the handler under the name the mover sends, so that the message can find it.
  static void Methods(MethodTable& m) { m.Add("OnPathEnd", &PathEndReceiver::OnPathEnd); }
};

// Members are initialised in the order written, so the engine exists before the walker is created,
// and the walker before its mover.
struct WaypointMoverTest : testing::Test {
  Engine engine;
  GameObject* walker = GameObject::Create("walker");
  WaypointMover* mover = walker->AddComponent<WaypointMover>();
  int pathEnds = 0;

  WaypointMoverTest() {
    mover->onPathEnd.AddListener([this] { ++pathEnds; });
  }
  // Returns the transform, which is what the mover's point list and path refer to; with a parent
  // given, the point becomes a child of that path object.
  Transform* Point(const glm::vec3& at, Transform* parent = nullptr) {
    GameObject* p = GameObject::Create("point", parent);
    p->transform().SetPosition(at);
    return &p->transform();
  }
  // Appends to the list, so points are visited in the order given and a second call extends the
  // path.
  void Lay(std::initializer_list<glm::vec3> at) {
    for (const auto& p : at) mover->points.emplace_back(Point(p));
  }
  const glm::vec3& where() const { return walker->transform().position(); }
};

// 0.25 s frames at speed 12 make 3 units a frame, so every expected position
// below is exact in floating point.
TEST_F(WaypointMoverTest, LandsExactlyOnEachPointAndCarriesLeftoverDistanceOn) {
  Lay({{3, 0, 0}, {3, 0, 5}});
  mover->speed = 12.0f;
  mover->StartMove();
  ASSERT_TRUE(mover->isMoving);

  engine.Step(0.25f);
  EXPECT_EQ(where(), glm::vec3(3, 0, 0)) << "3 units reach the first point exactly";
  EXPECT_EQ(mover->currentIndex, 1);
  engine.Step(0.25f);
  EXPECT_EQ(where(), glm::vec3(3, 0, 3));
  // Just 2 of the frame's 3 units are left to walk, so the run ends on the point and the spare
  // unit is dropped.
  engine.Step(0.25f);
  EXPECT_EQ(where(), glm::vec3(3, 0, 5)) << "no overshoot past the last point";
  EXPECT_FALSE(mover->isMoving);
  // The index stays on the last point after the end instead of running past the list.
  EXPECT_EQ(mover->currentIndex, 1);

  engine.RunFrames(30);
  EXPECT_EQ(where(), glm::vec3(3, 0, 5));
}

TEST_F(WaypointMoverTest, LeftoverDistanceTurnsTheCornerInTheSameFrame) {
  Lay({{2, 0, 0}, {2, 0, 10}});
  mover->speed = 20.0f;  // 5 units in a 0.25 s frame: 2 to the corner, 3 beyond it
  mover->StartMove();
  engine.Step(0.25f);
  EXPECT_EQ(where(), glm::vec3(2, 0, 3));
  EXPECT_EQ(mover->currentIndex, 1);
  const glm::vec3 facing = walker->transform().forward();
  EXPECT_NEAR(facing.z, 1.0f, 1e-5f) << "faces the leg it is on after the corner";
}

TEST_F(WaypointMoverTest, FacesTheWayItMovesOnlyWhenAskedTo) {
  Lay({{5, 0, 0}});
  mover->speed = 1.0f;
  mover->StartMove();
  // Ten frames at 1 unit a second cover about 0.17 of the 5 units, so the walker is still under
  // way when its facing is checked.
  engine.RunFrames(10);
  EXPECT_NEAR(walker->transform().forward().x, 1.0f, 1e-5f);

  walker->transform().SetPosition({0, 0, 0});
  // The identity rotation faces +z, and the new point lies towards -z. If the mover still turned
  // the walker, forward would flip to -1.
  walker->transform().SetRotation(glm::quat(1, 0, 0, 0));
  // Replaces the path in mid-run; index 0 is still valid for the new list, so the walk goes on
  // without another StartMove.
  mover->points = {Point({0, 0, -5})};
  mover->rotateTowards = false;
  engine.RunFrames(10);
  EXPECT_LT(where().z, 0.0f);
  EXPECT_NEAR(walker->transform().forward().z, 1.0f, 1e-6f) << "rotation untouched";
}

TEST_F(WaypointMoverTest, EndOfPathIsAnnouncedOnceByEventAndMessage) {
  auto* receiver = walker->AddComponent<PathEndReceiver>();
  Lay({{1, 0, 0}, {1, 0, 1}});
  mover->speed = 3.0f;
  mover->StartMove();
  engine.RunFrames(20);  // 2 units take 40 frames
  EXPECT_EQ(pathEnds, 0);
  EXPECT_EQ(receiver->messages, 0);
  // Far more frames than the remaining 20 need, so an end announced again on later frames would
  // raise the counts above 1.
  engine.RunFrames(100);
  EXPECT_EQ(pathEnds, 1);
  EXPECT_EQ(receiver->messages, 1);
  EXPECT_FALSE(mover->isMoving);
}

TEST_F(WaypointMoverTest, ListenersSeeTheFinalStateAndMayStartAnotherRun) {
  Lay({{1, 0, 0}});
  mover->speed = 6.0f;
  std::vector<bool> movingWhenHeard;
  // Restarts the mover from inside its own end event. For this to work, isMoving must be cleared
  // before listeners are called and not touched after them, or the new run would be cancelled.
  mover->onPathEnd.AddListener([&] {
    movingWhenHeard.push_back(mover->isMoving);
    if (movingWhenHeard.size() == 1) {
      mover->points = {Point({1, 0, 2})};
      mover->StartMove();
    }
  });
  mover->StartMove();
  // The first leg of 1 unit takes 10 frames at 0.1 a frame and the second leg of 2 units takes 20,
  // so both ends fall well inside 60 frames.
  engine.RunFrames(60);
  EXPECT_EQ(movingWhenHeard, (std::vector<bool>{false, false}));
  EXPECT_EQ(pathEnds, 2);
  EXPECT_EQ(where(), glm::vec3(1, 0, 2));
}

// Distance covered = speed x game time, whatever the time scale.
TEST_F(WaypointMoverTest, CoversSpeedTimesGameTime) {
  struct Case {
    float speed;
    int frames;
    float timeScale;
  };
  // The case at speed 10 and scale 0.15 runs 90 frames, or 1.5 s, and so covers 10 x 0.15 x 1.5 =
  // 2.25 units. The farthest case goes 3.75, so the point at 1000 is never reached.
  const Case cases[] = {{3.0f, 60, 1.0f}, {7.5f, 30, 1.0f}, {4.0f, 60, 0.5f}, {10.0f, 90, 0.15f}, {4.0f, 60, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "speed " << c.speed << " frames " << c.frames << " scale " << c.timeScale);
    walker->transform().SetPosition({0, 0, 0});
    mover->points = {Point({1000, 0, 0})};
    mover->currentIndex = 0;
    mover->speed = c.speed;
    mover->StartMove();
    Time::timeScale = c.timeScale;
    engine.RunFrames(c.frames);
    EXPECT_NEAR(where().x, c.speed * c.timeScale * static_cast<float>(c.frames) / 60.0f, 1e-3f);
    EXPECT_EQ(where().y, 0.0f);
    EXPECT_EQ(where().z, 0.0f);
    // Stops the run so that the next case can move the walker and swap the points while nothing is
    // under way.
    mover->StopMove();
  }
}

TEST_F(WaypointMoverTest, TimeScaleZeroHoldsItWhereItIsAndOneResumes) {
  Lay({{10, 0, 0}});
  mover->speed = 6.0f;
  mover->StartMove();
  engine.RunFrames(30);
  const glm::vec3 held = where();
  Time::timeScale = 0.0f;
  engine.RunFrames(120);
  EXPECT_EQ(where(), held);
  EXPECT_TRUE(mover->isMoving) << "a pause is not a stop";
  Time::timeScale = 1.0f;
  engine.RunFrames(30);
  // 30 frames before the pause and 30 after it, at 0.1 a frame, make 6 units; the 120 paused
  // frames add nothing.
  EXPECT_NEAR(where().x, 6.0f, 1e-3f);
}

TEST_F(WaypointMoverTest, LoopGoesRoundWithoutEverEnding) {
  // A unit square; 1 unit per 0.25 s frame lands on a corner every frame.
  Lay({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}});
  mover->speed = 4.0f;
  mover->loop = true;
  mover->StartMove();
  // The walker starts on the first point, which costs no distance, so the first frame already ends
  // on the second corner.
  const glm::vec3 corners[] = {{1, 0, 0}, {1, 0, 1}, {0, 0, 1}, {0, 0, 0}};
  for (int frame = 0; frame < 10; ++frame) {
    engine.Step(0.25f);
    EXPECT_EQ(where(), corners[frame % 4]) << "frame " << frame;
  }
  // The tenth frame uses corners[9 % 4], the point with index 2, so the next target is index 3.
  EXPECT_EQ(mover->currentIndex, 3) << "heading for the fourth corner after 2.5 laps";
  EXPECT_TRUE(mover->isMoving);
  EXPECT_EQ(pathEnds, 0);
}

// Stepping between points at the same place uses up no distance, so a loop that runs until the
// frame's distance is spent would never finish. The mover has to give up for the frame and yet
// stay moving.
TEST_F(WaypointMoverTest, LoopOfCoincidentPointsDoesNotHangTheFrame) {
  Lay({{0, 0, 0}, {0, 0, 0}});
  mover->loop = true;
  mover->StartMove();
  engine.RunFrames(3);
  EXPECT_TRUE(mover->isMoving);
  EXPECT_EQ(where(), glm::vec3(0, 0, 0));
}

TEST_F(WaypointMoverTest, PathChildrenInOrderAreThePointsWhenNoneAreListed) {
  GameObject* path = GameObject::Create("path");
  Point({0, 0, 2}, &path->transform());
  Point({2, 0, 2}, &path->transform());
  Point({2, 0, 0}, &path->transform());
  mover->path = &path->transform();
  mover->speed = 8.0f;  // 2 units a frame
  mover->StartMove();
  EXPECT_EQ(mover->PointCount(), 3);
  engine.Step(0.25f);
  EXPECT_EQ(where(), glm::vec3(0, 0, 2));
  engine.Step(0.25f);
  EXPECT_EQ(where(), glm::vec3(2, 0, 2));
  // The last point is reached and the end announced within this one frame.
  engine.Step(0.25f);
  EXPECT_EQ(where(), glm::vec3(2, 0, 0));
  EXPECT_EQ(pathEnds, 1);

  mover->points = {Point({5, 0, 0})};
  EXPECT_EQ(mover->PointCount(), 1) << "listed points win over the path";
  EXPECT_EQ(mover->PointAt(0)->position(), glm::vec3(5, 0, 0));
}

TEST_F(WaypointMoverTest, StopHoldsAndStartResumesTowardsTheSamePoint) {
  Lay({{4, 0, 0}, {4, 0, 4}});
  mover->speed = 8.0f;
  mover->StartMove();
  engine.Step(0.25f);
  mover->StopMove();
  engine.RunFrames(10);
  EXPECT_EQ(where(), glm::vec3(2, 0, 0));
  // Stopping halfway, 2 of 4 units in, keeps the target index. StartMove therefore carries on
  // towards the same point and does not begin the path again.
  EXPECT_EQ(mover->currentIndex, 0);
  mover->StartMove();
  engine.Step(0.25f);
  EXPECT_EQ(where(), glm::vec3(4, 0, 0));
}

TEST_F(WaypointMoverTest, StartAfterTheEndRunsThePathAgainFromTheFirstPoint) {
  Lay({{2, 0, 0}, {2, 0, 2}});
  mover->speed = 8.0f;
  mover->StartMove();
  engine.RunFrames(60);
  ASSERT_EQ(pathEnds, 1);
  walker->transform().SetPosition({0, 0, 0});
  // After a finished run the index rests on the last point, so here StartMove goes back to 0,
  // unlike a start after StopMove.
  mover->StartMove();
  EXPECT_EQ(mover->currentIndex, 0);
  engine.Step(0.25f);
  EXPECT_EQ(where(), glm::vec3(2, 0, 0));
  engine.RunFrames(60);
  EXPECT_EQ(pathEnds, 2);
}

TEST_F(WaypointMoverTest, DestroyedPointIsPassedOver) {
  ScopedLogCapture log;
  Lay({{2, 0, 0}, {9, 0, 9}, {2, 0, 4}});
  Destroy(mover->points[1].gameObject());
  // One frame passes between Destroy and StartMove, so the mover meets the point as already gone.
  engine.Step(1.0f / 60.0f);
  mover->speed = 8.0f;
  mover->StartMove();
  // The gap is reported by StartMove itself, before any frame has moved the walker.
  EXPECT_TRUE(log.Contains("waypoint: 'walker' point 1 is missing")) << testing::PrintToString(log.Lines());
  engine.Step(0.25f);
  EXPECT_EQ(where(), glm::vec3(2, 0, 0));
  // The missing point takes no distance: the 2 units go straight along z from the first point
  // towards the third.
  engine.Step(0.25f);
  EXPECT_EQ(where(), glm::vec3(2, 0, 2)) << "straight on towards the third point";
  engine.Step(0.25f);
  EXPECT_EQ(where(), glm::vec3(2, 0, 4));
  EXPECT_EQ(pathEnds, 1);
}

TEST(WaypointMoverStart, StartsByItselfOnlyWhenStartOnAwakeIsSet) {
  Engine engine;
  auto* point = GameObject::Create("point");
  point->transform().SetPosition({10, 0, 0});
  auto* idle = GameObject::Create("idle")->AddComponent<WaypointMover>();
  auto* eager = GameObject::Create("eager")->AddComponent<WaypointMover>();
  EXPECT_FALSE(idle->startOnAwake) << "off by default";
  idle->points = {&point->transform()};
  eager->points = {&point->transform()};
  // Set after AddComponent and still honoured, so the flag is read when frames start to run and
  // not when the component is added.
  eager->startOnAwake = true;
  engine.RunFrames(30);
  EXPECT_FALSE(idle->isMoving);
  EXPECT_EQ(idle->transform().position(), glm::vec3(0, 0, 0));
  EXPECT_TRUE(eager->isMoving);
  // 30 frames are half a second, so 2.5 units means a default speed of 5.
  EXPECT_NEAR(eager->transform().position().x, 2.5f, 1e-3f);
}

TEST(WaypointMoverStart, OperationsAnswerMessagesAndAnEmptyPathIsReported) {
  Engine engine;
  ScopedLogCapture log;
  auto* go = GameObject::Create("walker");
  auto* mover = go->AddComponent<WaypointMover>();
  // With no points the start is refused: a line is logged and isMoving stays false, so nothing has
  // to be stopped before trying again.
  go->SendMessage("StartMove");
  EXPECT_FALSE(mover->isMoving);
  EXPECT_TRUE(log.Contains("waypoint: 'walker' has no points")) << testing::PrintToString(log.Lines());

  auto* point = GameObject::Create("point");
  point->transform().SetPosition({0, 0, 1});
  mover->points = {&point->transform()};
  go->SendMessage("StartMove");
  EXPECT_TRUE(mover->isMoving);
  go->SendMessage("StopMove");
  EXPECT_FALSE(mover->isMoving);
}

}  // namespace
}  // namespace wildkin
