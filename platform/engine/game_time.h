#pragma once
// Frame time as the game reads it. The engine writes these at each frame;
// game code may set timeScale (0 pauses, 0.15 is the slow-motion attack).

#include <cstdint>

namespace wildkin {

struct Time {
  static inline float deltaTime = 0.0f;          // real frame time x timeScale
  static inline float unscaledDeltaTime = 0.0f;  // real frame time
  static inline float smoothDeltaTime = 0.0f;    // deltaTime smoothed over recent frames
  static inline float fixedDeltaTime = 0.02f;
  static inline float maximumDeltaTime = 1.0f / 3.0f;
  static inline float time = 0.0f;                // game time since start
  static inline double timeAsDouble = 0.0;
  static inline float unscaledTime = 0.0f;
  static inline double realtimeSinceStartup = 0.0;
  static inline float fixedTime = 0.0f;
  static inline float timeScale = 1.0f;
  static inline int64_t frameCount = 0;
  static inline bool inFixedStep = false;

  static void Reset();
};

}  // namespace wildkin
