#pragma once
// The base of every game test fixture: a fresh engine and an in-memory store
// per test, and the statics the engine does not own put back to the value a
// new app run starts with, before the test and again after it.

#include <gtest/gtest.h>

#include "ads/ad_available.h"
#include "ads/ad_settings.h"
#include "ads/ads_sequence.h"
#include "game/rewarded_ads.h"
#include "behaviours/sound_manager.h"
#include "enemies/spawn_enemy.h"
#include "enemies/spawn_system.h"
#include "game/global_condition_c.h"
#include "kidcare/kid_care_system.h"
#include "menus/daily_mission_timer.h"
#include "menus/inappurchase.h"
#include "menus/main_menu.h"
#include "platform/audio/audio_listener.h"
#include "platform/engine/application.h"
#include "platform/engine/engine_all.h"
#include "platform/input/input.h"
#include "platform/kit/bullet_status_c.h"
#include "platform/sdk/ads/simulated_ads.h"
#include "platform/sdk/analytics.h"
#include "platform/store/stores.h"
#include "player/ai_friend_c.h"
#include "player/attack_trigger_c.h"
#include "player/game_play.h"
#include "player/player_animation_c.h"
#include "player/player_mecanim_animation_c.h"
#include "player/player_status.h"
#include "player/spawn_player_c.h"
#include "promo/icon_cross_promo.h"
#include "promo/promo_image.h"
#include "promo/reader.h"
#include "promo/show_icon_promo.h"
#include "services/fb_analytics.h"
#include "story/consent_panel.h"
#include "story/quest_manager.h"

namespace wildkin::test {

// The statics left outside the engine, at their start values: the hooks
// whoever owns the process installs. The game's published instances (`ins`),
// its world-wide flags, the ally flinch gate and the platform settings it
// writes (volume, cursor, touch-as-mouse) are engine-owned
// (platform/engine/engine_owned.h), and every new engine resets Time, so
// each test's fresh engine starts them clean.
inline void ResetGameStatics() {
  RewardedAds::service = nullptr;
  ConsentPanel::quitApplication = nullptr;
  Application::ResetQuit();
  // The menus' test-date switch, read once per process from the build.
  DailyMissionTimer::testDateAllowed = DailyMissionTimer::TestDateAllowedByDefault();
  Analytics::SetDependencyCheck(nullptr);
  // The feed document the reader kept for the rest of the run.
  Reader::xmlObj.reset();

  // Ads live for the whole app run: what the feed found, the networks'
  // loaded statuses, the settings file once read, and the simulated SDKs
  // with their thread and the events they posted.
  AdsSequence::Internet_Available = false;
  adAvailable::ResetStatuses();
  AdSettings::Reset();
  SimulatedAds::Reset();
  MainThread::Clear();
}

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Stores::OpenInMemory();
    ResetGameStatics();
  }
  void TearDown() override {
    ResetGameStatics();
    Stores::Close();
  }

  // Runs frames until `done` holds (at most `limit` frames); the frames run.
  template <class Pred>
  int RunUntil(Pred done, int limit) {
    int n = 0;
    while (!done() && n < limit) {
      engine.RunFrames(1);
      ++n;
    }
    return n;
  }

  // A base subobject, so it is made before any member of the derived fixture
  // and gone after all of them.
  Engine engine;
};

}  // namespace wildkin::test
