/*
 * Drives the clip player of one object, Deer, frame by frame at 60 frames a second and checks
 * which clips play, how far they are and what is recorded. The fixture adds four clips, of which
 * blink alone sits on layer 1, so that each test can tell effects within a layer from effects
 * across layers. Tests start clips with Play, CrossFade or PlayQueued, let frames pass and then
 * read the states and the history. Frame counts are chosen a little before and after a clip's end,
 * to leave room for rounding.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/animation.h"
#include "platform/engine/engine_all.h"

namespace wildkin {
namespace {

// Members are built in order: the engine has to exist before the object, and the object before its
// component. Each test gets its own set.
struct AnimationTest : testing::Test {
  Engine engine;
  GameObject* deer = GameObject::Create("Deer");
  Animation* anim = deer->AddComponent<Animation>();

  AnimationTest() {
    anim->AddClip("idle", 1.0f, WrapMode::Loop);
    anim->AddClip("walk", 1.0f, WrapMode::Loop);
    anim->AddClip("bite", 0.5f);  // Default -> Once
    anim->AddClip("blink", 0.25f)->layer = 1;
  }
  void Frames(int n) { engine.RunFrames(n); }
  // The clip names in the order they were started; a queued play appears under the clip's own
  // name, not that of its copy.
  std::vector<std::string> History() const {
    std::vector<std::string> out;
    for (const auto& r : anim->history()) out.push_back(r.clip);
    return out;
  }
};

TEST_F(AnimationTest, PlayStopsOthersOnTheSameLayerOnly) {
  anim->Play("idle");
  anim->Play("blink");
  // walk shares layer 0 with idle and so stops it, while blink on layer 1 goes on until StopAll.
  anim->Play("walk");
  EXPECT_TRUE(anim->IsPlaying("walk"));
  EXPECT_FALSE(anim->IsPlaying("idle"));
  EXPECT_TRUE(anim->IsPlaying("blink")) << "another layer";
  anim->Play("idle", PlayMode::StopAll);
  EXPECT_FALSE(anim->IsPlaying("blink"));
  EXPECT_FALSE(anim->IsPlaying("walk"));
  EXPECT_TRUE(anim->isPlaying());
  anim->Stop();
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_EQ(History(), (std::vector<std::string>{"idle", "blink", "walk", "idle"}));
}

TEST_F(AnimationTest, NonLoopingClipStopsAtItsEndInGameTime) {
  anim->Play("bite");
  // 28 frames are 0.467 s of the 0.5 s clip. The 100 frames at time scale 0 add nothing, and 3
  // more frames make 0.517 s, past the end.
  Frames(28);
  EXPECT_TRUE(anim->IsPlaying("bite"));
  Time::timeScale = 0.0f;
  Frames(100);
  EXPECT_TRUE(anim->IsPlaying("bite")) << "a paused game freezes it";
  EXPECT_NEAR((*anim)["bite"]->time, 28.0f / 60.0f, 1e-4f);
  Time::timeScale = 1.0f;
  Frames(3);
  EXPECT_FALSE(anim->IsPlaying("bite"));
  EXPECT_FLOAT_EQ((*anim)["bite"]->time, 0.0f) << "rewound at the end";
}

TEST_F(AnimationTest, PerClipSpeedScalesItsTime) {
  (*anim)["bite"]->speed = 2.0f;
  anim->Play("bite");
  // At double speed 13 frames move the clip by 26/60 = 0.433 s, or 0.867 of its length; after 16
  // frames it stands past 0.5 s and has stopped.
  Frames(13);
  EXPECT_TRUE(anim->IsPlaying("bite"));
  EXPECT_NEAR((*anim)["bite"]->normalizedTime(), 26.0f / 60.0f / 0.5f, 1e-4f);
  Frames(3);
  EXPECT_FALSE(anim->IsPlaying("bite"));
}

TEST_F(AnimationTest, WrapModesAtTheEnd) {
  struct Case {
    WrapMode mode;
    bool playing;
    float clipTime;
  };
  // 0.75 s into a 0.5 s clip.
  for (const Case& c : {Case{WrapMode::Loop, true, 0.25f}, Case{WrapMode::PingPong, true, 0.25f},
                        Case{WrapMode::ClampForever, true, 0.5f}, Case{WrapMode::Once, false, 0.0f}}) {
    // Past the end by 0.25 s, Loop is 0.25 s into its second round, PingPong is on its way back at
    // 0.5 - 0.25, ClampForever holds the last moment, and Once has stopped and rewound.
    AnimationState* bite = (*anim)["bite"];
    bite->wrapMode = c.mode;
    anim->Play("bite");
    Frames(45);
    EXPECT_EQ(anim->IsPlaying("bite"), c.playing) << static_cast<int>(c.mode);
    EXPECT_NEAR(bite->clipTime(anim->ResolvedWrapMode(*bite)), c.clipTime, 1e-3f) << static_cast<int>(c.mode);
    // Needed between the cases: playing a clip that still plays would not rewind it, and the next
    // case would start late.
    anim->Stop();
  }
  anim->wrapMode = WrapMode::Loop;
  (*anim)["bite"]->wrapMode = WrapMode::Default;
  anim->Play("bite");
  Frames(45);
  EXPECT_TRUE(anim->IsPlaying("bite")) << "Default takes the Animation's wrap mode";
}

TEST_F(AnimationTest, PlayingAPlayingClipDoesNotRewindIt) {
  anim->Play("walk");
  Frames(30);
  anim->Play("walk");
  EXPECT_NEAR((*anim)["walk"]->time, 0.5f, 1e-4f);
  anim->Stop("walk");
  EXPECT_FLOAT_EQ((*anim)["walk"]->time, 0.0f);
}

// blink is made to loop because its 0.25 s would otherwise end by itself before the last check, 31
// frames in, and hide whether the fade left layer 1 alone.
TEST_F(AnimationTest, CrossFadeBlendsInAndStopsTheOthersAfterwards) {
  (*anim)["blink"]->wrapMode = WrapMode::Loop;
  anim->Play("idle");
  anim->Play("blink");
  anim->CrossFade("walk", 0.5f);
  EXPECT_TRUE(anim->IsPlaying("idle"));
  EXPECT_FLOAT_EQ((*anim)["walk"]->weight, 0.0f);
  // 15 frames are 0.25 s, half of the fade, so both weights meet at 0.5; 31 frames are past its
  // end, and only then does idle stop.
  Frames(15);
  EXPECT_NEAR((*anim)["walk"]->weight, 0.5f, 1e-3f);
  EXPECT_NEAR((*anim)["idle"]->weight, 0.5f, 1e-3f);
  Frames(16);
  EXPECT_FLOAT_EQ((*anim)["walk"]->weight, 1.0f);
  EXPECT_FALSE(anim->IsPlaying("idle"));
  EXPECT_TRUE(anim->IsPlaying("blink")) << "another layer";
  EXPECT_EQ(anim->history().back().kind, Animation::PlayRecord::Kind::CrossFade);
}

TEST_F(AnimationTest, QueuedClipWaitsForTheOthersToComplete) {
  anim->Play("bite");
  AnimationState* queued = anim->PlayQueued("walk");
  ASSERT_NE(queued, nullptr);
  EXPECT_FALSE(queued->enabled);
  EXPECT_FALSE(anim->IsPlaying("walk"));
  // bite still has about two frames to go here. The queued copy may start only when it has ended,
  // three frames later.
  Frames(28);
  EXPECT_FALSE(anim->IsPlaying("walk"));
  Frames(3);
  EXPECT_FALSE(anim->IsPlaying("bite"));
  EXPECT_TRUE(anim->IsPlaying("walk")) << "the copy plays once bite is done";
  EXPECT_FALSE((*anim)["walk"]->enabled) << "it is a copy that plays, not the clip itself";
  EXPECT_EQ(History(), (std::vector<std::string>{"bite", "walk"}));
  EXPECT_EQ(anim->history().back().kind, Animation::PlayRecord::Kind::Queued);
}

TEST_F(AnimationTest, QueuedClipsPlayInTurnAndTheCopiesGoAway) {
  anim->PlayQueued("bite");  // nothing plays: starts now
  anim->PlayQueued("bite");
  anim->PlayQueued("walk");
  EXPECT_TRUE(anim->IsPlaying("bite"));
  // Each bite lasts 30 frames, so frame 31 falls into the second copy and frame 62 into walk. The
  // finished copies are removed, which leaves four clips and one copy.
  Frames(31);
  EXPECT_TRUE(anim->IsPlaying("bite")) << "the second copy";
  EXPECT_FALSE(anim->IsPlaying("walk"));
  Frames(31);
  EXPECT_TRUE(anim->IsPlaying("walk"));
  EXPECT_EQ(History(), (std::vector<std::string>{"bite", "bite", "walk"}));
  EXPECT_EQ(anim->states().size(), 5u) << "four clips and the playing copy";
  EXPECT_EQ(anim->GetClipCount(), 4);
}

TEST_F(AnimationTest, PlayingAnotherClipKeepsTheQueueButStoppingDropsIt) {
  anim->Play("bite");
  anim->PlayQueued("walk");
  // bite is already playing and is not rewound, so it still ends within the 31 frames, and the
  // walk queued before this call follows it.
  anim->Play("bite");
  Frames(31);
  EXPECT_TRUE(anim->IsPlaying("walk"));
  anim->Play("bite");
  anim->PlayQueued("idle");
  anim->Stop();
  // Long enough for bite to have ended and for a kept queue to have started idle. Only the four
  // clips remain as states.
  Frames(40);
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_EQ(anim->states().size(), 4u);
}

TEST_F(AnimationTest, PlayNowStartsACopyAtOnce) {
  anim->Play("walk");
  anim->Play("blink");
  AnimationState* copy = anim->PlayQueued("bite", QueueMode::PlayNow);
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->enabled);
  // The copy has a name of its own, yet IsPlaying("bite") answers for it too.
  EXPECT_NE(copy->name, "bite");
  EXPECT_TRUE(anim->IsPlaying("bite"));
  EXPECT_FALSE(anim->IsPlaying("walk"));
  EXPECT_TRUE(anim->IsPlaying("blink"));
  Frames(31);
  EXPECT_FALSE(anim->IsPlaying("bite"));
  // The copy stops at its end but is taken out of the state list by a later update, hence the
  // extra frame.
  Frames(1);
  EXPECT_EQ(anim->states().size(), 4u) << "the finished copy is gone";
}

TEST_F(AnimationTest, CrossFadingEveryFrameKeepsTheHistoryBoundedAndRecent) {
  // Alternating names make every call a new fade, so 10000 plays are recorded. The history may
  // drop old ones but must keep between 256 and 512. The last frame, 9999, is odd and so asks for
  // walk.
  for (int frame = 0; frame < 10000; ++frame) {
    anim->CrossFade(frame % 2 ? "walk" : "idle", 0.2f);
    Frames(1);
  }
  EXPECT_LE(anim->history().size(), 512u);
  ASSERT_GE(anim->history().size(), 256u);
  EXPECT_EQ(anim->history().back().clip, "walk") << "the last call is kept";
  EXPECT_EQ(anim->history()[anim->history().size() - 2].clip, "idle");
}

TEST_F(AnimationTest, AskingAgainForTheFadeUnderWayIsNoNewPlay) {
  anim->Play("idle");
  // The fade takes 12 frames, and the calls go on for 30. If each call started it afresh, idle
  // would never be faded out and the history would hold 30 entries of walk.
  for (int frame = 0; frame < 30; ++frame) {
    anim->CrossFade("walk", 0.2f);
    Frames(1);
  }
  EXPECT_EQ(History(), (std::vector<std::string>{"idle", "walk"}));
  EXPECT_TRUE(anim->IsPlaying("walk"));
  EXPECT_FALSE(anim->IsPlaying("idle")) << "the repeats did not hold the old clip";

  anim->Stop("walk");
  anim->CrossFade("walk", 0.2f);  // a clip that stopped fades in again
  anim->Play("idle");
  anim->CrossFade("walk", 0.2f);  // so does one another play came between
  EXPECT_EQ(History(), (std::vector<std::string>{"idle", "walk", "walk", "idle", "walk"}));
}

TEST_F(AnimationTest, UnknownClipsAreLoggedAndChangeNothing) {
  anim->Play("idle");
  ScopedLogCapture log;
  EXPECT_FALSE(anim->Play("fly"));
  EXPECT_EQ(anim->PlayQueued("fly"), nullptr);
  EXPECT_EQ((*anim)["fly"], nullptr);
  EXPECT_TRUE(anim->IsPlaying("idle"));
  EXPECT_TRUE(log.Contains("anim: Animation on 'Deer' has no clip 'fly'"));
  // Play, PlayQueued and the lookup have already asked for fly above, so the single message covers
  // those calls as well as these 60.
  for (int frame = 0; frame < 60; ++frame) anim->CrossFade("fly", 0.2f);
  anim->CrossFade("swim", 0.2f);
  EXPECT_EQ(log.Count("has no clip 'fly'"), 1u) << "a name asked for every frame is logged once";
  EXPECT_EQ(log.Count("has no clip 'swim'"), 1u);
}

TEST_F(AnimationTest, PlaysTheDefaultClipWhenEnabled) {
  anim->clip = "idle";
  // The clip's name was set after the component had been enabled, so the object is switched off
  // and on to enable it again.
  deer->SetActive(false);
  deer->SetActive(true);
  EXPECT_TRUE(anim->IsPlaying("idle"));
  anim->Stop();
  anim->playAutomatically = false;
  deer->SetActive(false);
  deer->SetActive(true);
  EXPECT_FALSE(anim->isPlaying());
  // Without a name, Play takes the default clip, even with automatic play turned off.
  EXPECT_TRUE(anim->Play());
  EXPECT_TRUE(anim->IsPlaying("idle"));
}

TEST_F(AnimationTest, MixingTransformsAreKeptPerClip) {
  auto* neck = GameObject::Create("neck", &deer->transform());
  AnimationState* bite = (*anim)["bite"];
  bite->AddMixingTransform(neck->transform());
  // The same transform again does not add a second entry; it replaces the recursive flag of the
  // first.
  bite->AddMixingTransform(neck->transform(), false);
  ASSERT_EQ(bite->mixingTransforms().size(), 1u);
  EXPECT_EQ(bite->mixingTransforms()[0].object.get(), neck);
  EXPECT_FALSE(bite->mixingTransforms()[0].recursive);
  EXPECT_TRUE((*anim)["idle"]->mixingTransforms().empty());
  bite->RemoveMixingTransform(neck->transform());
  EXPECT_TRUE(bite->mixingTransforms().empty());
}

}  // namespace
}  // namespace wildkin
