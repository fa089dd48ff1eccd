/*
 * Fetches the promotion feed and passes its settings to the ad mediation and the two promotions.
 * Start builds the address and, when the network is reachable, sends the request; WaitForFeed
 * resumes once it is done and calls ApplyFeed, or ApplyFallback if the request failed. ApplyFeed
 * parses the text and lets FeedDocument drive a ReaderTargets, which forwards each setting to the
 * live component. A missing component is reported by throwing FeedGroupError, which ends only the
 * feed group being applied.
 */
#include "promo/reader.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>

#include "ads/ads_sequence.h"
#include "platform/content/component_registry.h"
#include "platform/content/content_root.h"
#include "platform/engine/log.h"
#include "platform/io/device_info.h"
#include "platform/io/log_text.h"
#include "platform/io/network.h"
#include "platform/net/file_address.h"
#include "platform/net/web_client.h"
#include "promo/feed_document.h"
#include "promo/icon_cross_promo.h"
#include "promo/promo_image.h"

namespace wildkin {

WILDKIN_REGISTER_COMPONENT(Reader);

namespace {

constexpr std::size_t kFeedShownInLog = 2000;

// The text before the first ":" when it is a URL scheme, lower-cased; empty
// when the address has none (a relative address).
std::string SchemeOf(std::string_view address) {
  const size_t colon = address.find(':');
  // A colon in first place leaves no scheme before it, and returning here also means scheme[0]
  // below exists.
  if (colon == std::string_view::npos || colon == 0) return {};
  std::string scheme(address.substr(0, colon));
  if (!std::isalpha(static_cast<unsigned char>(scheme[0]))) return {};
  for (char& c : scheme) {
    const auto u = static_cast<unsigned char>(c);
    // Any other character means the colon is part of a path: "icons/a:b.png" meets the slash and
    // counts as relative.
    if (!std::isalnum(u) && c != '+' && c != '-' && c != '.') return {};
    c = static_cast<char>(std::tolower(u));
  }
  return scheme;
}

AdsSequence& Mediation() {
  AdsSequence* ads = AdsSequence::instance.get();
  // Thrown for the group guard in FeedDocument to catch, so call this only from a target method.
  // The two promotion groups do not use it and still apply in a scene without mediation.
  if (!ads) throw FeedGroupError("no ad mediation in the scene");
  return *ads;
}

// The game's side of the feed: the live mediation core and promotions.
class ReaderTargets final : public FeedTargets {
 public:
  // Keeps only a reference, so the Reader must outlive this object; ApplyFeed creates it on the
  // stack for a single pass.
  explicit ReaderTargets(const Reader& reader) : reader_(reader) {}

  void TestAds(bool on) override { Mediation().Test_Ads = on; }
  void InterstitialList(const std::vector<std::string>& words, int placement) override {
    Mediation().InspectorInterstitialAdsInit(words, placement);
  }
  void RewardedList(const std::vector<std::string>& words, int placement) override {
    Mediation().InspectorRewardAdsInit(words, placement);
  }
  void NativeList(const std::vector<std::string>& words, int placement) override {
    Mediation().InspectorNativeAdsInit(words, placement);
  }
  void AdIds(const std::vector<std::string>& table) override { Mediation().AdsIdsInit(table); }
  void PromoLinks(std::vector<std::string> storeLinks, std::vector<std::string> imgLinks) override {
    if (!Promo_Image::ins) throw FeedGroupError("no promo image in the scene");
    Promo_Image::ins->PromoLinks(std::move(storeLinks), Resolved(std::move(imgLinks)));
  }
  void IconPromoLinks(std::vector<std::string> storeLinks, std::vector<std::string> imgLinks) override {
    if (!Icon_CrossPromo::ins) throw FeedGroupError("no promo icon in the scene");
    Icon_CrossPromo::ins->PromoLinks(std::move(storeLinks), Resolved(std::move(imgLinks)));
  }
  void ApiLevel(const std::string& value) override { Mediation().ApiLevel(value); }
  void BannerData(const std::vector<std::string>& values) override { Mediation().bannerData(values); }
  void MoreURL(const std::string& link) override { Mediation().moreURL = link; }
  void RateURL(const std::string& link) override { Mediation().rateURL = link; }

 private:
  std::vector<std::string> Resolved(std::vector<std::string> addresses) const {
    // Addresses are replaced in place and none is dropped, so each picture keeps the index of its
    // store link even when its address is refused and becomes empty.
    for (std::string& address : addresses) address = reader_.PictureAddress(address);
    return addresses;
  }

  const Reader& reader_;
};

}  // namespace

void Reader::Start() {
  // The feed is chosen by the app's package identifier, so each app reads its own file under
  // "AdsXML/".
  url = BaseAddress() + "AdsXML/" + DeviceInfo::PackageIdentifier() + ".xml";
  if (Network::IsReachable()) {
    SendRequest();
    AdsSequence::Internet_Available = true;
  } else {
    Log::Info("Internet Not Available...");
    AdsSequence::Internet_Available = false;
  }
  Adids.assign(FeedDocument::kAdIdSlots, std::string());
}

std::string Reader::BaseAddress() const {
  if (feedServer.empty()) return FileAddress(ContentRoot::Path() / "feed");
  // Callers append relative paths directly, so a configured server gets a slash if it lacks one
  // and is not given a second.
  return feedServer.back() == '/' ? feedServer : feedServer + "/";
}

std::string Reader::PictureAddress(const std::string& address) const {
  const std::string scheme = SchemeOf(address);
  // A relative address is resolved against the place the feed came from, so the same feed works
  // from a server and from the content folder.
  if (scheme.empty()) return BaseAddress() + address;
  // Local files are accepted only when the feed itself is read from a file. SchemeOf lower-cases
  // its result, so "FILE:" is caught as well.
  if (scheme == "file" && SchemeOf(BaseAddress()) != "file") {
    Log::Warningf("Reader: picture '{}' refused: a feed from a server may not name local files", LogSafe(address));
    return {};
  }
  return address;
}

void Reader::SendRequest() {
  WebRequestOptions options;
  // The setting is in seconds: 2.5 becomes 2500 ms. Zero and negative values are raised to 0.001
  // s, since the truncated result would otherwise be zero or negative.
  const auto timeout = std::chrono::milliseconds(static_cast<long long>(std::max(requestTimeout, 0.001f) * 1000.0f));
  options.timeout = timeout;
  // Connecting may not take longer than the whole request is allowed; a shorter default is kept.
  options.connectTimeout = std::min(options.connectTimeout, timeout);
  options.maxBodyBytes = kMaxFeedBytes;
  StartRoutine(WaitForFeed(WebClient::Get(url, options)));
}

// The shared pointer is taken by value so that the request stays alive in the routine's frame
// while it is suspended.
Routine Reader::WaitForFeed(std::shared_ptr<WebRequest> request) {
  co_await request;
  if (!request->ok) {
    Log::Warning("Error");
    ApplyFallback();
    co_return;
  }
  Log::Info(LogSafe(request->text, kFeedShownInLog));
  ApplyFeed(request->text);
}

bool Reader::ApplyFeed(std::string_view text) {
  std::shared_ptr<const pugi::xml_document> document = FeedDocument::Parse(text);
  // Malformed text stops here, before xmlObj, Adids or any target has been touched.
  if (!document) return false;
  xmlObj = document;
  // The table is reset only when its size is wrong, as when this runs before Start has filled it;
  // ids from an earlier feed are otherwise kept.
  if (Adids.size() != FeedDocument::kAdIdSlots) Adids.assign(FeedDocument::kAdIdSlots, std::string());
  ReaderTargets targets(*this);
  FeedDocument::Apply(*document, targets, Adids);
  return true;
}

void Reader::ApplyFallback() {
  // Tests the instance directly instead of calling Mediation(), because no group guard surrounds
  // this code to catch the exception.
  AdsSequence* ads = AdsSequence::instance.get();
  if (!ads) {
    Log::Warning("Reader: no ad mediation in the scene; the fallback configuration is not applied");
    return;
  }
  ads->InspectorInterstitialAdsInit_Withoutnet();
  ads->InspectorRewardAdsInit_Withoutnet();
  ads->InspectorNativeAdsInit_Withoutnet();
  ads->AdsIdsInit_withoutNet();
}

}  // namespace wildkin
