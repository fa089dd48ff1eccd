#pragma once
// Beside the daily mission button of the main menu: opens daily missions once
// the tutorial is done, closes them for the day once one is finished, begins
// a new day's cycle when the calendar date has moved on, and starts the next
// mission. It meets the game scene only through "DM_Progress",
// "Current_DM" and "C_Date".

#include <string>

#include "platform/content/reflect.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/io/clock.h"

namespace wildkin {

struct Button;

class DailyMissionTimer : public Component {
 public:
  static constexpr int kMissionCount = 6;  // missions run 0..5, then from 0 again

  // Whether `Test` may replace today's date: on in development builds; a
  // release build turns it on with WILDKIN_ALLOW_TEST_DATE=1.
  static bool testDateAllowed;
  static bool TestDateAllowedByDefault();

  Ref<Button> DailyMissionButton;  // optional
  CalendarTime SavedDate;          // the day of the current cycle
  CalendarTime TodaysDate;         // today at midnight, or the test date
  std::string DateInLogs;          // the stored "C_Date" text
  int MissionStatus = 0;           // copy of "DM_Progress"
  bool Test = false;               // use TestNewDate as today (where allowed)
  std::string TestNewDate;         // e.g. "2026-12-24T00:00:00"

  void Start() override;
  void PlayDailyMission();

  template <class V>
  void Reflect(V& v) {
    v("DailyMissionButton", DailyMissionButton);
    v("DateInLogs", DateInLogs);
    v("MissionStatus", MissionStatus);
    v("Test", Test);
    v("TestNewDate", TestNewDate);
  }

  static void Methods(MethodTable& m) { m.Add("PlayDailyMission", &DailyMissionTimer::PlayDailyMission); }

 private:
  CalendarTime Today() const;
  void SetPressable(bool on);
};

}  // namespace wildkin
