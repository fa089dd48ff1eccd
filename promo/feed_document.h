#pragma once
// The promotion feed as a document: the settings its "IDs" elements carry and
// the order in which they are handed on. Each "IDs" element is applied in
// seven groups, each guarded on its own: a missing required attribute or a
// bad value abandons the rest of that group only. Where the settings go is a
// FeedTargets, so the rules are the same for the game (the ad mediation and
// the promotions) and for a test or a fuzzer that records them.

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
class xml_document;
}

namespace wildkin {

// Raised by a target or a reading step to abandon the rest of a group.
class FeedGroupError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class FeedTargets {
 public:
  virtual ~FeedTargets() = default;
  virtual void TestAds(bool on) = 0;
  virtual void InterstitialList(const std::vector<std::string>& words, int placement) = 0;
  virtual void RewardedList(const std::vector<std::string>& words, int placement) = 0;
  virtual void NativeList(const std::vector<std::string>& words, int placement) = 0;
  // The whole ad id table, after this element's ids were copied in.
  virtual void AdIds(const std::vector<std::string>& table) = 0;
  virtual void PromoLinks(std::vector<std::string> storeLinks, std::vector<std::string> imgLinks) = 0;
  virtual void IconPromoLinks(std::vector<std::string> storeLinks, std::vector<std::string> imgLinks) = 0;
  virtual void ApiLevel(const std::string& value) = 0;
  virtual void BannerData(const std::vector<std::string>& values) = 0;
  virtual void MoreURL(const std::string& link) = 0;
  virtual void RateURL(const std::string& link) = 0;
};

class FeedDocument {
 public:
  static constexpr int kAdIdSlots = 20;

  // Splits at every ","; nothing is trimmed, and an empty text is one empty word.
  static std::vector<std::string> Split(std::string_view list);
  // "true" or "false" in any letter case; anything else raises FeedGroupError.
  static bool ParseBoolean(std::string_view text);

  // Parses `text`; null (and one log line) when it is not well-formed XML.
  static std::shared_ptr<const pugi::xml_document> Parse(std::string_view text);
  // Applies every "IDs" child of the root, in document order. `adids` is the
  // ad id table shared by all of them (kAdIdSlots entries).
  static void Apply(const pugi::xml_document& document, FeedTargets& targets, std::vector<std::string>& adids);
};

}  // namespace wildkin
