#pragma once
// Asks the store's update service, once when it starts, whether a newer
// version of the app exists, and hands the answer to the immediate update
// flow. The service decides what the player sees.

#include <memory>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/routine.h"
#include "platform/sdk/app_update.h"

namespace wildkin {

class UpdateManager : public Component {
 public:
  // Where the latest versions are asked for; the package identifier and
  // ".json" are appended. Empty: the answer bundled in content/updates/.
  std::string updateAddress;

  std::unique_ptr<AppUpdateManager> appUpdateManager;

  void Start() override;

  // The address asked: updateAddress, or the bundled answers as a file address.
  std::string UpdateAddress() const;

  template <class V>
  void Reflect(V& v) {
    v("updateAddress", updateAddress);
  }

 private:
  Routine CheckForUpdate();
  Routine StartImmediateUpdate(AppUpdateInfo info, AppUpdateOptions options);
};

}  // namespace wildkin
