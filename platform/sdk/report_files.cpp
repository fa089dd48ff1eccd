/*
 * Builds UTC time stamps and appends records to a file, opening and closing it in each call so no
 * handle stays open between records.
 */
#include "platform/sdk/report_files.h"

#include <fmt/format.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <system_error>

#include "platform/engine/log.h"

namespace wildkin {

std::string ReportFiles::Timestamp(Clock::TimePoint at) {
  const CalendarTime t = Clock::Utc(at);
  // The remainder keeps the sign of the count, so a time 1 ms before the epoch gives -1, which is
  // printed as 999.
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch()).count() % 1000;
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", t.year, t.month, t.day, t.hour, t.minute, t.second,
                     millis < 0 ? millis + 1000 : millis);
}

bool ReportFiles::AppendLine(const std::filesystem::path& file, std::string_view line) {
  // One writer at a time, so lines from the worker and the main thread never interleave.
  static std::mutex mutex;
  std::lock_guard lock(mutex);
  std::error_code ec;
  // An error here is ignored, since a folder that could not be made shows up as a failed open.
  std::filesystem::create_directories(file.parent_path(), ec);
  std::FILE* out = std::fopen(file.c_str(), "ab");
  if (!out) {
    Log::Warningf("reports: cannot open {}: {}", file.string(), std::strerror(errno));
    return false;
  }
  std::string record(line);
  record += '\n';
  bool ok = std::fwrite(record.data(), 1, record.size(), out) == record.size();
  // The call stands to the left of `&& ok`, so the file is still flushed and closed after a short
  // write.
  ok = std::fflush(out) == 0 && ok;
  ok = std::fclose(out) == 0 && ok;
  if (!ok) Log::Warningf("reports: cannot write to {}", file.string());
  return ok;
}

}  // namespace wildkin
