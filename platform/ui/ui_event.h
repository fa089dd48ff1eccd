#pragma once
// A list of callbacks a widget runs when something happens to it (a click, a
// changed value). Safe to change while it runs: a listener removed during the
// call is not run after that, one added during the call first runs next time.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace wildkin {

// 0 never names a listener.
using ListenerId = uint64_t;

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  ListenerId AddListener(Listener fn) {
    if (!fn) return 0;
    const ListenerId id = nextId_++;
    entries_.push_back(std::make_shared<Entry>(Entry{id, std::move(fn), false}));
    return id;
  }

  void RemoveListener(ListenerId id) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if ((*it)->id != id) continue;
      (*it)->removed = true;
      entries_.erase(it);
      return;
    }
  }

  void RemoveAllListeners() {
    for (auto& e : entries_) e->removed = true;
    entries_.clear();
  }

  int GetListenerCount() const { return static_cast<int>(entries_.size()); }

  void Invoke(Args... args) {
    // The snapshot also keeps a running listener alive if it removes itself.
    const auto snapshot = entries_;
    for (const auto& e : snapshot)
      if (!e->removed) e->fn(args...);
  }

 private:
  struct Entry {
    ListenerId id;
    Listener fn;
    bool removed;
  };
  std::vector<std::shared_ptr<Entry>> entries_;
  ListenerId nextId_ = 1;
};

}  // namespace wildkin
