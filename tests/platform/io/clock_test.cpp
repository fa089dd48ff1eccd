/*
 * Checks the game's clock both when it is fixed at a chosen instant and when it follows the
 * system. Most tests pin it to one leap-day instant and read that as a time point, as whole UTC
 * seconds or as calendar fields. The fixed time and the TZ variable are shared by the whole
 * process, so the fixture returns to the system clock after each test and a scoped helper puts the
 * zone back.
 */
#include "platform/io/clock.h"

#include <gtest/gtest.h>

#include <ctime>

#include "platform/io/io_test_support.h"

namespace wildkin {
namespace {

using namespace std::chrono;
using test::ScopedEnv;

class ClockTest : public ::testing::Test {
 protected:
  void TearDown() override { Clock::UseSystemClock(); }
};

// 2024-02-29 23:59:58 UTC: a leap day, two seconds before midnight.
const Clock::TimePoint kLeapEvening = system_clock::time_point(seconds(1709251198));

TEST_F(ClockTest, FixedClockStaysPutUntilAdvanced) {
  Clock::SetNowForTests(kLeapEvening);
  EXPECT_TRUE(Clock::IsFixed());
  EXPECT_EQ(Clock::Now(), kLeapEvening);
  EXPECT_EQ(Clock::Now(), kLeapEvening);
  Clock::Advance(seconds(90));
  EXPECT_EQ(Clock::Now(), kLeapEvening + seconds(90));
  Clock::Advance(milliseconds(500));
  // 90.5 seconds were added in all; whole seconds drop the half.
  EXPECT_EQ(Clock::UtcSeconds(), 1709251198 + 90);
}

TEST_F(ClockTest, SystemClockIsBackAfterUseSystemClock) {
  Clock::SetNowForTests(kLeapEvening);
  Clock::UseSystemClock();
  EXPECT_FALSE(Clock::IsFixed());
  // Far from the fixed instant and close to the real one; hours of slack, so
  // no scheduling delay can fail it.
  EXPECT_LT(abs(Clock::Now() - system_clock::now()), hours(1));
}

TEST_F(ClockTest, UtcSecondsRoundDown) {
  EXPECT_EQ(Clock::UtcSeconds(kLeapEvening + milliseconds(999)), 1709251198);
  // One millisecond before the epoch gives -1 and not 0: rounding goes down, where a plain integer
  // division would go towards zero.
  EXPECT_EQ(Clock::UtcSeconds(system_clock::time_point(milliseconds(-1))), -1);
}

// Switches the C library's time zone for a scope.
class ScopedZone {
 public:
  explicit ScopedZone(const char* zone) : env_(std::in_place, "TZ", std::string(zone)) { tzset(); }
  ~ScopedZone() {
    // Members are destroyed only after the destructor body, so the variable is put back by hand
    // first; otherwise tzset would read the temporary zone once more. This early end is why env_
    // is an optional.
    env_.reset();
    tzset();
  }
  ScopedZone(const ScopedZone&) = delete;
  ScopedZone& operator=(const ScopedZone&) = delete;

 private:
  std::optional<ScopedEnv> env_;
};

struct ZoneCase {
  const char* zone;  // POSIX TZ: the offset is west of UTC, so "-2" is UTC+2
  CalendarTime expected;
};

TEST_F(ClockTest, LocalTimeFollowsTheZone) {
  // The same instant in three zones. Two hours east it is already 1 March, so month, day, day of
  // year and weekday all move on; ten hours west it is still the afternoon of the 29th. Days of
  // the year count from 1: 31 + 29 = 60.
  const ZoneCase cases[] = {
      {"UTC0", {2024, 2, 29, 60, 4, 23, 59, 58}},
      {"XST-2", {2024, 3, 1, 61, 5, 1, 59, 58}},
      {"YST10", {2024, 2, 29, 60, 4, 13, 59, 58}},
  };
  for (const ZoneCase& c : cases) {
    ScopedZone zone(c.zone);
    Clock::SetNowForTests(kLeapEvening);
    CalendarTime t = Clock::Local();
    EXPECT_EQ(t.year, c.expected.year) << c.zone;
    EXPECT_EQ(t.month, c.expected.month) << c.zone;
    EXPECT_EQ(t.day, c.expected.day) << c.zone;
    EXPECT_EQ(t.dayOfYear, c.expected.dayOfYear) << c.zone;
    EXPECT_EQ(t.dayOfWeek, c.expected.dayOfWeek) << c.zone;
    EXPECT_EQ(t.hour, c.expected.hour) << c.zone;
    EXPECT_EQ(t.minute, c.expected.minute) << c.zone;
    EXPECT_EQ(t.second, c.expected.second) << c.zone;
  }
}

TEST_F(ClockTest, UtcCalendarIgnoresTheZone) {
  ScopedZone zone("XST-2");
  // Two seconds after 23:59:58 is midnight UTC. If the zone were applied, the hour would be 2
  // instead of 0.
  CalendarTime t = Clock::Utc(kLeapEvening + seconds(2));
  EXPECT_EQ(t.year, 2024);
  EXPECT_EQ(t.month, 3);
  EXPECT_EQ(t.day, 1);
  EXPECT_EQ(t.dayOfYear, 61);
  EXPECT_EQ(t.hour, 0);
  EXPECT_EQ(t.minute, 0);
  EXPECT_EQ(t.second, 0);
}

}  // namespace
}  // namespace wildkin
