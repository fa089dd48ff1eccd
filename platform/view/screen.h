#pragma once
// The display the game draws on. The front end (or a test) sets the size and
// orientation; game code reads them and may ask for a resolution or to keep
// the screen awake.

namespace wildkin {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

struct SleepTimeout {
  static constexpr int NeverSleep = -1;
  static constexpr int SystemSetting = -2;
};

struct Screen {
  static inline int width = 1920;
  static inline int height = 1080;
  static inline float dpi = 160.0f;
  static inline ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
  static inline bool fullScreen = true;
  static inline int sleepTimeout = SleepTimeout::SystemSetting;

  // Headless there is no display to refuse it, so the size simply changes;
  // the desktop front end resizes its window to match.
  static void SetResolution(int w, int h, bool full);
  // Back to 1920x1080 landscape (tests).
  static void Reset();
};

}  // namespace wildkin
