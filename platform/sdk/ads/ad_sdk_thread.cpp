#include "platform/sdk/ads/ad_sdk_thread.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace wildkin {
namespace {

using Clock = std::chrono::steady_clock;

struct Worker {
  std::mutex mutex;
  std::condition_variable changed;
  // Keyed by due time, then by submission so equal times keep their order.
  std::multimap<Clock::time_point, std::function<void()>> tasks;
  std::thread thread;
  bool running = false;  // a task is being run
  bool stopping = false;

  void Loop() {
    std::unique_lock lock(mutex);
    while (!stopping) {
      if (tasks.empty()) {
        changed.wait(lock);
        continue;
      }
      auto first = tasks.begin();
      if (first->first > Clock::now()) {
        // A copy: wait_until reads the time again after waking, when Stop may
        // have cleared the task it belonged to.
        const Clock::time_point due = first->first;
        changed.wait_until(lock, due);
        continue;
      }
      auto task = std::move(first->second);
      tasks.erase(first);
      running = true;
      lock.unlock();
      task();
      lock.lock();
      running = false;
      changed.notify_all();
    }
  }
};

// Never destroyed, like the main-thread queue: SDK objects may schedule while
// statics are torn down at exit.
Worker& TheWorker() {
  static Worker* worker = new Worker;  // NOLINT(cppcoreguidelines-owning-memory)
  return *worker;
}

}  // namespace

void AdSdkThread::Schedule(double delaySeconds, std::function<void()> task) {
  auto& w = TheWorker();
  const auto due = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double>(delaySeconds > 0.0 ? delaySeconds : 0.0));
  std::lock_guard lock(w.mutex);
  if (w.stopping) return;  // scheduled by the last task of a stopping thread: dropped like the rest
  if (!w.thread.joinable()) {
    w.thread = std::thread([&w] { w.Loop(); });
  }
  w.tasks.emplace(due, std::move(task));
  w.changed.notify_all();
}

bool AdSdkThread::WaitIdle(double horizonSeconds, double timeoutSeconds) {
  auto& w = TheWorker();
  const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                           std::chrono::duration<double>(timeoutSeconds));
  const auto horizon = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(horizonSeconds));
  std::unique_lock lock(w.mutex);
  auto idle = [&] { return !w.running && (w.tasks.empty() || w.tasks.begin()->first > Clock::now() + horizon); };
  while (!idle()) {
    if (Clock::now() >= deadline) return false;
    w.changed.wait_until(lock, std::min(deadline, Clock::now() + std::chrono::milliseconds(5)));
  }
  return true;
}

void AdSdkThread::Stop() {
  auto& w = TheWorker();
  std::thread thread;
  {
    std::lock_guard lock(w.mutex);
    w.stopping = true;
    w.tasks.clear();
    thread = std::move(w.thread);
    w.changed.notify_all();
  }
  if (thread.joinable()) thread.join();
  std::lock_guard lock(w.mutex);
  w.tasks.clear();  // what a last task scheduled while it was stopping
  w.stopping = false;
}

}  // namespace wildkin
