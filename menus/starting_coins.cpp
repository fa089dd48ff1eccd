/*
 * Writes the opening balance on wake-up only if the store has no coin entry; a stored 0 counts as
 * one.
 */
#include "menus/starting_coins.h"

#include "game/saved_progress.h"
#include "platform/content/component_registry.h"
#include "platform/store/stores.h"

namespace wildkin {

WILDKIN_REGISTER_COMPONENT(StartingCoins);

void StartingCoins::Awake() {
  if (Stores::Currency().Has(SavedProgress::kCoins)) return;
  SavedProgress::SetCoins(coins);
}

}  // namespace wildkin
