#include "platform/engine/main_thread.h"

#include <mutex>
#include <vector>

namespace wildkin {
namespace {

struct Queue {
  std::mutex mutex;
  std::vector<std::function<void()>> tasks;
};

// Never destroyed: worker threads may still post while static objects are
// torn down at exit.
Queue& TheQueue() {
  static Queue* queue = new Queue;  // NOLINT(cppcoreguidelines-owning-memory)
  return *queue;
}

}  // namespace

void MainThread::Post(std::function<void()> task) {
  auto& q = TheQueue();
  std::lock_guard lock(q.mutex);
  q.tasks.push_back(std::move(task));
}

int MainThread::Drain() {
  auto& q = TheQueue();
  std::vector<std::function<void()>> tasks;
  {
    std::lock_guard lock(q.mutex);
    tasks.swap(q.tasks);
  }
  for (auto& t : tasks) t();
  return static_cast<int>(tasks.size());
}

void MainThread::Clear() {
  auto& q = TheQueue();
  std::lock_guard lock(q.mutex);
  q.tasks.clear();
}

}  // namespace wildkin
