#pragma once
// Remembers which collider pairs touched at the last physics step and turns
// the next step's pairs into enter / stay / exit events, in pair order so
// delivery is the same on every run. Shared by the 3D and 2D worlds.

#include <cstdint>
#include <tuple>
#include <vector>

namespace wildkin {

enum class PairKind : uint8_t { Trigger, Collision };
enum class ContactPhase : uint8_t { Enter, Stay, Exit };

template <class ColliderT>
struct ContactPair {
  uint32_t idA = 0;  // registration serials, idA < idB
  uint32_t idB = 0;
  // The world's slots of the two colliders (registered while the pair is
  // tracked: leaving the world drops a collider's pairs), not pointers, so a
  // pair of the thousands a big trigger holds is 20 bytes.
  uint32_t slotA = 0;
  uint32_t slotB = 0;
  PairKind kind = PairKind::Trigger;

  auto key() const { return std::tuple(idA, idB, kind); }
  friend bool operator<(const ContactPair& x, const ContactPair& y) { return x.key() < y.key(); }
};

// The pair's colliders are named by slot and serial, not by handle: a serial
// is never reused and a collider leaves the world before it is destroyed, so
// "the slot still holds that serial" is "the collider still stands", and an
// event is made without touching either collider.
template <class ColliderT>
struct ContactEvent {
  ContactPhase phase;
  PairKind kind;
  uint32_t idA, idB;
  uint32_t slotA, slotB;
};

template <class ColliderT>
class PairTracker {
 public:
  using Pair = ContactPair<ColliderT>;
  using Event = ContactEvent<ColliderT>;

  // `found`: this step's pairs, sorted and unique. Appends the events.
  void Advance(const std::vector<Pair>& found, std::vector<Event>& events) {
    size_t i = 0, j = 0;
    auto emit = [&](ContactPhase phase, const Pair& p) {
      events.push_back({phase, p.kind, p.idA, p.idB, p.slotA, p.slotB});
    };
    while (i < current_.size() || j < found.size()) {
      if (j == found.size() || (i < current_.size() && current_[i] < found[j])) {
        emit(ContactPhase::Exit, current_[i++]);
      } else if (i == current_.size() || found[j] < current_[i]) {
        emit(ContactPhase::Enter, found[j++]);
      } else {
        emit(ContactPhase::Stay, found[j++]);
        ++i;
      }
    }
    current_.assign(found.begin(), found.end());
  }

  // Forgets pairs without an exit event (a collider left the world).
  void DropCollider(uint32_t id) {
    std::erase_if(current_, [id](const Pair& p) { return p.idA == id || p.idB == id; });
  }
  void DropPair(uint32_t idA, uint32_t idB) {
    if (idA > idB) std::swap(idA, idB);
    std::erase_if(current_, [&](const Pair& p) { return p.idA == idA && p.idB == idB; });
  }
  bool Tracks(uint32_t idA, uint32_t idB) const {
    if (idA > idB) std::swap(idA, idB);
    for (const Pair& p : current_)
      if (p.idA == idA && p.idB == idB) return true;
    return false;
  }
  const std::vector<Pair>& pairs() const { return current_; }
  void Clear() { current_.clear(); }

 private:
  std::vector<Pair> current_;
};

}  // namespace wildkin
