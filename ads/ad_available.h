#pragma once
// Makes the rewarded-video button on its object pressable while some network
// reports a loaded rewarded video, and not pressable once none does. Also
// holds the networks' loaded statuses, shared by the whole run: "Failed"
// (start, or a failed load), "called" (a reload was asked for), "Loaded".

#include <string>

#include "platform/engine/component.h"

namespace wildkin {

class adAvailable : public Component {
 public:
  static constexpr const char* kFailed = "Failed";
  static constexpr const char* kCalled = "called";
  static constexpr const char* kLoaded = "Loaded";

  static inline std::string LumoRewardLoaded = kFailed;
  static inline std::string AdmobRewardLoaded = kFailed;
  static inline std::string FbRewardLoaded = kFailed;
  static inline std::string VungleRewardLoaded = kFailed;  // never changes

  void Update() override;

  static bool AnyLoaded();
  // Every status back to "Failed", as at app start (tests).
  static void ResetStatuses();
};

}  // namespace wildkin
