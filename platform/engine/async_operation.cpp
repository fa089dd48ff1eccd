/*
 * Runs each callback once, either on completion or immediately when it is registered afterwards.
 */
#include "platform/engine/async_operation.h"

namespace wildkin {

void AsyncOperation::OnCompleted(std::function<void()> callback) {
  if (done_) {
    callback();
    return;
  }
  callbacks_.push_back(std::move(callback));
}

void AsyncOperation::Complete() {
  if (done_) return;
  done_ = true;
  // Moved to a local first, so the loop never walks a member that a callback could reach.
  auto callbacks = std::move(callbacks_);
  callbacks_.clear();
  for (auto& cb : callbacks) cb();
}

}  // namespace wildkin
