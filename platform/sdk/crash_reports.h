#pragma once
// The crash-report SDK of this platform: each report is one JSON file in
// crashes/ in the data folder (time, fatal or not, error type, message).
// Caught errors are handed in by the game as non-fatal reports; an error
// that reaches the top of the main loop is recorded as fatal by RunGuarded.

#include <exception>
#include <filesystem>
#include <functional>
#include <string_view>

namespace wildkin {

// Thread-safe.
class CrashReports {
 public:
  static constexpr const char* kFolderName = "crashes";
  // Exit code of a run that ended with an uncaught error.
  static constexpr int kCrashExitCode = 70;

  static std::filesystem::path Folder();

  // A caught error, as a non-fatal report. The report's path, or empty when
  // it could not be written (logged).
  static std::filesystem::path LogException(const std::exception& error);
  // An error nothing caught, as a fatal report.
  static std::filesystem::path RecordUncaught(const std::exception& error);
  static std::filesystem::path RecordUncaught(std::string_view type, std::string_view message);

  // The top of the app's main loop: runs `body` and returns its exit code;
  // an error escaping it is recorded, logged, and ends the run with
  // kCrashExitCode.
  static int RunGuarded(const std::function<int()>& body);
  // The frame loop of an engine session: an error escaping `frames` is
  // recorded while the session's data folder is still in place, then goes
  // on up (RunGuarded does not record it a second time).
  static void RecordEscaping(const std::function<void()>& frames);
};

}  // namespace wildkin
