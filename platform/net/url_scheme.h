#pragma once
// The scheme of a URL as libcurl's URL parser reads it: the one check the
// link opener and the web client both make before they act on outside text.

#include <string>
#include <string_view>

namespace wildkin {

// The lower-case scheme of `url` when libcurl parses it as a whole absolute
// URL with an authority ("https://host/path", "market://details?id=x",
// "file:///tmp/a"); empty for anything else (no scheme, a bad host, spaces,
// "scheme:" with no "//", which the parser does not take).
std::string UrlScheme(std::string_view url);

}  // namespace wildkin
