/*
 * Decides at start whether the daily mission can be played, by comparing the stored date with
 * today's. A later day resets the progress to not played and stores the new date, but only once
 * the tutorial is done. PlayDailyMission then marks the mission as playing and loads the loading
 * scene.
 */
#include "menus/daily_mission_timer.h"

#include <cstdlib>
#include <string_view>

#include "menus/scene_names.h"
#include "platform/content/component_registry.h"
#include "platform/engine/engine_all.h"
#include "platform/ui/button.h"
#include "story/saved_progress.h"

namespace wildkin {

WILDKIN_REGISTER_COMPONENT(DailyMissionTimer);

// Debug builds allow the test date; others need the environment variable set to exactly "1". It is
// read once, when testDateAllowed is initialized.
bool DailyMissionTimer::TestDateAllowedByDefault() {
#ifndef NDEBUG
  return true;
#else
  const char* flag = std::getenv("WILDKIN_ALLOW_TEST_DATE");
  return flag && std::string_view(flag) == "1";
#endif
}

bool DailyMissionTimer::testDateAllowed = DailyMissionTimer::TestDateAllowedByDefault();

void DailyMissionTimer::SetPressable(bool on) {
  if (DailyMissionButton) DailyMissionButton->interactable = on;
}

CalendarTime DailyMissionTimer::Today() const {
  if (!Test) return SavedProgress::Today();
  if (!testDateAllowed) {
    Log::Warning("DailyMissionTimer: Test is set, but this build does not allow a test date; using today");
    return SavedProgress::Today();
  }
  if (const auto date = SavedProgress::ParseDateText(TestNewDate)) return *date;
  Log::Warningf("DailyMissionTimer: TestNewDate '{}' is not a date like 2026-12-23T00:00:00; using today", TestNewDate);
  return SavedProgress::Today();
}

void DailyMissionTimer::Start() {
  MissionStatus = SavedProgress::GetDMProgress();
  // Dates are stored from the real day, while Today() may give the test date; a test date can thus
  // start a new day without being saved.
  const CalendarTime realToday = SavedProgress::Today();
  if (!SavedProgress::HasCDate()) SavedProgress::SetCDate(SavedProgress::DateText(realToday));
  DateInLogs = SavedProgress::GetCDate();
  TodaysDate = Today();

  const auto saved = SavedProgress::ParseDateText(DateInLogs);
  // A damaged date (or one written in another form) must not keep the menu
  // from starting; it counts as a day gone by.
  bool newDay = !saved;
  if (saved) {
    SavedDate = *saved;
    // A clock set back gives a negative difference and starts no new day.
    newDay = SavedProgress::DaysBetween(SavedDate, TodaysDate) > 0;
  } else {
    Log::Warningf("DailyMissionTimer: stored C_Date '{}' is not a date; a new day begins", DateInLogs);
  }

  const bool tutorialDone = SavedProgress::GetTutorial() == 1;
  // Until the tutorial is done a valid stored date is left alone, so days that pass meanwhile
  // still count at the first start afterwards.
  if (newDay && tutorialDone) {
    SetPressable(true);
    MissionStatus = SavedProgress::kDailyNotPlayed;
    SavedProgress::SetDMProgress(SavedProgress::kDailyNotPlayed);
    SavedDate = realToday;
    SavedProgress::SetCDate(SavedProgress::DateText(realToday));
  } else if (!saved) {
    // Before the tutorial no day begins, but the damaged text is replaced.
    SavedDate = realToday;
    SavedProgress::SetCDate(SavedProgress::DateText(realToday));
  }

  if (SavedProgress::GetDMProgress() == SavedProgress::kDailyCompleted || !tutorialDone) SetPressable(false);
}

void DailyMissionTimer::PlayDailyMission() {
  int mission = SavedProgress::GetCurrentDM();
  // An index past the last mission wraps to the first, and the corrected value is saved.
  if (mission >= kMissionCount) mission = 0;
  SavedProgress::SetCurrentDM(mission);
  SavedProgress::SetDMProgress(SavedProgress::kDailyPlaying);
  SceneManager::LoadScene(scenes::kLoading);
}

}  // namespace wildkin
