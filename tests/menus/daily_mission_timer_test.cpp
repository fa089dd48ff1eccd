/*
 * Checks when the daily mission button starts a new day, when it can be pressed and which mission
 * it plays. The fixture fixes the clock at one known noon, and the tests seed the tutorial,
 * progress and date keys before opening the menu, because the day check has already run when
 * OpenMenu returns. The results are then read back from the same keys and from the button.
 */
#include "menus/daily_mission_timer.h"

#include "menu_scene_test.h"
#include "platform/io/clock.h"
#include "platform/ui/button.h"
#include "story/saved_progress.h"

namespace wildkin {
namespace {

constexpr const char* kMenu = R"({"objects": [
  {"name": "DailyMission", "components": [{"type": "Button"},
    {"type": "DailyMissionTimer", "fields": {"DailyMissionButton": "DailyMission", "Test": TEST, "TestNewDate": "DATE"}}]}
]})";

// Noon of 23 December 2026 (local time), so the day is the same in any zone
// the tests run in.
Clock::TimePoint Noon() {
  std::tm tm{};
  tm.tm_year = 2026 - 1900;
  // Months count from 0 here, so 11 is December; the -1 in tm_isdst leaves daylight saving for
  // mktime to work out.
  tm.tm_mon = 11;
  tm.tm_mday = 23;
  tm.tm_hour = 12;
  tm.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

class DailyMissionTimerTest : public MenuSceneTest {
 protected:
  // The clock is fixed before a menu can open and released in the destructor, so later tests do
  // not see the December date.
  DailyMissionTimerTest() { Clock::SetNowForTests(Noon()); }
  ~DailyMissionTimerTest() override { Clock::UseSystemClock(); }

  DailyMissionTimer* OpenMenu(bool test = false, const std::string& testDate = "") {
    std::string scene = kMenu;
    // The search is case-sensitive, so it finds the bare TEST and not the field name Test. The
    // value goes in as a JSON boolean without quotes, while DATE already stands inside quotes.
    scene.replace(scene.find("TEST"), 4, test ? "true" : "false");
    scene.replace(scene.find("DATE"), 4, testDate);
    Open("MainMenu", scene);
    return GameObject::Find("DailyMission")->GetComponent<DailyMissionTimer>();
  }
  bool Pressable() { return GameObject::Find("DailyMission")->GetComponent<Button>()->interactable; }
};

// The day check as seen from the keys it reads and writes.
TEST_F(DailyMissionTimerTest, DayCheck) {
  struct Case {
    const char* what;
    int tutorial;
    const char* storedDate;  // null: no "C_Date" yet
    int progress;
    int progressAfter;
    const char* dateAfter;
    bool pressable;
  };
  const char* today = "2026-12-23T00:00:00";
  const Case cases[] = {
      {"first start", 0, nullptr, 0, 0, today, false},
      {"yesterday, mission finished: a new day", 1, "2026-12-22T00:00:00", 2, 0, today, true},
      {"today, mission finished", 1, today, 2, 2, today, false},
      {"today, mission under way", 1, today, 1, 1, today, true},
      {"a date in the future is no new day", 1, "2026-12-30T00:00:00", 2, 2, "2026-12-30T00:00:00", false},
      {"last year", 1, "2025-12-23T00:00:00", 2, 0, today, true},
      {"before the tutorial no day begins", 0, "2026-12-22T00:00:00", 2, 2, "2026-12-22T00:00:00", false},
      {"a damaged date begins a new day", 1, "22/12/2026 00:00", 2, 0, today, true},
      {"a damaged date is replaced before the tutorial", 0, "garbage", 0, 0, today, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An empty store for each case lets a null storedDate mean an absent key, and keeps the date
    // written by the case before from being read.
    Stores::Progress().DeleteAll();
    SavedProgress::SetTutorial(c.tutorial);
    SavedProgress::SetDMProgress(c.progress);
    if (c.storedDate) SavedProgress::SetCDate(c.storedDate);
    OpenMenu();
    EXPECT_EQ(SavedProgress::GetDMProgress(), c.progressAfter);
    EXPECT_EQ(Stores::Progress().GetString("C_Date", "none"), c.dateAfter);
    EXPECT_EQ(Pressable(), c.pressable);
  }
}

TEST_F(DailyMissionTimerTest, TheTestDateActsAsTheNextDayButStoresTheRealDate) {
  SavedProgress::SetTutorial(1);
  SavedProgress::SetDMProgress(2);
  SavedProgress::SetCDate("2026-12-23T00:00:00");
  // Against the stored 23rd, the test date of the 24th counts as a new day, so progress falls from
  // 2 to 0 and the button can be pressed.
  OpenMenu(true, "2026-12-24T00:00:00");
  EXPECT_EQ(SavedProgress::GetDMProgress(), 0);
  EXPECT_TRUE(Pressable());
  EXPECT_EQ(SavedProgress::GetCDate(), "2026-12-23T00:00:00") << "the real date, also with the test date";
}

TEST_F(DailyMissionTimerTest, TheTestDateIsIgnoredWhereTheBuildDoesNotAllowIt) {
  DailyMissionTimer::testDateAllowed = false;
  SavedProgress::SetTutorial(1);
  SavedProgress::SetDMProgress(2);
  SavedProgress::SetCDate("2026-12-23T00:00:00");
  ScopedLogCapture log;
  OpenMenu(true, "2026-12-24T00:00:00");
  EXPECT_EQ(SavedProgress::GetDMProgress(), 2);
  EXPECT_FALSE(Pressable());
  EXPECT_TRUE(log.Contains("does not allow a test date"));
}

TEST_F(DailyMissionTimerTest, PlayingStartsTheNextMissionInACycleOfSix) {
  struct Case {
    int stored;
    int played;
  };
  // Indexes 0 and 5 are kept, while 6 and 9 both start again at 0. A remainder by six would turn 9
  // into 3, so this is a reset and not a wrap.
  for (const Case& c : {Case{0, 0}, Case{5, 5}, Case{6, 0}, Case{9, 0}}) {
    SCOPED_TRACE(c.stored);
    SavedProgress::SetTutorial(1);
    SavedProgress::SetCurrentDM(c.stored);
    DailyMissionTimer* timer = OpenMenu();
    timer->PlayDailyMission();
    EXPECT_EQ(SavedProgress::GetCurrentDM(), c.played);
    EXPECT_EQ(SavedProgress::GetDMProgress(), SavedProgress::kDailyPlaying);
    EXPECT_EQ(SceneAfterAFrame(), "Loading");
  }
}

}  // namespace
}  // namespace wildkin
