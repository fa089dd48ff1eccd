#pragma once
// The coins a new player starts with: a save whose coin balance was never
// set or changed opens with `coins` (content/balance.json). A balance that
// was spent down to 0 is left alone, so the gift comes once per save.

#include "platform/content/reflect.h"
#include "platform/engine/component.h"

namespace wildkin {

class StartingCoins : public Component {
 public:
  int coins = 0;  // opening balance of a fresh save

  // On wake-up, so the screens' start steps already show the balance.
  void Awake() override;

  template <class V>
  void Reflect(V& v) {
    v("coins", coins);
  }
};

}  // namespace wildkin
