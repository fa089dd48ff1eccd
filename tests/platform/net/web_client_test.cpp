/*
 * Runs WebClient against a real HTTP server on the loopback address, started and stopped for each
 * test. A request travels from the test to the client's worker and the server; its result returns
 * through the main-thread queue, so tests must pump that queue before they look at it. Requests
 * refused up front are the exception and are done on return. A shared gate holds selected
 * responses back, which lets tests time out, cancel or overtake a transfer without guessing at
 * delays. Teardown has a fixed order, since both the client and the server may still have work in
 * hand.
 */
#include "platform/net/web_client.h"

#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "platform/engine/log.h"
#include "platform/engine/main_thread.h"

namespace wildkin {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Runs the main-thread queue, as the engine does once per frame, until the
// operation is done; false if it is not done within `limit`.
bool PumpUntilDone(const AsyncOperation& op, std::chrono::milliseconds limit = 10s) {
  // The default limit of 10 s is shorter than the gate's 20 s backstop, so a request stuck at a
  // closed gate fails the test before the gate gives way by itself.
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (true) {
    // Draining comes first because it is what delivers the result. The deadline is looked at last,
    // so a result that arrives in the final round still counts.
    MainThread::Drain();
    if (op.isDone()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(1ms);
  }
}

// A gate that server handlers wait at, so a "slow" response lasts exactly as
// long as the test wants and nothing depends on sleeping.
class Gate {
 public:
  // Handler side: counts the arrival, then waits for Open() (or a backstop).
  void Wait() {
    // Handlers call this on server threads while the test waits in AwaitArrivals; the mutex guards
    // both the counter and the flag.
    std::unique_lock lock(mutex_);
    ++arrived_;
    // Wakes everyone, because handlers and the test wait on the same condition variable with
    // different predicates, and a single wake-up could reach the wrong one.
    changed_.notify_all();
    changed_.wait_for(lock, 20s, [&] { return open_; });
  }
  void Open() {
    std::lock_guard lock(mutex_);
    // Stays set for the rest of the test, so handlers that arrive later pass straight through.
    open_ = true;
    changed_.notify_all();
  }
  // Test side: true once `n` handlers have arrived.
  bool AwaitArrivals(int n) {
    // Arrivals are counted over the whole test and not reset, so n is a total and not the number
    // waiting now.
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, 10s, [&] { return arrived_ >= n; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int arrived_ = 0;
  bool open_ = false;
};

Texture Checker(int width, int height) {
  Texture t;
  t.width = width;
  t.height = height;
  // Green and blue depend on the pixel index: in a 3x2 image green runs 0, 40, 80, 120, 160, 200,
  // so moved pixels are noticed. Alpha is either 255 or 90, so losing it shows as well.
  for (int i = 0; i < width * height; ++i) {
    bool dark = (i + i / width) % 2 == 0;
    t.pixels.insert(t.pixels.end(), {static_cast<uint8_t>(dark ? 20 : 230), static_cast<uint8_t>(i * 40),
                                     static_cast<uint8_t>(255 - i), static_cast<uint8_t>(dark ? 255 : 90)});
  }
  return t;
}

std::string AsString(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

class WebClientTest : public testing::Test {
 protected:
  void SetUp() override {
    // Drops work that an earlier test left in the queue, which would otherwise run at this test's
    // first drain.
    MainThread::Clear();
    fs::create_directories(tmpDir_);
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before anything reads it.
    std::ofstream(secretFile_) << "local secret";

    // Image and encoded bytes are prepared before the server starts, because handlers read png_
    // from server threads without a lock.
    image_ = Checker(3, 2);
    png_ = AsString(Png::Encode(image_).value());

    server_.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("hello world", "text/plain");
    });
    server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("no such page", "text/plain");
    });
    server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      gate_.Wait();
      res.set_content("late", "text/plain");
    });
    server_.Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content("echo " + req.get_param_value("n"), "text/plain");
    });
    server_.Get("/bytes", [](const httplib::Request& req, httplib::Response& res) {
      // The whole body is set at once, so its size is known and sent as Content-Length, unlike the
      // chunked route below.
      res.set_content(std::string(std::stoul(req.get_param_value("n")), 'b'), "application/octet-stream");
    });
    // No Content-Length: only counting the bytes as they come can stop it.
    server_.Get("/chunked", [](const httplib::Request& req, httplib::Response& res) {
      // The provider runs after this handler has returned, and repeatedly, so the remaining count
      // lives on the heap and is shared with the lambda. For n = 65536 it sends 16 parts of 4096
      // bytes and then reports the end.
      auto left = std::make_shared<size_t>(std::stoul(req.get_param_value("n")));
      res.set_chunked_content_provider("application/octet-stream", [left](size_t, httplib::DataSink& sink) {
        if (*left == 0) {
          sink.done();
          return true;
        }
        size_t n = std::min<size_t>(*left, 4096);
        std::string part(n, 'c');
        *left -= n;
        return sink.write(part.data(), part.size());
      });
    });
    // Sends just over 1 KiB, then stalls until the gate opens.
    server_.Get("/stalling", [this](const httplib::Request&, httplib::Response& res) {
      // Remembers across provider calls that the first part is out; the second call is the one
      // that blocks.
      auto sent = std::make_shared<bool>(false);
      res.set_chunked_content_provider("application/octet-stream", [this, sent](size_t, httplib::DataSink& sink) {
        if (*sent) {
          gate_.Wait();
          sink.done();
          return true;
        }
        *sent = true;
        // One byte over the 1024-byte limit the test sets, so the limit is already broken before
        // the stall begins.
        std::string part(1025, 's');
        return sink.write(part.data(), part.size());
      });
    });
    server_.Get("/image.png", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(png_, "image/png");
    });
    server_.Get("/truncated.png", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(png_.substr(0, png_.size() / 2), "image/png");
    });
    server_.Get("/not-image.png", [](const httplib::Request&, httplib::Response& res) {
      // The content type claims PNG, so only a look at the bytes can reveal that this is no
      // picture.
      res.set_content("<html>not a picture</html>", "image/png");
    });
    auto redirect = [this](const std::string& path, std::string target) {
      // Captures its own copy of the target, because the handler is called long after this helper
      // has returned.
      server_.Get(path, [target](const httplib::Request&, httplib::Response& res) { res.set_redirect(target); });
    };
    redirect("/redirect", "/hello");
    redirect("/loop", "/loop");
    redirect("/to-file", "file://" + secretFile_.string());
    redirect("/to-ftp", "ftp://127.0.0.1/file");
    // Builds a chain in which /hopN takes N redirects to reach /hello. It runs one past the
    // maximum, so there is a longest permitted chain and a shortest refused one.
    for (int i = 1; i <= WebClient::kMaxRedirects + 1; ++i) {
      redirect("/hop" + std::to_string(i), i == 1 ? std::string("/hello") : "/hop" + std::to_string(i - 1));
    }

    // Lets the system choose a free port, so tests running side by side do not collide; Url() puts
    // it into the addresses.
    port_ = server_.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port_, 0);
    // listen_after_bind blocks until stop() is called and therefore needs a thread of its own.
    serverThread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() before the accept loop has started would be lost.
    for (int i = 0; i < 5000 && !server_.is_running(); ++i) std::this_thread::sleep_for(1ms);
    ASSERT_TRUE(server_.is_running());
  }

  void TearDown() override {
    // The client goes first, so that no transfer is running when the server disappears. Clear()
    // then drops results that were queued but not pumped.
    WebClient::Shutdown();
    MainThread::Clear();
    // Must come before stop() and join(): a handler still waiting at the gate would hold up the
    // server's end until the backstop runs out.
    gate_.Open();
    server_.stop();
    // TearDown also runs when SetUp failed, for example at the port check, and then there is no
    // thread to join.
    if (serverThread_.joinable()) serverThread_.join();
    fs::remove_all(tmpDir_);
  }

  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  httplib::Server server_;
  std::thread serverThread_;
  int port_ = 0;
  Gate gate_;
  Texture image_;
  std::string png_;
  // Declared before secretFile_, whose initializer uses it; members are initialized in the order
  // of declaration.
  fs::path tmpDir_ = fs::temp_directory_path() / ("wildkin_web_" + std::to_string(::getpid()));
  fs::path secretFile_ = tmpDir_ / "secret.txt";
};

TEST_F(WebClientTest, SuccessfulGetDeliversBodyOnTheMainThread) {
  auto req = WebClient::Get(Url("/hello"));
  EXPECT_EQ(req->url(), Url("/hello"));
  ASSERT_TRUE(PumpUntilDone(*req));
  EXPECT_TRUE(req->ok);
  EXPECT_EQ(req->status, 200);
  EXPECT_EQ(req->text, "hello world");
  EXPECT_EQ(req->error, "");
  EXPECT_FLOAT_EQ(req->progress(), 1.0f);
}

TEST_F(WebClientTest, CompletionCallbacksRunOnce) {
  auto req = WebClient::Get(Url("/hello"));
  int calls = 0;
  bool sawResult = false;
  // Registering after Get() is early enough even if the server has already answered, because
  // completion waits for the next drain.
  req->OnCompleted([&] {
    ++calls;
    sawResult = req->ok && req->text == "hello world";
  });
  ASSERT_TRUE(PumpUntilDone(*req));
  // One more drain would expose a callback that had been queued a second time.
  MainThread::Drain();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(sawResult);  // fields are set before the callbacks run
}

TEST_F(WebClientTest, ErrorStatusIsAFailureThatKeepsTheBody) {
  ScopedLogCapture log;
  auto req = WebClient::Get(Url("/missing"));
  ASSERT_TRUE(PumpUntilDone(*req));
  EXPECT_FALSE(req->ok);
  // Status and body describe the server's answer even though ok is false; an error status is not
  // treated like a failed connection.
  EXPECT_EQ(req->status, 404);
  EXPECT_EQ(req->text, "no such page");
  EXPECT_EQ(req->error, "web: HTTP 404: " + Url("/missing"));
  EXPECT_EQ(log.Count(req->error), 1u);
}

TEST_F(WebClientTest, SlowServerRunsIntoTheTimeout) {
  WebRequestOptions options;
  options.timeout = 300ms;
  auto req = WebClient::Get(Url("/slow"), options);
  // The gate stays shut until teardown, so only the timeout can end this.
  ASSERT_TRUE(PumpUntilDone(*req));
  EXPECT_FALSE(req->ok);
  // No response arrived, so the status keeps 0, as it does for a refused connection.
  EXPECT_EQ(req->status, 0);
  EXPECT_EQ(req->text, "");
  EXPECT_EQ(req->error, "web: timed out after 300 ms: " + Url("/slow"));
}

TEST_F(WebClientTest, BodySizeLimit) {
  struct Case {
    std::string path;
    bool ok;
  };
  // Both routes are tried far above the limit, one byte above it and exactly at it: 1024 bytes
  // pass and 1025 do not. /bytes announces its size and /chunked does not.
  const Case cases[] = {
      {"/bytes?n=65536", false},   {"/chunked?n=65536", false}, {"/bytes?n=1025", false},
      {"/chunked?n=1025", false},  {"/bytes?n=1024", true},     {"/chunked?n=1024", true},
  };
  WebRequestOptions options;
  options.maxBodyBytes = 1024;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto req = WebClient::Get(Url(c.path), options);
    ASSERT_TRUE(PumpUntilDone(*req));
    EXPECT_EQ(req->ok, c.ok);
    if (c.ok) {
      EXPECT_EQ(req->text.size(), 1024u);
    } else {
      EXPECT_EQ(req->error, "web: response larger than 1024 bytes: " + Url(c.path));
      EXPECT_EQ(req->text, "");
    }
  }
}

TEST_F(WebClientTest, OversizeBodyIsCutOffWithoutWaitingForTheRest) {
  // The server sends 1025 bytes and then never finishes until teardown: a
  // client that waited for the whole body would only end at the timeout.
  WebRequestOptions options;
  options.maxBodyBytes = 1024;
  auto req = WebClient::Get(Url("/stalling"), options);
  ASSERT_TRUE(PumpUntilDone(*req));
  // The message is compared in full because a timeout would end the request too, only with other
  // words.
  EXPECT_EQ(req->error, "web: response larger than 1024 bytes: " + Url("/stalling"));
}

TEST_F(WebClientTest, SchemesOutsideTheAllowListFailAtOnce) {
  struct Case {
    std::string url;
    std::string error;
  };
  const Case cases[] = {
      {"ftp://x", "web: scheme not allowed: ftp://x"},
      {"FTP://127.0.0.1/x", "web: scheme not allowed: FTP://127.0.0.1/x"},
      {"gopher://127.0.0.1/", "web: scheme not allowed: gopher://127.0.0.1/"},
      // No "//host": not a URL the parser takes, whatever its scheme.
      {"javascript:alert(1)", "web: not a URL: javascript:alert(1)"},
      {"data:text/plain,hi", "web: not a URL: data:text/plain,hi"},
      {"", "web: not a URL: "},
      {"127.0.0.1/hello", "web: not a URL: 127.0.0.1/hello"},
      {"://x", "web: not a URL: ://x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    ScopedLogCapture log;
    auto req = WebClient::Get(c.url);
    // Refusal happens inside Get() itself, with no trip through the worker or the queue.
    EXPECT_TRUE(req->isDone());  // before any drain
    EXPECT_FALSE(req->ok);
    EXPECT_EQ(req->error, c.error);
    // Counted before GetTexture() repeats the same failure below.
    EXPECT_EQ(log.Count(c.error), 1u);

    auto image = WebClient::GetTexture(c.url);
    EXPECT_TRUE(image->isDone());
    EXPECT_FALSE(image->ok);
    EXPECT_EQ(image->texture, nullptr);
  }
}

TEST_F(WebClientTest, SchemeCaseDoesNotMatter) {
  // Written out instead of using Url(), which produces a lower-case scheme.
  auto req = WebClient::Get("HTTP://127.0.0.1:" + std::to_string(port_) + "/hello");
  ASSERT_TRUE(PumpUntilDone(*req));
  EXPECT_TRUE(req->ok) << req->error;
  EXPECT_EQ(req->text, "hello world");
}

TEST_F(WebClientTest, FileUrls) {
  auto req = WebClient::Get("file://" + secretFile_.string());
  ASSERT_TRUE(PumpUntilDone(*req));
  EXPECT_TRUE(req->ok) << req->error;
  // There is no HTTP exchange for a file, so success has to be read from ok and not from the
  // status.
  EXPECT_EQ(req->status, 0);
  EXPECT_EQ(req->text, "local secret");

  std::string missing = "file://" + (tmpDir_ / "absent.txt").string();
  auto gone = WebClient::Get(missing);
  ASSERT_TRUE(PumpUntilDone(*gone));
  EXPECT_FALSE(gone->ok);
  EXPECT_EQ(gone->error.rfind("web: ", 0), 0u) << gone->error;
  EXPECT_NE(gone->error.find(missing), std::string::npos) << gone->error;

  WebRequestOptions small;
  // The file holds 12 bytes, so the body limit has to cover local files as well.
  small.maxBodyBytes = 4;
  auto big = WebClient::Get("file://" + secretFile_.string(), small);
  ASSERT_TRUE(PumpUntilDone(*big));
  EXPECT_EQ(big->error, "web: response larger than 4 bytes: file://" + secretFile_.string());
}

TEST_F(WebClientTest, Redirects) {
  struct Case {
    std::string path;
    bool follow;
    bool ok;
    int status;
    std::string errorStart;
  };
  const Case cases[] = {
      {"/redirect", true, true, 200, ""},
      {"/hop5", true, true, 200, ""},  // exactly the maximum
      {"/hop6", true, false, 302, "web: more than 5 redirects: "},
      {"/loop", true, false, 302, "web: more than 5 redirects: "},
      {"/redirect", false, false, 302, "web: HTTP 302: "},
      {"/to-file", true, false, 302, "web: redirect to a scheme not allowed (file://"},
      {"/to-ftp", true, false, 302, "web: redirect to a scheme not allowed (ftp://127.0.0.1/file): "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + (c.follow ? "" : " (not following)"));
    WebRequestOptions options;
    options.followRedirects = c.follow;
    auto req = WebClient::Get(Url(c.path), options);
    ASSERT_TRUE(PumpUntilDone(*req));
    EXPECT_EQ(req->ok, c.ok) << req->error;
    EXPECT_EQ(req->status, c.status);
    // Matters for /to-file: a file URL is fine when asked for directly, but a server must not be
    // able to steer the client to a local file.
    EXPECT_EQ(req->text.find("local secret"), std::string::npos);
    if (c.ok) {
      EXPECT_EQ(req->text, "hello world");
    } else {
      EXPECT_EQ(req->error.rfind(c.errorStart, 0), 0u) << req->error;
      // The error names the URL that was asked for, not the hop at which following stopped.
      EXPECT_NE(req->error.find(Url(c.path)), std::string::npos) << req->error;
    }
  }
}

TEST_F(WebClientTest, ConnectionRefusedIsAnErrorResult) {
  // A port bound but never listened on refuses connections.
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  // Port 0 from the zeroed struct asks the system for any free port, and getsockname() then reads
  // back which one it was. The socket stays open until the request is over, so nothing else can
  // take the port and answer.
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(addr);
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
  ASSERT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length), 0);
  int port = ntohs(addr.sin_port);
  std::string url = "http://127.0.0.1:" + std::to_string(port) + "/";
  auto req = WebClient::Get(url);
  ASSERT_TRUE(PumpUntilDone(*req));
  EXPECT_FALSE(req->ok);
  EXPECT_EQ(req->status, 0);
  EXPECT_EQ(req->error.rfind("web: ", 0), 0u) << req->error;
  EXPECT_NE(req->error.find(url), std::string::npos) << req->error;
  ::close(fd);
}

TEST_F(WebClientTest, SlowRequestDoesNotHoldUpOthers) {
  auto slow = WebClient::Get(Url("/slow"));
  // Without this wait the fast requests could finish before the slow one had even reached the
  // server, and the test would prove nothing.
  ASSERT_TRUE(gate_.AwaitArrivals(1));  // the slow transfer is under way
  std::vector<std::shared_ptr<WebRequest>> fast;
  for (int i = 0; i < 6; ++i) fast.push_back(WebClient::Get(Url("/echo?n=" + std::to_string(i))));
  for (int i = 0; i < 6; ++i) {
    ASSERT_TRUE(PumpUntilDone(*fast[static_cast<size_t>(i)]));
    EXPECT_TRUE(fast[static_cast<size_t>(i)]->ok);
    EXPECT_EQ(fast[static_cast<size_t>(i)]->text, "echo " + std::to_string(i));
  }
  // The gate is still shut here, so the six answers must have overtaken the slow request.
  EXPECT_FALSE(slow->isDone());

  gate_.Open();
  ASSERT_TRUE(PumpUntilDone(*slow));
  EXPECT_TRUE(slow->ok);
  EXPECT_EQ(slow->text, "late");
}

TEST_F(WebClientTest, ShutdownCancelsWhatIsInFlightAndTheClientStartsAgain) {
  auto slow = WebClient::Get(Url("/slow"));
  ASSERT_TRUE(gate_.AwaitArrivals(1));
  WebClient::Shutdown();
  EXPECT_FALSE(slow->isDone());  // results arrive through the main-thread queue
  // The cancelled result is already queued, so one second is plenty. The gate is still shut and
  // cannot have let the response through.
  ASSERT_TRUE(PumpUntilDone(*slow, 1s));
  EXPECT_FALSE(slow->ok);
  EXPECT_EQ(slow->error, "web: cancelled: " + Url("/slow"));

  WebClient::Shutdown();  // a second shutdown has nothing to do
  // Nothing has to be started by hand after a shutdown; the next request brings the client back.
  auto again = WebClient::Get(Url("/hello"));
  ASSERT_TRUE(PumpUntilDone(*again));
  EXPECT_TRUE(again->ok);
}

TEST_F(WebClientTest, ExitWithTransfersInFlightIsClean) {
  // Makes the child start the test binary afresh instead of only forking, which would copy a
  // process with running threads. The child goes through SetUp and so has its own server, port and
  // directory.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child ends by std::exit, which does not unwind the stack, so neither TearDown nor its
  // Shutdown() call runs. Code 3 means the transfer never got under way, and an abort during
  // static destruction is no normal exit, so neither passes for 0.
  EXPECT_EXIT(
      {
        auto slow = WebClient::Get(Url("/slow"));
        if (!gate_.AwaitArrivals(1)) std::_Exit(3);
        std::exit(0);  // static destruction must stop the worker cleanly
      },
      testing::ExitedWithCode(0), "");
}

TEST_F(WebClientTest, TextureRequestDecodesTheServedPng) {
  auto req = WebClient::GetTexture(Url("/image.png"));
  ASSERT_TRUE(PumpUntilDone(*req));
  // Fatal, like the null check after it, because the lines below dereference the texture.
  ASSERT_TRUE(req->ok) << req->error;
  ASSERT_NE(req->texture, nullptr);
  EXPECT_EQ(req->texture->width, 3);
  EXPECT_EQ(req->texture->height, 2);
  EXPECT_EQ(req->texture->pixels, image_.pixels);
  EXPECT_EQ(req->texture->name, Url("/image.png"));
}

TEST_F(WebClientTest, TextureRequestWithoutAValidPictureHasNoTexture) {
  struct Case {
    std::string path;
    PngLimits limits;
    int status;
    std::string errorStart;
  };
  PngLimits tiny;
  // The served picture is 3x2, so only its width breaks this limit. The download still succeeds,
  // which is why status 200 stands next to a failed request.
  tiny.maxWidth = 2;
  tiny.maxHeight = 2;
  const Case cases[] = {
      {"/not-image.png", {}, 200, "web: png: not a PNG file: "},
      {"/truncated.png", {}, 200, "web: png: "},
      {"/image.png", tiny, 200, "web: png: image too large (3x2, limit 2x2): "},
      {"/missing", {}, 404, "web: HTTP 404: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    ScopedLogCapture log;
    WebRequestOptions options;
    options.imageLimits = c.limits;
    auto req = WebClient::GetTexture(Url(c.path), options);
    ASSERT_TRUE(PumpUntilDone(*req));
    EXPECT_FALSE(req->ok);
    EXPECT_EQ(req->texture, nullptr);
    EXPECT_EQ(req->status, c.status);
    EXPECT_EQ(req->error.rfind(c.errorStart, 0), 0u) << req->error;
    EXPECT_NE(req->error.find(Url(c.path)), std::string::npos) << req->error;
    EXPECT_EQ(log.Lines().size(), 1u);  // one line, not one from png and one from web
  }
}

TEST_F(WebClientTest, TextureRequestRespectsTheBodyLimit) {
  WebRequestOptions options;
  // One byte short of the picture, so the size check must stop the request before the decoder's
  // verdict matters.
  options.maxBodyBytes = png_.size() - 1;
  auto req = WebClient::GetTexture(Url("/image.png"), options);
  ASSERT_TRUE(PumpUntilDone(*req));
  EXPECT_FALSE(req->ok);
  EXPECT_EQ(req->texture, nullptr);
  EXPECT_EQ(req->error.rfind("web: response larger than", 0), 0u) << req->error;
}

}  // namespace
}  // namespace wildkin
