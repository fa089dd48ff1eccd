/*
 * Turns the promotion feed's XML into calls on a FeedTargets. Parse builds the document, and Apply
 * walks the "IDs" elements under the root and passes each to ApplyIds, which reads the attributes
 * group by group. Guarded wraps each group, so an exception from a missing attribute, a bad value
 * or a target skips the rest of that group while the later ones still run. The ad id table belongs
 * to the caller and is carried from one element to the next, so a later element overrides only the
 * ids it names.
 */
#include "promo/feed_document.h"

#include <pugixml.hpp>

#include <cctype>
#include <utility>

#include "platform/engine/log.h"
#include "platform/io/log_text.h"

namespace wildkin {
namespace {

// Id attributes and the slot of the ad id table each one fills, in the
// order they are copied.
constexpr std::pair<const char*, int> kIdSlots[] = {
    {"AdmobInterstitialAdUnitID", 0}, {"AdmobRewardedVideoAdUnitID", 1}, {"AdmobBannerAdUnitID", 2},
    {"AdmobNativeAdUnitID", 3},       {"AdmobAppID", 15},                {"ApplovinID", 4},
    {"LumoadsAppID", 5},              {"FacebookInterstitialUnitId", 7}, {"FacebookRewardedUnitId", 8},
    {"FacebookNativeId", 9},          {"FacebookBannerId", 10},
};

// Interstitial list attributes and their placements.
constexpr std::pair<const char*, int> kInterstitialLists[] = {
    {"MainMenu", 0}, {"OnSuccess", 1}, {"OnFailure", 2}, {"LoadingScene1", 4}};
// Rewarded and native lists both go to this placement, the number left free between the
// interstitial placements 2 and 4.
constexpr int kRewardPlacement = 3;

// Throws only when the attribute is absent; one that is present but empty is returned as an empty
// string.
std::string Required(const pugi::xml_node& ids, const char* name) {
  pugi::xml_attribute attribute = ids.attribute(name);
  if (!attribute) throw FeedGroupError(std::string("missing attribute ") + name);
  return attribute.value();
}

// Runs one group; an error in it (a missing attribute, a bad value, a
// target that failed) ends that group only, silently.
template <class Group>
void Guarded(Group group) {
  try {
    group();
  } catch (const std::exception&) {
  }
}

void ApplyIds(const pugi::xml_node& ids, FeedTargets& targets, std::vector<std::string>& adids) {
  // 1. Test mode.
  Guarded([&] {
    if (pugi::xml_attribute a = ids.attribute("testAds")) {
      const bool on = FeedDocument::ParseBoolean(a.value());
      targets.TestAds(on);
      Log::Infof("Reader: testAds {}", on);
    }
  });
  // 2. Mediation lists, then the ids.
  Guarded([&] {
    // Each list is handed over as soon as it is read, so calls made before a missing attribute
    // stand. If "OnFailure" is absent, placements 0 and 1 are already set, but the remaining lists
    // and the ids are skipped.
    for (const auto& [name, placement] : kInterstitialLists)
      targets.InterstitialList(FeedDocument::Split(Required(ids, name)), placement);
    targets.RewardedList(FeedDocument::Split(Required(ids, "onReward")), kRewardPlacement);
    targets.NativeList(FeedDocument::Split(Required(ids, "onNative")), kRewardPlacement);
    // Ids are optional: an absent attribute leaves its slot as it was, while an empty one
    // overwrites the slot with an empty string. Slots not in kIdSlots, such as 6, are passed on
    // unchanged.
    for (const auto& [name, slot] : kIdSlots)
      if (pugi::xml_attribute a = ids.attribute(name)) adids[static_cast<size_t>(slot)] = a.value();
    targets.AdIds(adids);
  });
  // 3. The pop-up promotion.
  Guarded([&] {
    // Both lists are read before the target is called, so a missing "imgLinks" means no promotion
    // is handed over, not half of one.
    std::vector<std::string> links = FeedDocument::Split(Required(ids, "storeLink"));
    targets.PromoLinks(std::move(links), FeedDocument::Split(Required(ids, "imgLinks")));
  });
  // 4. The icon promotion.
  Guarded([&] {
    std::vector<std::string> links = FeedDocument::Split(Required(ids, "IconStoreLinks"));
    targets.IconPromoLinks(std::move(links), FeedDocument::Split(Required(ids, "IconImgLinks")));
  });
  // 5. The API level ceiling.
  Guarded([&] {
    if (pugi::xml_attribute a = ids.attribute("apiLevel")) targets.ApiLevel(a.value());
  });
  // 6. Banner geometry, kept as words.
  Guarded([&] {
    if (pugi::xml_attribute a = ids.attribute("BannerData")) targets.BannerData(FeedDocument::Split(a.value()));
  });
  // 7. Links for other screens.
  Guarded([&] {
    // The two links share a group, so if the target throws on moreURL, rateURL is not read for
    // this element.
    if (pugi::xml_attribute a = ids.attribute("moreURL")) {
      targets.MoreURL(a.value());
      Log::Infof("Reader: moreURL {}", LogSafe(a.value()));
    }
    if (pugi::xml_attribute a = ids.attribute("rateURL")) {
      targets.RateURL(a.value());
      Log::Infof("Reader: rateURL {}", LogSafe(a.value()));
    }
  });
}

}  // namespace

std::vector<std::string> FeedDocument::Split(std::string_view list) {
  std::vector<std::string> words;
  while (true) {
    const size_t comma = list.find(',');
    // When no comma is left, find gives npos and substr takes the whole remainder as the last
    // word. "a,,b" becomes "a", "", "b", and "a," becomes "a", "".
    words.emplace_back(list.substr(0, comma));
    if (comma == std::string_view::npos) return words;
    list.remove_prefix(comma + 1);
  }
}

bool FeedDocument::ParseBoolean(std::string_view text) {
  auto is = [&](std::string_view word) {
    // The length must match exactly, so surrounding spaces make the value invalid: " true" has
    // five characters and ends up at the throw.
    if (text.size() != word.size()) return false;
    for (size_t i = 0; i < word.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
    return true;
  };
  if (is("true")) return true;
  if (is("false")) return false;
  throw FeedGroupError("not a boolean: " + std::string(text));
}

std::shared_ptr<const pugi::xml_document> FeedDocument::Parse(std::string_view text) {
  auto document = std::make_shared<pugi::xml_document>();
  // load_buffer works on its own copy of the text, so the caller's buffer need not outlive the
  // document.
  pugi::xml_parse_result parsed = document->load_buffer(text.data(), text.size());
  if (!parsed) {
    Log::Warningf("Reader: the feed is not well-formed XML: {} at byte {}", parsed.description(), parsed.offset);
    return nullptr;
  }
  return document;
}

void FeedDocument::Apply(const pugi::xml_document& document, FeedTargets& targets, std::vector<std::string>& adids) {
  // resize keeps the entries already there and fills new ones with empty strings; it also
  // guarantees that every slot number in kIdSlots is a valid index.
  adids.resize(kAdIdSlots);
  for (pugi::xml_node ids : document.document_element().children("IDs")) ApplyIds(ids, targets, adids);
}

}  // namespace wildkin
