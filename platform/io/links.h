#pragma once
// Opens web and store links in the desktop's handler, and records each request
// so tests and scenarios can see what the game asked to open.

#include <string>
#include <string_view>
#include <vector>

namespace wildkin {

class Links {
 public:
  // Records the request; then, if the link is acceptable (scheme http, https,
  // mailto or market, no spaces or control characters) and launching is on,
  // hands it to xdg-open as a single argument (no shell is involved).
  // Returns false, with one log line, when the link is refused or xdg-open
  // could not be started. Thread-safe.
  static bool Open(std::string_view url);

  // Every link passed to Open since the last Clear, refused ones included.
  static std::vector<std::string> Opened();
  static void Clear();

  // Off by default (tests, headless runs); the window front end turns it on.
  static void SetLaunch(bool launch);
  static bool Launching();

  static bool IsAllowed(std::string_view url);
};

}  // namespace wildkin
