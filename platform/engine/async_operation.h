#pragma once
// Something that finishes later (a scene load, a web request). Routines await
// it with `co_await op`; its state changes on the main thread only.

#include <functional>
#include <memory>
#include <vector>

namespace wildkin {

class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;

  bool isDone() const { return done_; }
  // 0..1; exactly 1 once done.
  float progress() const { return done_ ? 1.0f : progress_; }

  // Called once on the main thread when the operation completes.
  void OnCompleted(std::function<void()> callback);

  // Main thread only: the producer reports progress and completion.
  void SetProgress(float p) { progress_ = p; }
  void Complete();

 private:
  bool done_ = false;
  float progress_ = 0.0f;
  std::vector<std::function<void()>> callbacks_;
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

}  // namespace wildkin
