#pragma once
// The base of every game test fixture: a fresh engine and an in-memory store
// per test, and every shared static of the game put back to the value a new
// app run starts with, before the test and again after it.

#include <gtest/gtest.h>

#include "ads/ad_available.h"
#include "ads/ad_settings.h"
#include "ads/ads_sequence.h"
#include "ads/rewarded_ads.h"
#include "behaviours/sound_manager.h"
#include "combat/attack_trigger_c.h"
#include "combat/player_animation_c.h"
#include "combat/player_mecanim_animation_c.h"
#include "enemies/spawn_enemy.h"
#include "enemies/spawn_system.h"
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
#include "player/game_play.h"
#include "player/global_condition_c.h"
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

// Every static the game code keeps between frames, and the engine statics the
// game code writes, at their start values. A static added to the game belongs
// here, or the fixtures leak it from one test into the next.
inline void ResetGameStatics() {
  // Hub references to the live component of each kind.
  QuestManager::ins.Reset();
  GamePlay::ins.Reset();
  PlayerStatus::ins.Reset();
  AttackTriggerC::ins.Reset();
  KidCareSystem::ins.Reset();
  SpawnSystem::ins.Reset();
  SoundManager::ins.Reset();
  MainMenu::instance.Reset();
  inappurchase::ins.Reset();
  AdsSequence::instance.Reset();
  Promo_Image::ins.Reset();
  Icon_CrossPromo::ins.Reset();
  Show_IconPromo::ins.Reset();
  FbAnalytics::f_base.Reset();
  Icon_CrossPromo::current_No = 0;
  Reader::xmlObj.reset();

  // Flags and counters shared by scripted sequences, companions and spawners.
  GlobalConditionC::eventVar.fill(0);
  GlobalConditionC::freezeAll = false;
  GlobalConditionC::freezePlayer = false;
  GlobalConditionC::interacting = false;
  GlobalConditionC::playerId = 0;
  AIfriendC::mateIsEating = false;
  AIfriendC::mateFound = false;
  AIfriendC::distanceFromMate = 0.0f;
  PlayerAnimationC::isRunning = false;
  PlayerMecanimAnimationC::isRunning = false;
  spawnEnemy::stopEnemy = false;
  SpawnPlayerC::onLoadGame = false;

  // Ads: what the feed found, the networks' loaded statuses, the settings
  // file once read, and the simulated SDKs with their thread and events.
  AdsSequence::Internet_Available = false;
  adAvailable::ResetStatuses();
  AdSettings::Reset();
  SimulatedAds::Reset();
  MainThread::Clear();

  // Hooks installed by whoever owns the process (or, for the flinch gate,
  // by the first companion to wake).
  RewardedAds::service = nullptr;
  ConsentPanel::quitApplication = nullptr;
  BulletStatusC::allyFlinchGate = nullptr;
  Analytics::SetDependencyCheck(nullptr);
  DailyMissionTimer::testDateAllowed = DailyMissionTimer::TestDateAllowedByDefault();
  Application::ResetQuit();

  // Engine statics the game writes: pause and slow motion, the muted
  // listener, the cursor lock, the touch-as-mouse switch of the care screen.
  Time::timeScale = 1.0f;
  AudioListener::volume = 1.0f;
  Cursor::lockState = CursorLockMode::None;
  Cursor::visible = true;
  Input::simulateMouseWithTouches = true;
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
