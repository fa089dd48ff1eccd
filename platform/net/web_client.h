#pragma once
// Process-wide HTTP(S)/file client. Transfers run together on one worker
// thread; results reach the request objects on the main thread, through
// MainThread::Post, the next time the engine drains that queue.

#include <memory>
#include <string>

#include "platform/net/web_request.h"

namespace wildkin {

class WebClient {
 public:
  static constexpr int kMaxRedirects = 5;

  // Main thread. Starts the transfer and returns at once. A URL whose scheme is
  // not http, https or file is refused without a transfer: the request comes
  // back already done with an error.
  static std::shared_ptr<WebRequest> Get(const std::string& url, const WebRequestOptions& options = {});
  // Same, and on success decodes the body as a PNG into `texture`. A body that
  // is not a valid PNG within options.imageLimits fails the request.
  static std::shared_ptr<TextureRequest> GetTexture(const std::string& url, const WebRequestOptions& options = {});

  // Main thread. Stops and joins the worker; transfers still running or queued
  // end with a "cancelled" error, delivered through MainThread like any result.
  // A later Get starts the worker again. Also happens at exit.
  static void Shutdown();
};

}  // namespace wildkin
