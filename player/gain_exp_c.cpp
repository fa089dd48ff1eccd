#include "player/gain_exp_c.h"

#include "platform/content/component_registry.h"
#include "platform/engine/log.h"
#include "platform/kit/status_c.h"

namespace wildkin {

void GainEXPC::Start() {
  GameObject* found = GameObject::FindWithTag("Player");
  if (!found) return;
  player = found;
  // Straight to the status component: a grant placed in the scene counts
  // in every mode, daily missions included.
  if (auto* s = found->GetComponent<StatusC>())
    s->gainEXP(expGain);
  else
    Log::Warningf("GainEXPC: player '{}' has no status component", found->name());
}

WILDKIN_REGISTER_COMPONENT(GainEXPC);

}  // namespace wildkin
