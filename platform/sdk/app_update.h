#pragma once
// The app store's in-app update service, as this platform provides it: the
// update address (configuration) is asked for the latest version of the
// package, and the immediate update flow opens the store page through the
// link opener when a newer version exists.
//
// The address answers GET <address><package identifier>.json with
//   {"package": "com.wildkin.game", "latestVersion": "0.2.0",
//    "storePage": "https://..."}
// where storePage is needed only when the version is newer.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/async_operation.h"

namespace wildkin {

enum class UpdateAvailability { Unknown, UpdateNotAvailable, UpdateAvailable };

struct AppUpdateInfo {
  std::string packageName;
  std::string installedVersion;
  std::string availableVersion;
  std::string storePage;
  UpdateAvailability updateAvailability = UpdateAvailability::Unknown;
};

enum class AppUpdateType { Immediate, Flexible };

struct AppUpdateOptions {
  AppUpdateType type = AppUpdateType::Immediate;
  bool allowAssetPackDeletion = false;

  static AppUpdateOptions ImmediateAppUpdateOptions(bool allowAssetPackDeletion = false) {
    return {AppUpdateType::Immediate, allowAssetPackDeletion};
  }
};

// The answer to an info request; read it once isDone().
class AppUpdateInfoRequest : public AsyncOperation {
 public:
  bool IsSuccessful = false;
  AppUpdateInfo result;
  std::string error;  // one line when !IsSuccessful
};

enum class AppUpdateOutcome { StorePageOpened, NoUpdate, Failed };

class AppUpdateRequest : public AsyncOperation {
 public:
  AppUpdateOutcome outcome = AppUpdateOutcome::Failed;
};

class AppUpdateManager {
 public:
  // Requests wait at most this long, and answers are at most this big.
  static constexpr int kTimeoutMs = 10'000;
  static constexpr std::size_t kMaxAnswerBytes = 64 * 1024;

  // `updateAddress` ends where the package identifier is appended.
  AppUpdateManager(std::string updateAddress, std::string packageName, std::string installedVersion);

  // Main thread.
  std::shared_ptr<AppUpdateInfoRequest> RequestAppUpdateInfo();
  std::shared_ptr<AppUpdateRequest> StartUpdate(const AppUpdateInfo& info, const AppUpdateOptions& options);

  // The version this build carries.
  static std::string InstalledVersion();
  // True when dotted version `a` is newer than `b` ("0.10.0" > "0.9.1");
  // a missing part counts as 0. Nothing when either is not a dotted version.
  static std::optional<bool> IsNewer(std::string_view a, std::string_view b);

 private:
  std::string updateAddress_;
  std::string packageName_;
  std::string installedVersion_;
};

}  // namespace wildkin
