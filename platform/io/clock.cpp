/*
 * Supplies wall-clock time from the system clock, or from a fixed instant while one is set, and
 * breaks it down into calendar fields. A single mutex-guarded state holds that instant. The
 * overloads without a time take it from Now(), so they follow the fixed clock too.
 */
#include "platform/io/clock.h"

#include <cassert>
#include <ctime>
#include <mutex>
#include <optional>

namespace wildkin {
namespace {

struct ClockState {
  std::mutex mutex;
  std::optional<Clock::TimePoint> fixed;
};

ClockState& State() {
  static ClockState state;
  return state;
}

CalendarTime FromTm(const std::tm& tm) {
  // std::tm counts years from 1900 and months and days of the year from 0: 1 March 2024 arrives as
  // 124, 2 and 60 and leaves as 2024, 3 and 61.
  return CalendarTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_yday + 1,
                      tm.tm_wday,        tm.tm_hour,    tm.tm_min,  tm.tm_sec};
}

}  // namespace

Clock::TimePoint Clock::Now() {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  return state.fixed ? *state.fixed : std::chrono::system_clock::now();
}

void Clock::SetNowForTests(TimePoint now) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  state.fixed = now;
}

void Clock::UseSystemClock() {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  state.fixed.reset();
}

bool Clock::IsFixed() {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  return state.fixed.has_value();
}

void Clock::Advance(Duration by) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  assert(state.fixed && "Clock::Advance needs a clock fixed with SetNowForTests");
  // With asserts compiled out, an unfixed clock is left unchanged.
  if (state.fixed) *state.fixed += by;
}

CalendarTime Clock::Local() { return Local(Now()); }

CalendarTime Clock::Local(TimePoint at) {
  std::time_t seconds = static_cast<std::time_t>(UtcSeconds(at));
  std::tm tm{};
  // A failed conversion falls back to UTC, and Utc to the 1970 defaults.
  if (!localtime_r(&seconds, &tm)) return Utc(at);
  return FromTm(tm);
}

CalendarTime Clock::Utc(TimePoint at) {
  std::time_t seconds = static_cast<std::time_t>(UtcSeconds(at));
  std::tm tm{};
  if (!gmtime_r(&seconds, &tm)) return CalendarTime{};
  return FromTm(tm);
}

std::int64_t Clock::UtcSeconds() { return UtcSeconds(Now()); }

std::int64_t Clock::UtcSeconds(TimePoint at) {
  // floor also rounds down before 1970: -0.5 s gives -1, where a truncating cast would give 0.
  return std::chrono::floor<std::chrono::seconds>(at.time_since_epoch()).count();
}

}  // namespace wildkin
