#pragma once
// What the local analytics and crash-report back ends share: the time stamp
// of a record and appending one line to a file of records.

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/io/clock.h"

namespace wildkin {

class ReportFiles {
 public:
  // UTC with milliseconds, e.g. "2026-12-25T06:08:02.123Z".
  static std::string Timestamp(Clock::TimePoint at);
  static std::string Timestamp() { return Timestamp(Clock::Now()); }

  // Appends `line` and a newline in one write, creating the file (and its
  // folder) if needed. Logs one line and returns false on failure. Thread-safe.
  static bool AppendLine(const std::filesystem::path& file, std::string_view line);
};

}  // namespace wildkin
