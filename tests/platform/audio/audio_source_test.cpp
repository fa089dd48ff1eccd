/*
 * Checks what an audio source reports about itself and what it leaves in the audio log. A test
 * sets fields on the source, starts a clip and moves game time on by running engine frames, 60 to
 * the second. It then reads the log for what was started and how loud, and isPlaying() for whether
 * it still sounds. Frame counts are chosen around the ends of the two fixture clips, so changing a
 * clip length means reworking them. Listener settings and the time scale are static, so a changed
 * value stays until something puts it back.
 */
#include <gtest/gtest.h>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_log.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine_all.h"

namespace wildkin {
namespace {

// Members initialise in declaration order, so the engine exists before the clips and the object
// are created, and it is destroyed after the clip handles. The fixture never deletes wolf or
// source itself.
struct AudioTest : testing::Test {
  Engine engine;
  std::shared_ptr<AudioClip> roar = AudioClip::Create("roar", 0.5f);  // 30 frames at 60 Hz
  // Lasts 6 frames at 60 Hz.
  std::shared_ptr<AudioClip> step = AudioClip::Create("step", 0.1f);
  GameObject* wolf = GameObject::Create("Wolf");
  AudioSource* source = wolf->AddComponent<AudioSource>();

  AudioTest() {
    // The listener's fields are static, so they are set here and again in the destructor;
    // otherwise a test that changes them would alter the next one.
    AudioListener::volume = 1.0f;
    AudioListener::pause = false;
    source->clip = roar;
  }
  ~AudioTest() override {
    AudioListener::volume = 1.0f;
    AudioListener::pause = false;
  }
  const std::vector<AudioLogEntry>& played() { return AudioLog::Current().entries(); }
};

TEST_F(AudioTest, PlayIsRecordedWithSourceClipAndTime) {
  // 6 frames at 60 Hz put the game clock at 0.1 s, the time expected in the entry.
  engine.RunFrames(6);
  source->volume = 0.8f;
  source->Play();
  ASSERT_EQ(played().size(), 1u);
  const AudioLogEntry& e = played()[0];
  EXPECT_EQ(e.kind, AudioLogEntry::Kind::Play);
  EXPECT_EQ(e.source, "Wolf");
  EXPECT_EQ(e.clip, "roar");
  EXPECT_NEAR(e.time, 0.1f, 1e-4f);
  EXPECT_FLOAT_EQ(e.volume, 0.8f);
  EXPECT_EQ(AudioLog::Current().Count("roar"), 1u);
}

TEST_F(AudioTest, PlayingEndsWhenTheClipLengthHasPassedInGameTime) {
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  // 28 of the clip's 30 frames, or about 0.47 s of 0.5 s. The 100 frames at time scale 0 add
  // nothing, and the last 3 bring the total to 31, just past the end.
  engine.RunFrames(28);
  EXPECT_TRUE(source->isPlaying());
  Time::timeScale = 0.0f;  // a paused game holds the sound where it is
  engine.RunFrames(100);
  EXPECT_TRUE(source->isPlaying());
  Time::timeScale = 1.0f;
  engine.RunFrames(3);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, PitchAndLoopChangeHowLongItPlays) {
  source->pitch = 2.0f;
  source->Play();
  // At pitch 2 the 0.5 s clip needs 0.25 s, which is 15 frames, so 16 is just past its end.
  engine.RunFrames(16);
  EXPECT_FALSE(source->isPlaying()) << "twice as fast ends in half the time";
  source->pitch = 1.0f;
  source->loop = true;
  source->Play();
  // 200 frames are about 3.3 s, more than six rounds of the clip, yet time() must stay within one
  // round.
  engine.RunFrames(200);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_LT(source->time(), roar->length);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, DisabledSourceOrInactiveObjectPlaysNothing) {
  struct Case {
    const char* what;
    bool disableSource;
    bool deactivateParent;
  };
  auto* parent = GameObject::Create("Pack");
  wolf->transform().SetParent(&parent->transform());
  // Otherwise switching the source or its parent back on would start the clip by itself, and the
  // second case would not find an empty log.
  source->playOnAwake = false;
  for (const Case& c : {Case{"source disabled", true, false}, Case{"parent inactive", false, true}}) {
    ScopedLogCapture log;
    source->SetEnabled(!c.disableSource);
    parent->SetActive(!c.deactivateParent);
    source->Play();
    source->PlayOneShot(step);
    EXPECT_TRUE(played().empty()) << c.what;
    EXPECT_FALSE(source->isPlaying()) << c.what;
    EXPECT_TRUE(log.Contains("audio: 'Wolf' cannot play while disabled or inactive")) << c.what;
    source->SetEnabled(true);
    parent->SetActive(true);
  }
}

TEST_F(AudioTest, DeactivatingStopsAndReactivatingPlaysOnAwakeAgain) {
  source->Play();
  wolf->SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  wolf->SetActive(true);
  EXPECT_TRUE(source->isPlaying()) << "playOnAwake";
  EXPECT_EQ(AudioLog::Current().Count("roar"), 2u);
  source->playOnAwake = false;
  wolf->SetActive(false);
  wolf->SetActive(true);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, OneShotsPlayOverTheClipAndEndOnTheirOwn) {
  source->volume = 0.5f;
  source->PlayOneShot(step, 0.5f);
  ASSERT_EQ(played().size(), 1u);
  EXPECT_EQ(played()[0].kind, AudioLogEntry::Kind::OneShot);
  // The source volume and the one-shot's own scale multiply: 0.5 * 0.5 = 0.25.
  EXPECT_FLOAT_EQ(played()[0].volume, 0.25f);
  EXPECT_TRUE(source->isPlaying());
  engine.RunFrames(7);
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  source->PlayOneShot(step);
  // 10 frames outlast the 6-frame one-shot but not the 30-frame clip.
  engine.RunFrames(10);
  EXPECT_TRUE(source->isPlaying()) << "the clip goes on after the one-shot";
}

TEST_F(AudioTest, ListenerVolumeAndMuteScaleWhatIsHeard) {
  struct Case {
    float listener;
    bool mute;
    float heard;
  };
  // The listener volume acts as if held to 0..1: 0.5 * 0.8 = 0.4, 3.0 counts as 1 and gives 0.8,
  // and -1.0 counts as 0. A silent play is still logged, with volume 0.
  for (const Case& c : {Case{0.5f, false, 0.4f}, Case{3.0f, false, 0.8f}, Case{-1.0f, false, 0.0f},
                        Case{1.0f, true, 0.0f}}) {
    AudioLog::Current().Clear();
    AudioListener::volume = c.listener;
    source->mute = c.mute;
    source->volume = 0.8f;
    source->Play();
    ASSERT_EQ(played().size(), 1u);
    EXPECT_FLOAT_EQ(played()[0].volume, c.heard) << c.listener << (c.mute ? " muted" : "");
  }
}

TEST_F(AudioTest, PauseHoldsThePlaceUntilUnPaused) {
  source->Play();
  engine.RunFrames(10);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  engine.RunFrames(100);
  source->UnPause();
  EXPECT_TRUE(source->isPlaying());
  // Only unpaused frames count: 10 + 18 = 28 is short of the clip's 30, and 3 more pass it.
  engine.RunFrames(18);
  EXPECT_TRUE(source->isPlaying());
  engine.RunFrames(3);
  EXPECT_FALSE(source->isPlaying());
  AudioListener::pause = true;
  source->Play();
  engine.RunFrames(100);
  EXPECT_TRUE(source->isPlaying()) << "a paused listener holds every source";
}

TEST_F(AudioTest, ClipAtPointPlaysFromATemporaryObject) {
  AudioSource::PlayClipAtPoint(step, {1.0f, 2.0f, 3.0f}, 0.5f);
  ASSERT_EQ(played().size(), 1u);
  EXPECT_EQ(played()[0].source, "One shot audio");
  GameObject* temp = GameObject::Find("One shot audio");
  ASSERT_NE(temp, nullptr);
  EXPECT_EQ(temp->transform().position(), glm::vec3(1.0f, 2.0f, 3.0f));
  engine.RunFrames(10);
  EXPECT_EQ(GameObject::Find("One shot audio"), nullptr);
}

}  // namespace
}  // namespace wildkin
