/*
 * Turns each co_await into a wait state on the promise, which the scheduler polls. Time waits
 * store an absolute deadline, while waits on a started routine or an operation become Until
 * predicates. An exception is logged and ends the routine that threw it; a routine awaiting that
 * one resumes as if it had finished normally.
 */
#include "platform/engine/routine.h"

#include <exception>

#include "platform/engine/engine.h"
#include "platform/engine/game_time.h"
#include "platform/engine/log.h"

namespace wildkin {

using Awaiter = Routine::WaitAwaiter;

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Errorf("engine: routine stopped by an exception: {}", e.what());
  } catch (...) {
    Log::Error("engine: routine stopped by an unknown exception");
  }
}

Awaiter Routine::promise_type::Suspend(WaitKind kind, double until) {
  wait = {kind, Time::frameCount, until};
  return {this, false};
}

Awaiter Routine::promise_type::await_transform(WaitForSeconds w) {
  // At game time 10, a wait of 2 seconds stores 12.
  return Suspend(WaitKind::Seconds, Time::timeAsDouble + w.seconds);
}

Awaiter Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
  return Suspend(WaitKind::Realtime, Time::realtimeSinceStartup + w.seconds);
}

Awaiter Routine::promise_type::await_transform(NextFrame) { return Suspend(WaitKind::Frame, 0); }

Awaiter Routine::promise_type::await_transform(WaitUntil w) {
  predicate = std::move(w.predicate);
  return Suspend(WaitKind::Until, 0);
}

Awaiter Routine::promise_type::await_transform(RoutineHandle started) {
  // Start returns an empty handle for a routine that ended in its first run, so there is nothing
  // to wait for.
  if (!started || !Engine::HasCurrent()) return {this, true};
  // If the slot is reused, its new generation makes this handle read as ended.
  predicate = [started] { return !Engine::Current().routines().IsRunning(started); };
  return Suspend(WaitKind::Until, 0);
}

Awaiter Routine::promise_type::AwaitOperation(AsyncOperationPtr op) {
  if (!op || op->isDone()) return {this, true};
  predicate = [op = std::move(op)] { return op->isDone(); };
  return Suspend(WaitKind::Until, 0);
}

}  // namespace wildkin
