#pragma once
// The feed reader: at app start fetches the promotion feed once and hands
// what it carries to the ad mediation (lists, ids, test mode, API ceiling,
// banner geometry, links) and to the pop-up and icon promotions. The feed is
// the app's only remote configuration; nothing of the document is stored.

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/routine.h"
#include "platform/net/web_request.h"

namespace pugi {
class xml_document;
}

namespace wildkin {

class Reader : public Component {
 public:
  static constexpr std::size_t kMaxFeedBytes = std::size_t{1} << 20;

  // The feed server's base address, ending with "/". Empty: the feed
  // bundled in content/feed/, as a file address, so promotions work offline.
  std::string feedServer;
  // The whole request, connection included, may take this long.
  float requestTimeout = 10.0f;  // seconds

  std::string url;     // address of the feed, built at start
  std::string result;  // kept as designed; nothing uses it
  // The ad id table, shared by every "IDs" element of the feed.
  std::vector<std::string> Adids;

  // Root of the last feed read.
  static inline std::shared_ptr<const pugi::xml_document> xmlObj;

  void Start() override;

  // Fetches the feed from `url`.
  void SendRequest();
  // Parses and applies a feed text; false (nothing configured) when it is
  // not well-formed XML.
  bool ApplyFeed(std::string_view text);

  // feedServer, or the bundled feed folder's file address.
  std::string BaseAddress() const;
  // A picture address of the feed as it is fetched: one without a scheme is
  // taken relative to the base address; a file address is refused (empty)
  // unless the feed itself is local.
  std::string PictureAddress(const std::string& address) const;

  template <class V>
  void Reflect(V& v) {
    v("feedServer", feedServer);
    v("requestTimeout", requestTimeout);
    v("url", url);
  }

  static void Methods(MethodTable& m) { m.Add("SendRequest", &Reader::SendRequest); }

 private:
  Routine WaitForFeed(std::shared_ptr<WebRequest> request);
  void ApplyFallback();
};

}  // namespace wildkin
