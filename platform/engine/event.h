#pragma once
// An event with scoped subscriptions: Subscribe returns a Connection that
// unsubscribes when it is reset or destroyed, so a component that keeps its
// connection as a member (and resets it in OnDisable) is never called back
// after it is gone. Raising is main-thread only; raising while a handler
// subscribes or unsubscribes is safe.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace wildkin {

class Connection {
 public:
  Connection() = default;
  explicit Connection(std::function<void()> disconnect) : disconnect_(std::move(disconnect)) {}
  Connection(Connection&& other) noexcept : disconnect_(std::exchange(other.disconnect_, nullptr)) {}
  Connection& operator=(Connection&& other) noexcept {
    if (this != &other) {
      Reset();
      disconnect_ = std::exchange(other.disconnect_, nullptr);
    }
    return *this;
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() { Reset(); }

  void Reset() {
    if (auto d = std::exchange(disconnect_, nullptr)) d();
  }
  explicit operator bool() const { return static_cast<bool>(disconnect_); }

 private:
  std::function<void()> disconnect_;
};

template <class... Args>
class Event {
 public:
  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;
  ~Event() {
    for (auto& s : *slots_) s->alive = false;
  }

  [[nodiscard]] Connection Subscribe(std::function<void(Args...)> handler) {
    auto slot = std::make_shared<Slot>(Slot{std::move(handler), true});
    slots_->push_back(slot);
    std::weak_ptr<std::vector<std::shared_ptr<Slot>>> list = slots_;
    return Connection([list, weak = std::weak_ptr<Slot>(slot)] {
      auto s = weak.lock();
      if (!s) return;
      s->alive = false;
      if (auto l = list.lock()) std::erase(*l, s);
    });
  }

  void Invoke(Args... args) {
    const auto snapshot = *slots_;  // handlers may (un)subscribe
    for (const auto& s : snapshot)
      if (s->alive) s->handler(args...);
  }

  size_t subscriberCount() const { return slots_->size(); }

 private:
  struct Slot {
    std::function<void(Args...)> handler;
    bool alive;
  };
  std::shared_ptr<std::vector<std::shared_ptr<Slot>>> slots_ = std::make_shared<std::vector<std::shared_ptr<Slot>>>();
};

}  // namespace wildkin
