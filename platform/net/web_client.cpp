/*
 * Runs web and file requests on one background thread that drives a curl multi handle, and brings
 * the results back to the main thread. A request is checked first, then queued as a Job under the
 * mutex; the worker takes it, turns it into a Transfer and, when curl reports it done, sorts the
 * outcome into a Result. That Result is posted to the main thread, where the request's fields are
 * filled and it is completed. The worker starts with the first job, and stopping it gathers the
 * jobs it had not finished so they can be reported as cancelled.
 */
#include "platform/net/web_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <limits>
#include <map>
#include <new>
#include <mutex>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/engine/log.h"
#include "platform/engine/main_thread.h"
#include "platform/net/url_scheme.h"

namespace wildkin {
namespace {

// Start checks this list before queueing; the same schemes are given to curl as a string, so the
// two have to be changed together.
constexpr std::array<std::string_view, 3> kAllowedSchemes{"http", "https", "file"};
constexpr const char* kCurlProtocols = "http,https,file";
// A remote server must not be able to turn a request into a local file read.
constexpr const char* kCurlRedirectProtocols = "http,https";
// Only an upper bound: new work and shutdown wake the worker at once.
constexpr int kIdleWaitMs = 1000;

// What the worker hands to the main thread; the request object itself is never
// written off the main thread.
struct Result {
  bool ok = false;
  int status = 0;
  std::string text;
  std::string error;
  std::shared_ptr<Texture> texture;
};

// Travels by move from Start through the pending queue and the Transfer to PostResult, so the
// worker side holds a single reference to the request.
struct Job {
  std::shared_ptr<WebRequest> request;
  std::string url;
  WebRequestOptions options;
  bool decodeTexture = false;
  bool isFile = false;
};

struct EasyCleanup {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};

// Worker-thread state of one running transfer.
struct Transfer {
  Job job;
  std::unique_ptr<CURL, EasyCleanup> easy;
  std::string body;
  bool tooLarge = false;
  char errorBuffer[CURL_ERROR_SIZE] = {};
};

Result Failed(std::string error) {
  Result result;
  result.error = std::move(error);
  return result;
}

// Main thread.
void Deliver(WebRequest& request, Result result, bool texture) {
  // Failures are logged here, once per request, whichever path they came from.
  if (!result.ok) Log::Warning(result.error);
  request.ok = result.ok;
  request.status = result.status;
  request.text = std::move(result.text);
  request.error = std::move(result.error);
  // The cast holds because the flag is true only for requests that GetTexture created as
  // TextureRequest.
  if (texture) static_cast<TextureRequest&>(request).texture = std::move(result.texture);
  // Comes last, so whatever reacts to completion finds the fields filled in.
  request.Complete();
}

// Any thread. The job's reference to the request moves into the task, so the
// request is never destroyed on the worker.
void PostResult(Job&& job, Result&& result) {
  MainThread::Post([request = std::move(job.request), result = std::move(result),
                    texture = job.decodeTexture]() mutable { Deliver(*request, std::move(result), texture); });
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  // With a limit of 1000 and 900 bytes held, a piece of 100 still fits and one of 101 aborts the
  // transfer.
  size_t n = size * count;
  // body never exceeds the limit, so the subtraction cannot wrap.
  if (n > transfer->job.options.maxBodyBytes - transfer->body.size()) {
    transfer->tooLarge = true;
    return 0;  // anything but n aborts the transfer
  }
  try {
    transfer->body.append(data, n);
  } catch (const std::bad_alloc&) {
    return 0;  // must not unwind through curl
  }
  return n;
}

WebRequestOptions Sanitised(WebRequestOptions options) {
  // curl reads 0 as "no limit"; every request must end.
  options.connectTimeout = std::max(options.connectTimeout, std::chrono::milliseconds(1));
  // A timeout of 0 or less becomes 1 ms, so such a request fails quickly instead of running
  // without end.
  options.timeout = std::max(options.timeout, std::chrono::milliseconds(1));
  return options;
}

class Client {
 public:
  static Client& Instance() {
    static Client client;
    return client;
  }

  Client() { curl_global_init(CURL_GLOBAL_DEFAULT); }

  ~Client() {
    // The worker must have ended before curl's global state is torn down.
    Stop(false);
    curl_global_cleanup();
  }

  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  // False when the worker cannot be started; the job is then untouched.
  bool Enqueue(Job& job) {
    std::lock_guard lock(mutex_);
    // A worker is started on the first job and also on the first one after Stop, since joining
    // leaves the thread not joinable.
    if (!worker_.joinable() && !StartLocked()) return false;
    pending_.push_back(std::move(job));
    // Called under the lock, so Stop cannot free multi_ in between. A wakeup sent while the worker
    // is not polling makes its next poll return at once.
    curl_multi_wakeup(multi_);
    return true;
  }

  // Ends the worker, then collects the jobs that never finished, both running and queued. With
  // deliverCancellations each of them completes with an error; without it they are dropped. Does
  // nothing when no worker runs.
  void Stop(bool deliverCancellations) {
    {
      std::lock_guard lock(mutex_);
      if (!worker_.joinable()) return;
      stop_ = true;
      curl_multi_wakeup(multi_);
    }
    // The lock is released before joining because the worker takes it on its way out; holding it
    // here would deadlock.
    worker_.join();
    std::vector<Job> left;
    {
      std::lock_guard lock(mutex_);
      left = std::move(abandoned_);
      abandoned_.clear();
      // Jobs the worker never picked up join those it had already begun.
      for (Job& job : pending_) left.push_back(std::move(job));
      pending_.clear();
      curl_multi_cleanup(multi_);
      multi_ = nullptr;
      stop_ = false;
    }
    if (!deliverCancellations) return;  // at exit nobody drains the queue any more
    for (Job& job : left) {
      // The text is built before the job is moved away, as it needs the job's url.
      std::string error = "web: cancelled: " + job.url;
      PostResult(std::move(job), Failed(std::move(error)));
    }
  }

 private:
  // The caller holds mutex_, so the new thread waits at its first lock until the job has been
  // queued. On failure multi_ is null again and a later Enqueue can retry.
  bool StartLocked() {
    multi_ = curl_multi_init();
    if (!multi_) return false;
    try {
      worker_ = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
      curl_multi_cleanup(multi_);
      multi_ = nullptr;
      return false;
    }
    return true;
  }

  // Worker loop: take new jobs, let curl move data without blocking, finish what is done, then
  // sleep until a socket or a wakeup needs attention. On stop it hands the running jobs back.
  void Run() {
    // multi_ changes only while no worker runs.
    CURLM* multi = nullptr;
    {
      std::lock_guard lock(mutex_);
      multi = multi_;
    }
    std::map<CURL*, std::unique_ptr<Transfer>> active;
    while (true) {
      std::vector<Job> incoming;
      {
        std::lock_guard lock(mutex_);
        // Tested before the swap, so jobs still queued at a stop stay in pending_ for Stop to
        // collect.
        if (stop_) break;
        // Swapping keeps the lock short; curl setup happens after it is released.
        incoming.swap(pending_);
      }
      for (Job& job : incoming) Begin(multi, std::move(job), active);

      int running = 0;
      curl_multi_perform(multi, &running);
      int queued = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        // msg dies with the handle's removal.
        CURL* easy = msg->easy_handle;
        CURLcode code = msg->data.result;
        curl_multi_remove_handle(multi, easy);
        auto it = active.find(easy);
        if (it == active.end()) continue;
        Finish(*it->second, code);
        // Destroys the Transfer and with it the easy handle, which is why the handle leaves the
        // multi first.
        active.erase(it);
      }
      curl_multi_poll(multi, nullptr, 0, kIdleWaitMs, nullptr);
    }

    std::vector<Job> unfinished;
    // Handles are detached here and freed by the clear below; only the jobs survive, for Stop to
    // read after the join.
    for (auto& [easy, transfer] : active) {
      curl_multi_remove_handle(multi, easy);
      unfinished.push_back(std::move(transfer->job));
    }
    active.clear();
    std::lock_guard lock(mutex_);
    for (Job& job : unfinished) abandoned_.push_back(std::move(job));
  }

  static void Begin(CURLM* multi, Job&& job, std::map<CURL*, std::unique_ptr<Transfer>>& active) {
    // Lives on the heap because curl keeps pointers to it, for the body callback and the error
    // buffer; moving the owning pointer into the map leaves its address unchanged.
    auto transfer = std::make_unique<Transfer>();
    transfer->job = std::move(job);
    transfer->easy.reset(curl_easy_init());
    CURL* easy = transfer->easy.get();
    const Job& j = transfer->job;
    bool configured = easy != nullptr;
    // After the first refused option the remaining ones are skipped, and the single check below
    // catches the failure.
    auto set = [&](CURLoption option, auto value) {
      if (configured && curl_easy_setopt(easy, option, value) != CURLE_OK) configured = false;
    };
    set(CURLOPT_URL, j.url.c_str());
    // Refusing to run without the scheme allow-list: an unknown option fails here.
    set(CURLOPT_PROTOCOLS_STR, kCurlProtocols);
    set(CURLOPT_REDIR_PROTOCOLS_STR, kCurlRedirectProtocols);
    set(CURLOPT_FOLLOWLOCATION, j.options.followRedirects ? 1L : 0L);
    set(CURLOPT_MAXREDIRS, static_cast<long>(WebClient::kMaxRedirects));
    set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(j.options.connectTimeout.count()));
    set(CURLOPT_TIMEOUT_MS, static_cast<long>(j.options.timeout.count()));
    // Refuses early when the announced length is already too big; OnBody
    // enforces the limit when no length is announced.
    constexpr auto kLargest = static_cast<size_t>(std::numeric_limits<curl_off_t>::max());
    set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(std::min(j.options.maxBodyBytes, kLargest)));
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_USERAGENT, "wildkin");
    set(CURLOPT_WRITEFUNCTION, &OnBody);
    set(CURLOPT_WRITEDATA, static_cast<void*>(transfer.get()));
    set(CURLOPT_ERRORBUFFER, transfer->errorBuffer);
    // A transfer that cannot start still posts a result, so its request completes instead of
    // waiting forever.
    if (!configured || curl_multi_add_handle(multi, easy) != CURLM_OK) {
      std::string error = "web: cannot start transfer: " + transfer->job.url;
      PostResult(std::move(transfer->job), Failed(std::move(error)));
      return;
    }
    active.emplace(easy, std::move(transfer));
  }

  // Runs on the worker. The tests go from the most specific cause to the most general, because
  // several causes share a curl code or would give a vaguer message further down.
  static void Finish(Transfer& transfer, CURLcode code) {
    CURL* easy = transfer.easy.get();
    const Job& job = transfer.job;
    const std::string& url = job.url;
    Result result;
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    result.status = static_cast<int>(status);

    // An abort from OnBody reaches here as a plain write error, so the flag has to be looked at
    // before the code.
    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
      result.error = fmt::format("web: response larger than {} bytes: {}", job.options.maxBodyBytes, url);
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
      curl_off_t connectedAfterUs = 0;
      curl_easy_getinfo(easy, CURLINFO_CONNECT_TIME_T, &connectedAfterUs);
      // A connect time of 0 means no connection was made. With limits of 2000 ms to connect and
      // 10000 ms in total, that reports the 2000; if the connect limit is not the smaller one, the
      // total is reported.
      if (!job.isFile && connectedAfterUs == 0 && job.options.connectTimeout < job.options.timeout) {
        result.error =
            fmt::format("web: no connection within {} ms: {}", job.options.connectTimeout.count(), url);
      } else {
        result.error = fmt::format("web: timed out after {} ms: {}", job.options.timeout.count(), url);
      }
    } else if (code == CURLE_TOO_MANY_REDIRECTS) {
      result.error = fmt::format("web: more than {} redirects: {}", WebClient::kMaxRedirects, url);
    } else if (char* target = nullptr; code == CURLE_UNSUPPORTED_PROTOCOL &&
               curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &target) == CURLE_OK && target && url != target) {
      // An effective address different from the requested one shows that a redirect led to the
      // refused scheme.
      result.error = fmt::format("web: redirect to a scheme not allowed ({}): {}", target, url);
    } else if (code != CURLE_OK) {
      // The buffer holds curl's detailed message when it wrote one; otherwise the general text for
      // the code is used.
      const char* reason = transfer.errorBuffer[0] ? transfer.errorBuffer : curl_easy_strerror(code);
      result.error = fmt::format("web: {}: {}", reason, url);
    } else if (!job.isFile && (status < 200 || status > 299)) {
      result.error = fmt::format("web: HTTP {}: {}", status, url);
      // An HTTP error such as 404 leaves ok false but keeps the body, so the caller can read what
      // the server said. File transfers have no HTTP status and skip this test.
      result.text = std::move(transfer.body);
    } else {
      result.ok = true;
      result.text = std::move(transfer.body);
    }

    if (result.ok && job.decodeTexture) {
      const auto* bytes = reinterpret_cast<const uint8_t*>(result.text.data());
      // Decoding happens here to keep that work off the main thread. The raw bytes stay in text
      // either way, and a picture that fails to decode turns a successful download into a failed
      // request.
      PngDecodeResult decoded = Png::TryDecode({bytes, result.text.size()}, job.options.imageLimits, url);
      if (decoded.texture) {
        result.texture = std::make_shared<Texture>(std::move(*decoded.texture));
      } else {
        result.ok = false;
        result.error = "web: " + decoded.error;
      }
    }
    // Last step, since url and job refer to the job that is moved away here.
    PostResult(std::move(transfer.job), std::move(result));
  }

  // Guards the members below, which the calling threads and the worker share.
  std::mutex mutex_;
  std::thread worker_;
  CURLM* multi_ = nullptr;
  bool stop_ = false;
  std::vector<Job> pending_;
  std::vector<Job> abandoned_;
};

template <class R>
std::shared_ptr<R> Start(const std::string& url, const WebRequestOptions& options, bool texture) {
  auto request = std::make_shared<R>(url);
  const std::string scheme = UrlScheme(url);
  if (scheme.empty()) {
    // Early failures are delivered before this function returns, on the calling thread, so the
    // caller receives a request that is already complete. As Deliver belongs to the main thread,
    // requests have to be started there.
    Deliver(*request, Failed("web: not a URL: " + url), texture);
    return request;
  }
  if (std::find(kAllowedSchemes.begin(), kAllowedSchemes.end(), scheme) == kAllowedSchemes.end()) {
    Deliver(*request, Failed("web: scheme not allowed: " + url), texture);
    return request;
  }
  Job job{request, url, Sanitised(options), texture, scheme == "file"};
  if (!Client::Instance().Enqueue(job)) {
    // Enqueue leaves the job untouched on failure, and the request is still held here, so it can
    // be completed directly.
    Deliver(*request, Failed("web: cannot start the web worker: " + url), texture);
  }
  return request;
}

}  // namespace

std::shared_ptr<WebRequest> WebClient::Get(const std::string& url, const WebRequestOptions& options) {
  return Start<WebRequest>(url, options, false);
}

std::shared_ptr<TextureRequest> WebClient::GetTexture(const std::string& url, const WebRequestOptions& options) {
  return Start<TextureRequest>(url, options, true);
}

// Cancellations are only posted, so the main thread's queue has to be drained afterwards for the
// requests to complete.
void WebClient::Shutdown() { Client::Instance().Stop(true); }

}  // namespace wildkin
