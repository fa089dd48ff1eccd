#include "platform/net/url_scheme.h"

#include <curl/curl.h>

#include <memory>

namespace wildkin {
namespace {

struct UrlFree {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct TextFree {
  void operator()(char* text) const { curl_free(text); }
};

}  // namespace

std::string UrlScheme(std::string_view url) {
  const std::unique_ptr<CURLU, UrlFree> handle(curl_url());
  if (!handle) return {};
  // The parser reads a C string: an embedded NUL would cut the URL short.
  if (url.find('\0') != std::string_view::npos) return {};
  const std::string text(url);
  if (curl_url_set(handle.get(), CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) return {};
  char* scheme = nullptr;
  if (curl_url_get(handle.get(), CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK) return {};
  const std::unique_ptr<char, TextFree> owned(scheme);
  return scheme;  // the parser gives it in lower case
}

}  // namespace wildkin
