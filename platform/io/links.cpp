#include "platform/io/links.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/engine/log.h"
#include "platform/io/log_text.h"
#include "platform/net/url_scheme.h"

extern char** environ;

namespace wildkin {
namespace {

constexpr std::size_t kMaxLength = 8192;
// mailto: is checked on its own: a mail address has no "//host" part, and
// the URL parser only takes URLs with one.
constexpr std::array<std::string_view, 3> kSchemes{"http", "https", "market"};
constexpr std::string_view kMailto = "mailto:";

struct LinkState {
  std::mutex mutex;
  std::vector<std::string> opened;
  bool launch = false;
};

LinkState& State() {
  static LinkState state;
  return state;
}

bool IsMailto(std::string_view url) {
  if (url.size() <= kMailto.size()) return false;
  return std::equal(kMailto.begin(), kMailto.end(), url.begin(),
                    [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

// Releases posix_spawn's attribute objects on every path.
struct SpawnSetup {
  posix_spawn_file_actions_t actions{};
  posix_spawnattr_t attributes{};
  bool ready = false;
  SpawnSetup() {
    if (posix_spawn_file_actions_init(&actions) != 0) return;
    if (posix_spawnattr_init(&attributes) != 0) {
      posix_spawn_file_actions_destroy(&actions);
      return;
    }
    ready = true;
  }
  ~SpawnSetup() {
    if (!ready) return;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;
};

bool Launch(const std::string& url) {
  SpawnSetup setup;
  if (!setup.ready) {
    Log::Errorf("links: cannot open '{}': spawn setup failed", LogSafe(url, 200));
    return false;
  }
  // The handler must not read the game's input; its own output may go to
  // the terminal like any child's.
  posix_spawn_file_actions_addopen(&setup.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  // The game may block or ignore signals; the handler starts clean.
  sigset_t none;
  sigemptyset(&none);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigmask(&setup.attributes, &none);
  posix_spawnattr_setsigdefault(&setup.attributes, &defaults);
  posix_spawnattr_setflags(&setup.attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  std::string program = "xdg-open";
  std::string argument = url;
  std::array<char*, 3> argv{program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, program.c_str(), &setup.actions, &setup.attributes, argv.data(), environ);
  if (rc != 0) {
    Log::Errorf("links: cannot open '{}': starting xdg-open failed: {}", LogSafe(url, 200), std::strerror(rc));
    return false;
  }
  // Reap it without blocking the game; waiting on this pid only leaves other
  // children's exit statuses to their owners.
  std::thread([pid] {
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

}  // namespace

bool Links::IsAllowed(std::string_view url) {
  if (url.empty() || url.size() > kMaxLength) return false;
  for (char c : url) {
    auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte == 0x7f) return false;
  }
  if (IsMailto(url)) return true;
  const std::string scheme = UrlScheme(url);
  return std::find(kSchemes.begin(), kSchemes.end(), scheme) != kSchemes.end();
}

bool Links::Open(std::string_view url) {
  bool launch;
  {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.opened.emplace_back(url);
    launch = state.launch;
  }
  if (!IsAllowed(url)) {
    Log::Warningf("links: refused to open '{}' (not an http, https, mailto or market link)",
                  LogSafe(url, 200));
    return false;
  }
  return launch ? Launch(std::string(url)) : true;
}

std::vector<std::string> Links::Opened() {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  return state.opened;
}

void Links::Clear() {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  state.opened.clear();
}

void Links::SetLaunch(bool launch) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  state.launch = launch;
}

bool Links::Launching() {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  return state.launch;
}

}  // namespace wildkin
