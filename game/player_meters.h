#pragma once
// The chosen animal's hunger and thirst meters (PlayerStatus), as the quest
// controller sees them when it revives the animal.

namespace wildkin {

struct PlayerMeters {
  virtual ~PlayerMeters() = default;
  // Both meters back to full.
  virtual void RefillMeters() = 0;
};

}  // namespace wildkin
