#pragma once
// An enemy's AI (AIsetC), as the quest controller uses it: when the animal
// is taken out of play, no enemy keeps chasing it.

namespace wildkin {

struct Chaser {
  virtual ~Chaser() = default;
  virtual void DropTarget() = 0;
};

}  // namespace wildkin
