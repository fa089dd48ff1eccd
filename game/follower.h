#pragma once
// A follower (FollowPlayer: the kid), as the quest controller uses it when
// the animal is taken out of play and comes back.

namespace wildkin {

struct Follower {
  virtual ~Follower() = default;
  virtual void SetFreeze(bool on) = 0;
};

}  // namespace wildkin
