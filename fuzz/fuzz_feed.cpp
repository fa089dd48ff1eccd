// A promotion feed document through the rules that apply it: parsing, the
// seven guarded groups of every "IDs" element, list splitting and the shared
// ad id table. The settings go to a recording target that checks what a
// real target may rely on.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/log.h"
#include "promo/feed_document.h"

using namespace wildkin;

namespace {

void Check(bool holds) {
  if (!holds) __builtin_trap();
}

// Every list reaches a target with at least one word and no ",".
void CheckWords(const std::vector<std::string>& words) {
  Check(!words.empty());
  for (const std::string& w : words) Check(w.find(',') == std::string::npos);
}

class CheckingTargets final : public FeedTargets {
 public:
  void TestAds(bool) override {}
  void InterstitialList(const std::vector<std::string>& words, int placement) override {
    CheckWords(words);
    Check(placement == 0 || placement == 1 || placement == 2 || placement == 4);
  }
  void RewardedList(const std::vector<std::string>& words, int placement) override {
    CheckWords(words);
    Check(placement == 3);
  }
  void NativeList(const std::vector<std::string>& words, int placement) override {
    CheckWords(words);
    Check(placement == 3);
  }
  void AdIds(const std::vector<std::string>& table) override {
    Check(table.size() == static_cast<size_t>(FeedDocument::kAdIdSlots));
    // Slots no attribute fills stay empty.
    for (int slot : {6, 11, 12, 13, 14, 16, 17, 18, 19}) Check(table[static_cast<size_t>(slot)].empty());
  }
  void PromoLinks(std::vector<std::string> storeLinks, std::vector<std::string> imgLinks) override {
    CheckWords(storeLinks);
    CheckWords(imgLinks);
  }
  void IconPromoLinks(std::vector<std::string> storeLinks, std::vector<std::string> imgLinks) override {
    CheckWords(storeLinks);
    CheckWords(imgLinks);
  }
  void ApiLevel(const std::string&) override {}
  void BannerData(const std::vector<std::string>& values) override { CheckWords(values); }
  void MoreURL(const std::string&) override {}
  void RateURL(const std::string&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Log::RemoveAllSinks();  // refusals are the expected outcome; printing them only slows the run
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto document = FeedDocument::Parse(text);
  if (!document) return 0;
  CheckingTargets targets;
  std::vector<std::string> adids;
  FeedDocument::Apply(*document, targets, adids);
  Check(adids.size() == static_cast<size_t>(FeedDocument::kAdIdSlots));
  return 0;
}
