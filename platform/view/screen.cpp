/*
 * Changes the shared screen settings; a width or height of zero or less is refused with a warning
 * and leaves size and full-screen flag untouched.
 */
#include "platform/view/screen.h"

#include "platform/engine/log.h"

namespace wildkin {

void Screen::SetResolution(int w, int h, bool full) {
  if (w <= 0 || h <= 0) {
    Log::Warningf("ui: screen resolution {}x{} refused", w, h);
    return;
  }
  width = w;
  height = h;
  fullScreen = full;
}

void Screen::Reset() {
  width = 1920;
  height = 1080;
  dpi = 160.0f;
  orientation = ScreenOrientation::LandscapeLeft;
  fullScreen = true;
  sleepTimeout = SleepTimeout::SystemSetting;
}

}  // namespace wildkin
