#pragma once
// Routines: timed sequences written as C++20 coroutines. A component starts
// one with StartRoutine; it runs at once up to its first wait, then resumes
// after Update (frame step 5) once the wait is over.
//
//   Routine QuestManager::Complete() {
//     co_await WaitForSeconds(2.0f);     // game time: stops at time scale 0
//     co_await NextFrame{};
//     co_await WaitUntil([this] { return ready; });
//     co_await ShowPanel();              // another routine, run to its end
//     co_await request;                  // an AsyncOperation (web, scene load)
//   }

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/engine/async_operation.h"

namespace wildkin {

// Waits on game time: a time scale of 0 holds them, slow motion stretches them.
struct WaitForSeconds {
  explicit WaitForSeconds(float s) : seconds(s) {}
  float seconds;
};
// Waits on real time, whatever the time scale.
struct WaitForSecondsRealtime {
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  float seconds;
};
// Resumes in the next frame.
struct NextFrame {};
// Resumes in the first later frame in which the predicate holds.
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  std::function<bool()> predicate;
};

enum class WaitKind : uint8_t { None, Seconds, Realtime, Frame, Until, Child };

struct WaitState {
  WaitKind kind = WaitKind::None;
  int64_t frame = 0;  // frame in which the wait began; resumption is always later
  double until = 0;   // Seconds: game time; Realtime: real time
};

// Names a started routine: stop it, or await its end.
struct RoutineHandle {
  uint32_t slot = 0;
  uint32_t generation = 0;
  explicit operator bool() const { return generation != 0; }
};

class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept {
      auto next = h.promise().continuation;
      return next ? next : std::noop_coroutine();
    }
    void await_resume() noexcept {}
  };

  struct WaitAwaiter {
    promise_type* promise;
    bool ready;
    bool await_ready() const noexcept { return ready; }
    void await_suspend(Handle) const noexcept {}
    void await_resume() const noexcept {}
  };

  struct ChildAwaiter;

  struct promise_type {
    WaitState wait;
    std::function<bool()> predicate;
    Handle child;
    std::coroutine_handle<> continuation;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    WaitAwaiter await_transform(WaitForSeconds w);
    WaitAwaiter await_transform(WaitForSecondsRealtime w);
    WaitAwaiter await_transform(NextFrame);
    WaitAwaiter await_transform(WaitUntil w);
    WaitAwaiter await_transform(RoutineHandle started);
    template <class Op>
      requires std::is_base_of_v<AsyncOperation, Op>
    WaitAwaiter await_transform(const std::shared_ptr<Op>& op) {
      return AwaitOperation(std::static_pointer_cast<AsyncOperation>(op));
    }
    ChildAwaiter await_transform(Routine&& child);

   private:
    WaitAwaiter AwaitOperation(AsyncOperationPtr op);
    WaitAwaiter Suspend(WaitKind kind, double until);
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  // Hands the coroutine frame to the scheduler.
  Handle Release() { return std::exchange(handle_, nullptr); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = nullptr;
  }
  Handle handle_;
};

// Starts the awaited routine at once; the awaiting one resumes when it ends.
struct Routine::ChildAwaiter {
  Routine child;
  promise_type* parent;
  bool await_ready() const noexcept { return !child.handle_ || child.handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle h) noexcept {
    child.handle_.promise().continuation = h;
    parent->wait = {WaitKind::Child, 0, 0};
    parent->child = child.handle_;
    return child.handle_;
  }
  void await_resume() noexcept { parent->child = nullptr; }
};

inline Routine::ChildAwaiter Routine::promise_type::await_transform(Routine&& child) {
  return ChildAwaiter{std::move(child), this};
}

}  // namespace wildkin
