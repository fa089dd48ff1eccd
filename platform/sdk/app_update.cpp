/*
 * Asks the update address for the latest version of a package and, when that is newer than the
 * installed one, opens the store page. RequestAppUpdateInfo fetches the JSON answer, ReadAnswer
 * checks it and fills the AppUpdateInfo, and the caller hands that info to StartUpdate, which
 * decides from it alone and does not ask the address again. Both calls return a shared request
 * object whose fields are filled in before Complete() is called on it.
 */
#include "platform/sdk/app_update.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <vector>

#include "platform/engine/log.h"
#include "platform/engine/main_thread.h"
#include "platform/io/links.h"
#include "platform/net/web_client.h"

namespace wildkin {
namespace {

using json = nlohmann::json;

// Each pass must read a number, so an empty text, "1..2" and the trailing dot of "1." all give
// nothing, as does a part too big for long. "1.2b" fails at the b, which is neither the end nor a
// dot.
std::optional<std::vector<long>> VersionParts(std::string_view text) {
  std::vector<long> parts;
  while (true) {
    long part = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), part);
    if (ec != std::errc() || end == text.data() || part < 0) return std::nullopt;
    parts.push_back(part);
    text.remove_prefix(static_cast<size_t>(end - text.data()));
    if (text.empty()) return parts;
    if (text.front() != '.') return std::nullopt;
    text.remove_prefix(1);
  }
}

// Reads the update address's answer into `info`; an error line otherwise.
std::string ReadAnswer(const std::string& body, const std::string& packageName, AppUpdateInfo& info) {
  // With exceptions turned off, malformed text parses to a discarded value, which is not an object
  // either, so the next test catches both cases.
  json answer = json::parse(body, nullptr, false);
  if (!answer.is_object()) return "the answer is not a JSON object";
  // A missing key and a value of another type both read as empty text, so neither throws; an empty
  // latestVersion is then refused as not a dotted version.
  auto text = [&](const char* key) -> std::string {
    auto it = answer.find(key);
    return it != answer.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  // Tested before anything is stored, so an answer about another package leaves `info` as it was.
  if (text("package") != packageName) return "the answer is about another package ('" + text("package") + "')";
  info.availableVersion = text("latestVersion");
  info.storePage = text("storePage");
  // Relies on the caller having set installedVersion in `info` before this call.
  std::optional<bool> newer = AppUpdateManager::IsNewer(info.availableVersion, info.installedVersion);
  if (!newer) return "latestVersion '" + info.availableVersion + "' is not a dotted version";
  info.updateAvailability = *newer ? UpdateAvailability::UpdateAvailable : UpdateAvailability::UpdateNotAvailable;
  return {};
}

}  // namespace

AppUpdateManager::AppUpdateManager(std::string updateAddress, std::string packageName, std::string installedVersion)
    : updateAddress_(std::move(updateAddress)),
      packageName_(std::move(packageName)),
      installedVersion_(std::move(installedVersion)) {}

std::string AppUpdateManager::InstalledVersion() { return WILDKIN_VERSION; }

std::optional<bool> AppUpdateManager::IsNewer(std::string_view a, std::string_view b) {
  std::optional<std::vector<long>> pa = VersionParts(a);
  std::optional<std::vector<long>> pb = VersionParts(b);
  if (!pa || !pb) return std::nullopt;
  // Vectors compare part by part, and the longer one wins when the shared parts are equal. Padding
  // with zeros makes "1.2" and "1.2.0" equal; without it "1.2.0" would count as newer.
  const size_t n = std::max(pa->size(), pb->size());
  pa->resize(n, 0);
  pb->resize(n, 0);
  return *pa > *pb;
}

std::shared_ptr<AppUpdateInfoRequest> AppUpdateManager::RequestAppUpdateInfo() {
  auto info = std::make_shared<AppUpdateInfoRequest>();
  WebRequestOptions options;
  options.connectTimeout = std::chrono::milliseconds(kTimeoutMs);
  options.timeout = std::chrono::milliseconds(kTimeoutMs);
  options.maxBodyBytes = kMaxAnswerBytes;
  auto web = WebClient::Get(updateAddress_ + packageName_ + ".json", options);
  // Captures copies of the two strings rather than `this`, so the manager may be gone by the time
  // the answer arrives.
  web->OnCompleted([info, web, package = packageName_, installed = installedVersion_] {
    info->result.packageName = package;
    info->result.installedVersion = installed;
    // The web client has logged its own failures already.
    std::string error = web->ok ? ReadAnswer(web->text, package, info->result) : web->error;
    info->IsSuccessful = error.empty();
    if (!error.empty()) info->error = web->ok ? "app update: " + error : error;
    if (!error.empty() && web->ok) Log::Warning(info->error);
    info->Complete();
  });
  return info;
}

std::shared_ptr<AppUpdateRequest> AppUpdateManager::StartUpdate(const AppUpdateInfo& info,
                                                                const AppUpdateOptions& options) {
  // The outcome starts as Failed, and the branch without a store page leaves it so. Completion is
  // left to the posted task, whose copy of the pointer keeps the request alive even if the caller
  // drops it.
  auto request = std::make_shared<AppUpdateRequest>();
  if (info.updateAvailability != UpdateAvailability::UpdateAvailable) {
    Log::Infof("app update: {} {} is the latest version; nothing to update", info.packageName, info.installedVersion);
    request->outcome = AppUpdateOutcome::NoUpdate;
  } else if (info.storePage.empty()) {
    Log::Warningf("app update: version {} is available but the answer names no store page", info.availableVersion);
  } else {
    Log::Infof("app update: version {} is available ({} installed{}); opening the store page", info.availableVersion,
               info.installedVersion, options.type == AppUpdateType::Immediate ? ", immediate update" : "");
    request->outcome = Links::Open(info.storePage) ? AppUpdateOutcome::StorePageOpened : AppUpdateOutcome::Failed;
  }
  // The store's flow ends later than it starts; so does this one.
  MainThread::Post([request] { request->Complete(); });
  return request;
}

}  // namespace wildkin
