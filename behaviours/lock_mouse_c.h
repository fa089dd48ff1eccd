#pragma once
// Locks and hides the cursor when its scene starts.

#include "platform/engine/component.h"

namespace wildkin {

class LockMouseC : public Component {
 public:
  void Start() override;
};

}  // namespace wildkin
