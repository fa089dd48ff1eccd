#pragma once
// Stand-in of the video-ad network's SDK: initialised with a game id, it loads
// its placements by itself; readiness and show by placement (none = its
// default placement), a result callback per show, and metadata. Callbacks
// arrive on the SDK thread.

#include <functional>
#include <optional>
#include <string>

namespace wildkin {

enum class LumoShowResult { Finished, Skipped, Failed };

class LumoAdsSdk {
 public:
  static void Initialize(const std::string& gameId, bool testMode);
  static bool IsInitialized();
  static bool IsTestMode();
  static std::string GameId();

  // False before Initialize and while the placement has no ad loaded.
  static bool IsReady(const std::optional<std::string>& placement = std::nullopt);
  // Shows a ready placement; the callback gets how it ended. Nothing happens
  // (and no callback comes) when it is not ready.
  static void Show(const std::optional<std::string>& placement = std::nullopt,
                   std::function<void(LumoShowResult)> result = {});

  static void SetMetaData(const std::string& category, const std::string& key, const std::string& value);
  static std::string MetaData(const std::string& category, const std::string& key);

  static void Reset();
};

}  // namespace wildkin
