#pragma once
// One web request and its result, awaited like any async operation. The result
// fields are written on the main thread just before completion and only read
// after isDone().

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>

#include "platform/engine/async_operation.h"
#include "platform/net/png.h"
#include "platform/net/texture.h"

namespace wildkin {

struct WebRequestOptions {
  std::chrono::milliseconds connectTimeout{10'000};
  // Whole transfer, redirects included.
  std::chrono::milliseconds timeout{30'000};
  // The transfer stops as soon as the body would grow past this.
  size_t maxBodyBytes = size_t{16} << 20;
  // At most WebClient::kMaxRedirects, and only to http or https.
  bool followRedirects = true;
  // Applied to the body of a texture request.
  PngLimits imageLimits;
};

class WebRequest : public AsyncOperation {
 public:
  explicit WebRequest(std::string url) : url_(std::move(url)) {}

  const std::string& url() const { return url_; }

  // True only for a finished transfer with a 2xx status (or a file:// read).
  bool ok = false;
  // HTTP status of the last response; 0 when none arrived or for file://.
  int status = 0;
  // The body, kept for error statuses too (a 404 page); empty when the
  // transfer failed or the body went over the size limit.
  std::string text;
  // One line naming the problem and the URL when !ok, e.g. "web: HTTP 404: URL".
  std::string error;

 private:
  std::string url_;
};

// A web request whose body is a PNG picture, decoded off the main thread.
class TextureRequest : public WebRequest {
 public:
  using WebRequest::WebRequest;

  // Set only when ok; named after the URL.
  std::shared_ptr<Texture> texture;
};

}  // namespace wildkin
