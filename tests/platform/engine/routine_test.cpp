/*
 * Checks the coroutine scheduler through small routines that write to a log as they pass each
 * point. StartRoutine runs a routine at once up to its first wait; after that Engine::Step resumes
 * it when the wait is over, so the tests count frames of 1/60 s to see when that happens. Further
 * tests stop routines by handle, by owner, from inside and by destroying the component, and use
 * the scheduler's size to confirm that nothing is left running.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine_all.h"

namespace wildkin {
namespace {

struct Host : Component {
  std::vector<std::string> log;
  bool flag = false;

  Routine Timed(float seconds) {
    log.push_back("begin");
    co_await WaitForSeconds(seconds);
    log.push_back("end");
  }
  Routine Realtime(float seconds) {
    co_await WaitForSecondsRealtime(seconds);
    log.push_back("real");
  }
  Routine Child() {
    log.push_back("child begin");
    co_await WaitForSeconds(0.5f);
    log.push_back("child end");
  }
  Routine Parent() {
    log.push_back("parent begin");
    // The parent stays suspended until the child has run to its end, and stopping the parent stops
    // the child with it.
    co_await Child();
    log.push_back("parent end");
  }
  Routine Waiter() {
    co_await WaitUntil([this] { return flag; });
    log.push_back("flag");
  }
  Routine Frames(int n) {
    for (int i = 0; i < n; ++i) co_await NextFrame{};
    log.push_back("frames");
  }
  Routine StopsItself() {
    log.push_back("before");
    // Cannot end the routine while it is executing; the code runs on to the next co_await and is
    // not resumed from there.
    StopAllRoutines();
    log.push_back("same step goes on");
    co_await NextFrame{};
    log.push_back("never");
  }
  Routine Immediate() {
    log.push_back("done at once");
    co_return;
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  Engine engine;
  // Declared after engine because members are built in order, and creating an object needs an
  // engine.
  Host* host = GameObject::Create("host")->AddComponent<Host>();
  // Frames of 1/60 s until the log holds `entry`, or `limit` frames; -1 if never.
  int FramesUntil(const std::string& entry, int limit) {
    for (int f = 1; f <= limit; ++f) {
      // Steps before looking, so a result of 1 means the entry came in the first frame after the
      // call.
      engine.Step(1.0f / 60.0f);
      if (std::find(host->log.begin(), host->log.end(), entry) != host->log.end()) return f;
    }
    return -1;
  }
};

struct ScaleCase {
  float timeScale;
  int expectedFrames;  // frames of 1/60 s real time for a 1 s game-time wait
};

class RoutineTimeScaleTest : public RoutineTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(RoutineTimeScaleTest, WaitForSecondsCountsGameTime) {
  Time::timeScale = GetParam().timeScale;
  host->StartRoutine(host->Timed(1.0f));
  EXPECT_EQ(host->log, std::vector<std::string>{"begin"}) << "runs at once up to the first wait";
  EXPECT_EQ(FramesUntil("end", 800), GetParam().expectedFrames);
}

// One second of game time takes 60 / scale frames: 60 at full speed and 60 / 0.15 = 400 in slow
// motion. At scale 0 the wait never ends, so the 800-frame limit gives -1.
INSTANTIATE_TEST_SUITE_P(Scales, RoutineTimeScaleTest,
                         ::testing::Values(ScaleCase{1.0f, 60}, ScaleCase{0.15f, 400}, ScaleCase{0.0f, -1}));

TEST_F(RoutineTest, RealtimeWaitIgnoresPause) {
  Time::timeScale = 0.0f;
  host->StartRoutine(host->Realtime(0.5f));
  // Half a second of real time is 30 frames, although game time stands still.
  EXPECT_EQ(FramesUntil("real", 100), 30);
}

TEST_F(RoutineTest, ZeroSecondWaitStillYieldsAFrame) {
  host->StartRoutine(host->Timed(0.0f));
  EXPECT_EQ(host->log, std::vector<std::string>{"begin"});
  EXPECT_EQ(FramesUntil("end", 5), 1);
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToItsEnd) {
  host->StartRoutine(host->Parent());
  EXPECT_EQ(host->log, (std::vector<std::string>{"parent begin", "child begin"}));
  // The child's wait of 0.5 s is 30 frames, and the parent goes on in the same frame in which the
  // child ends.
  EXPECT_EQ(FramesUntil("parent end", 100), 30);
  EXPECT_EQ(host->log.back(), "parent end");
  EXPECT_EQ(host->log[2], "child end");
}

TEST_F(RoutineTest, StoppingTheParentStopsTheAwaitedChild) {
  host->StartRoutine(host->Parent());
  // Five frames are far less than the child's 30, so the stop comes in the middle of its wait.
  engine.RunFrames(5);
  host->StopAllRoutines();
  // Long enough for the wait to have run out twice over, had the child survived.
  engine.RunFrames(60);
  EXPECT_EQ(host->log, (std::vector<std::string>{"parent begin", "child begin"}));
  EXPECT_EQ(engine.routines().size(), 0u);
}

TEST_F(RoutineTest, WaitUntilChecksEachLaterFrame) {
  // The condition already holds before the wait begins, yet the routine must still give up one
  // frame.
  host->flag = true;
  host->StartRoutine(host->Waiter());
  EXPECT_TRUE(host->log.empty()) << "never resumes in the frame it began waiting";
  EXPECT_EQ(FramesUntil("flag", 3), 1);

  host->log.clear();
  host->flag = false;
  host->StartRoutine(host->Waiter());
  engine.RunFrames(10);
  EXPECT_TRUE(host->log.empty());
  host->flag = true;
  EXPECT_EQ(FramesUntil("flag", 3), 1);
}

TEST_F(RoutineTest, StopRoutineByHandleLeavesOthers) {
  RoutineHandle a = host->StartRoutine(host->Frames(3));
  host->StartRoutine(host->Timed(0.1f));
  ASSERT_TRUE(a);
  host->StopRoutine(a);
  // Both routines would be finished by now: Frames(3) after three frames and the 0.1 s wait after
  // six. The missing "frames" entry shows that the stop took hold.
  engine.RunFrames(10);
  EXPECT_EQ(host->log, (std::vector<std::string>{"begin", "end"}));
}

TEST_F(RoutineTest, StopAllFromInsideARoutineEndsItAtItsNextWait) {
  host->StartRoutine(host->StopsItself());
  engine.RunFrames(3);
  EXPECT_EQ(host->log, (std::vector<std::string>{"before", "same step goes on"}));
  EXPECT_EQ(engine.routines().size(), 0u);
}

TEST_F(RoutineTest, RoutineFinishingAtOnceGivesNoHandle) {
  // The body ended during the call, so there is nothing left to stop or await and the handle is
  // empty.
  EXPECT_FALSE(host->StartRoutine(host->Immediate()));
  EXPECT_EQ(host->log, std::vector<std::string>{"done at once"});
}

TEST_F(RoutineTest, AwaitingAStartedRoutineAndAnAsyncOperation) {
  struct Sequencer : Component {
    std::vector<std::string> log;
    AsyncOperationPtr op = std::make_shared<AsyncOperation>();
    Routine Work() {
      co_await WaitForSeconds(0.25f);
      log.push_back("work");
    }
    Routine Main() {
      // Awaits the handle of a routine that is already running on its own, unlike co_await
      // Child(), which runs an unstarted one.
      co_await StartRoutine(Work());
      log.push_back("after work");
      co_await op;
      log.push_back("after op");
    }
  };
  auto* s = GameObject::Create("s")->AddComponent<Sequencer>();
  s->StartRoutine(s->Main());
  engine.RunFrames(20);
  // Work ends after 0.25 s, or 15 frames, so 20 frames also let Main move on and stop at op.
  EXPECT_EQ(s->log, (std::vector<std::string>{"work", "after work"}));
  s->op->Complete();
  engine.RunFrames(1);
  EXPECT_EQ(s->log.back(), "after op");
}

TEST_F(RoutineTest, InactiveObjectCannotStartARoutine) {
  ScopedLogCapture capture;
  host->gameObject().SetActive(false);
  EXPECT_FALSE(host->StartRoutine(host->Timed(1.0f)));
  EXPECT_TRUE(host->log.empty());
  EXPECT_TRUE(capture.Contains("inactive"));
}

TEST_F(RoutineTest, DestroyingTheOwnerEndsItsRoutines) {
  host->StartRoutine(host->Frames(100));
  Destroy(host->gameObject().GetComponent<Host>());
  engine.RunFrames(2);
  EXPECT_EQ(engine.routines().size(), 0u);
}

TEST_F(RoutineTest, ResumesInStartOrder) {
  struct Orderly : Component {
    std::vector<int>* out = nullptr;
    Routine Mark(int id) {
      co_await WaitForSeconds(0.1f);
      out->push_back(id);
    }
  };
  std::vector<int> order;
  auto* o = GameObject::Create("o")->AddComponent<Orderly>();
  o->out = &order;
  for (int id = 0; id < 5; ++id) o->StartRoutine(o->Mark(id));
  // The 0.1 s waits all run out in the same frame, the sixth, so just the start order can decide
  // who resumes first.
  engine.RunFrames(10);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
}

// Each component's running routines are kept as a ring through the
// scheduler's slots; stopping one from its front, middle or back, reusing the
// freed slots, and stopping all must touch exactly that component's routines,
// in the order they were started.
class RoutineOwnersTest : public RoutineTest, public ::testing::WithParamInterface<int> {};

struct Tracked : Component {
  std::vector<int>* ended = nullptr;  // ids of routines whose frames were destroyed, in order
  struct Guard {
    std::vector<int>* out;
    int id;
    // The guard lives in the coroutine's frame, so its destructor reports the moment the scheduler
    // destroys that frame, even though Long never returns.
    ~Guard() { out->push_back(id); }
  };
  Routine Long(int id) {
    Guard guard{ended, id};
    for (;;) co_await NextFrame{};
  }
};

TEST_P(RoutineOwnersTest, StoppingOneThenAllKeepsToTheOwner) {
  std::vector<int> ended;
  auto* a = GameObject::Create("a")->AddComponent<Tracked>();
  auto* b = GameObject::Create("b")->AddComponent<Tracked>();
  // Must be set before any Long starts, because the guard copies the pointer as soon as the body
  // begins.
  a->ended = b->ended = &ended;
  std::vector<RoutineHandle> ofA;
  for (int id = 0; id < 3; ++id) {
    ofA.push_back(a->StartRoutine(a->Long(id)));
    // Starting the two owners' routines in turn mixes them in the scheduler, so a stop that
    // ignored ownership would hit b's as well.
    b->StartRoutine(b->Long(10 + id));
  }
  engine.RunFrames(2);
  const int stopped = GetParam();
  a->StopRoutine(ofA[static_cast<size_t>(stopped)]);
  // The frame is destroyed within StopRoutine itself, with no step in between.
  EXPECT_EQ(ended, std::vector<int>{stopped});
  // The freed slot goes to a new routine of `a`; it joins the ring's back.
  a->StartRoutine(a->Long(3));
  b->StartRoutine(b->Long(13));
  engine.RunFrames(2);
  ended.clear();
  a->StopAllRoutines();
  std::vector<int> expected;
  // For stopped = 1 this gives {0, 2, 3}: the late routine 3 comes last even if it sits in the
  // slot that 1 left.
  for (int id = 0; id < 4; ++id)
    if (id != stopped) expected.push_back(id);
  EXPECT_EQ(ended, expected) << "all of a's routines, in start order, and none of b's";
  EXPECT_EQ(engine.routines().size(), 4u);
  // Starts again after the owner's ring has been emptied, and must survive the stop of b's
  // routines below.
  a->StartRoutine(a->Long(4));
  ended.clear();
  b->StopAllRoutines();
  EXPECT_EQ(ended, (std::vector<int>{10, 11, 12, 13}));
  ended.clear();
  a->StopAllRoutines();
  EXPECT_EQ(ended, std::vector<int>{4});
  EXPECT_EQ(engine.routines().size(), 0u);
}

// The parameter is the index of the routine to stop among a's first three.
INSTANTIATE_TEST_SUITE_P(FrontMiddleBack, RoutineOwnersTest, ::testing::Values(0, 1, 2));

}  // namespace
}  // namespace wildkin
