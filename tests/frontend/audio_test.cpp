// Sounds the game starts are mixed from content/audio/ (SDL's dummy device
// here); loudness falls with distance; a clip with no file is logged once.

#include <gtest/gtest.h>

#include "frontend/audio_player.h"
#include "frontend/settings.h"
#include "frontend_fixture.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"

namespace wildkin::test {
namespace {

TEST(AudioPlayerTest, LoudnessFallsWithDistance) {
  EXPECT_FLOAT_EQ(AudioPlayer::Attenuation(0.0f), 1.0f);
  EXPECT_FLOAT_EQ(AudioPlayer::Attenuation(2.0f), 1.0f);
  EXPECT_GT(AudioPlayer::Attenuation(10.0f), AudioPlayer::Attenuation(30.0f));
  EXPECT_FLOAT_EQ(AudioPlayer::Attenuation(60.0f), 0.0f);
  EXPECT_FLOAT_EQ(AudioPlayer::Attenuation(500.0f), 0.0f);
}

TEST_F(FrontEndTest, PlayedClipsSoundAndMissingOnesAreLoggedOnce) {
  AudioPlayer player;
  ASSERT_TRUE(player.Open()) << "SDL's dummy audio driver should always open";
  SceneManager::RegisterScene("Noisy", [] {
    GameObject* go = Engine::Current().CreateObject("Bell", nullptr);
    Engine::Current().AddComponent<AudioSource>(*go)->playOnAwake = false;
  });
  ASSERT_TRUE(SceneManager::LoadSceneNow("Noisy"));
  Frames(1);
  ScopedLogCapture log;
  AudioSource* source = GameObject::Find("Bell")->GetComponent<AudioSource>();
  const Settings settings;
  source->PlayOneShot(AudioClip::Create("coin", 0.3f));
  source->PlayOneShot(AudioClip::Create("no_such_sound", 0.3f));
  source->PlayOneShot(AudioClip::Create("no_such_sound", 0.3f));
  player.Update(settings, glm::vec3(0.0f));
  EXPECT_EQ(player.voiceCount(), 1);
  EXPECT_EQ(log.Count("sound \"no_such_sound\""), 1u);
  // A name that tries to leave the audio folder is refused like a missing one.
  source->PlayOneShot(AudioClip::Create("../models/wolf", 0.3f));
  player.Update(settings, glm::vec3(0.0f));
  EXPECT_EQ(log.Count("sound \"../models/wolf\""), 1u);
}

}  // namespace
}  // namespace wildkin::test
