#pragma once
// The wall-clock date and time (daily rewards, timestamps), with a fixed clock
// that tests and scenarios can set and advance.

#include <chrono>
#include <cstdint>

namespace wildkin {

// A broken-down date and time. month 1-12, day 1-31, dayOfYear 1-366,
// dayOfWeek 0-6 from Sunday, hour 0-23, minute 0-59, second 0-60 (leap).
struct CalendarTime {
  int year = 1970;
  int month = 1;
  int day = 1;
  int dayOfYear = 1;
  int dayOfWeek = 4;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// Thread-safe.
class Clock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  using Duration = std::chrono::system_clock::duration;

  static TimePoint Now();

  // Freezes Now() at the given instant until Advance or UseSystemClock.
  static void SetNowForTests(TimePoint now);
  static void UseSystemClock();
  static bool IsFixed();
  // Moves the fixed clock on; asserts that the clock is fixed.
  static void Advance(Duration by);

  // Local time in the process's time zone (TZ, read once by the C library;
  // call tzset() after changing it).
  static CalendarTime Local();
  static CalendarTime Local(TimePoint at);
  static CalendarTime Utc(TimePoint at);

  // Whole seconds since 1970-01-01 00:00 UTC (rounded down).
  static std::int64_t UtcSeconds();
  static std::int64_t UtcSeconds(TimePoint at);
};

}  // namespace wildkin
