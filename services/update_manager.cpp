/*
 * Runs the store's update check as a chain of routines. Start builds the AppUpdateManager and
 * launches CheckForUpdate, which waits for the answer and passes it to StartImmediateUpdate; a
 * failed request ends the chain with a log line.
 */
#include "services/update_manager.h"

#include "platform/content/component_registry.h"
#include "platform/content/content_root.h"
#include "platform/engine/log.h"
#include "platform/io/device_info.h"
#include "platform/net/file_address.h"

namespace wildkin {

WILDKIN_REGISTER_COMPONENT(UpdateManager);

void UpdateManager::Start() {
  // Must exist before the routine starts, since CheckForUpdate uses it without a null test.
  appUpdateManager =
      std::make_unique<AppUpdateManager>(UpdateAddress(), DeviceInfo::PackageIdentifier(), AppUpdateManager::InstalledVersion());
  StartRoutine(CheckForUpdate());
}

std::string UpdateManager::UpdateAddress() const {
  return updateAddress.empty() ? FileAddress(ContentRoot::Path() / "updates") : updateAddress;
}

Routine UpdateManager::CheckForUpdate() {
  std::shared_ptr<AppUpdateInfoRequest> request = appUpdateManager->RequestAppUpdateInfo();
  Log::Info("appUpdateInfoResult");
  co_await request;
  if (!request->IsSuccessful) {
    Log::Info("Error appUpdateInfoResult");
    co_return;
  }
  AppUpdateInfo info = request->result;
  AppUpdateOptions options = AppUpdateOptions::ImmediateAppUpdateOptions(false);
  // Availability only changes the log text; the update flow is started with either answer.
  Log::Info(info.updateAvailability == UpdateAvailability::UpdateAvailable ? "Update Available"
                                                                           : "Update Not Available");
  StartRoutine(StartImmediateUpdate(std::move(info), options));
}

Routine UpdateManager::StartImmediateUpdate(AppUpdateInfo info, AppUpdateOptions options) {
  std::shared_ptr<AppUpdateRequest> started = appUpdateManager->StartUpdate(info, options);
  co_await started;
}

}  // namespace wildkin
