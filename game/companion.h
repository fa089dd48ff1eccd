#pragma once
// A companion's AI (AIfriendC: clan member, mate, pet), as the quest
// controller uses it when the animal is taken out of play and comes back.

namespace wildkin {

class GameObject;

struct Companion {
  virtual ~Companion() = default;
  virtual void SetFreeze(bool on) = 0;
  // The object the companion follows, or null.
  virtual GameObject* MasterObject() const = 0;
};

}  // namespace wildkin
