#pragma once
// The face of the pop-up promotion that the ad layer shows: the small promo
// image beside a banner and the full-screen one among the interstitials.
// The promotion component publishes itself here when it starts; the ads ask
// through it, so they need not know the promotion layer that reads the feed
// (which configures the ads in turn).

#include "platform/engine/engine_owned.h"

namespace wildkin {

class PromoPopUp {
 public:
  // What showPopUp(PromoType) shows.
  static constexpr int kSmallPromo = 0;
  static constexpr int kFullScreenPromo = 1;

  virtual ~PromoPopUp() = default;

  // Shows a random cached promotion of that type; false when nothing was shown.
  virtual bool showPopUp(int PromoType) = 0;
  // Hides the small promo image.
  virtual void destroyPromo() = 0;

  // The live promotion of the scene, or null (none, or not started yet).
  static inline EngineOwned<PromoPopUp*> live = nullptr;
};

}  // namespace wildkin
