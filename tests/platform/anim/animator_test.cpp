/*
 * Drives the state machine of one object, Fox, and checks its parameters, triggers, transitions,
 * cross fades and layers. The fixture adds three states, and the first, Idle, is the one the
 * animator starts in. Tests set parameters or call Play and CrossFade, let frames of 1/60 s pass
 * and then read the current state and the history. Order within a frame matters for triggers:
 * TriggerSetter updates before the animator, so it shows how long a trigger set in the middle of a
 * frame stays readable.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/engine/engine_all.h"

namespace wildkin {
namespace {

using Type = AnimatorControllerParameterType;
using Mode = AnimatorCondition::Mode;

struct AnimatorTest : testing::Test {
  Engine engine;
  GameObject* fox = GameObject::Create("Fox");
  Animator* anim = fox->AddComponent<Animator>();

  AnimatorTest() {
    anim->AddState("Idle", 1.0f);
    anim->AddState("Run", 0.5f);
    // The last argument turns looping off; Idle and Run loop.
    anim->AddState("Attack", 0.5f, false);
  }
  void Frames(int n) { engine.RunFrames(n); }
  // The states entered on one layer, in order, with the default state as the first entry.
  std::vector<std::string> Played(int layer = 0) const {
    std::vector<std::string> out;
    for (const auto& r : anim->history())
      if (r.layer == layer) out.push_back(r.state);
    return out;
  }
};

TEST_F(AnimatorTest, ParametersKeepTheirTypes) {
  // None of these parameters was added beforehand: setting one creates it with the type of the
  // setter. AddParameter does the same without a value, so Health reads 0.
  anim->SetBool("Grounded", true);
  anim->SetInteger("Combo", 3);
  anim->SetFloat("Speed", 2.5f);
  anim->SetTrigger("Jump");
  EXPECT_TRUE(anim->GetBool("Grounded"));
  EXPECT_EQ(anim->GetInteger("Combo"), 3);
  EXPECT_FLOAT_EQ(anim->GetFloat("Speed"), 2.5f);
  EXPECT_TRUE(anim->GetTrigger("Jump"));
  anim->SetBool("Grounded", false);
  EXPECT_FALSE(anim->GetBool("Grounded"));
  anim->AddParameter("Health", Type::Float);
  EXPECT_TRUE(anim->HasParameter("Health"));
  EXPECT_FLOAT_EQ(anim->GetFloat("Health"), 0.0f);
  EXPECT_FALSE(anim->HasParameter("Nothing"));
  EXPECT_FALSE(anim->GetBool("Nothing")) << "an unset parameter reads its default";
}

TEST_F(AnimatorTest, WrongTypeReadsAndWritesAreLoggedAndIgnored) {
  anim->SetBool("Grounded", true);
  anim->SetFloat("Speed", 2.5f);
  anim->SetInteger("Combo", 3);
  ScopedLogCapture log;
  // Each read gives the default of the type asked for, 0 or false, and the two writes below leave
  // the stored values as they were. The four reads make the four messages counted at the end:
  // Grounded as float, Speed as int, Combo as bool and Grounded as trigger.
  EXPECT_FLOAT_EQ(anim->GetFloat("Grounded"), 0.0f);
  EXPECT_EQ(anim->GetInteger("Speed"), 0) << "a float is not read as an int";
  EXPECT_FALSE(anim->GetBool("Combo"));
  EXPECT_FALSE(anim->GetTrigger("Grounded"));
  anim->SetInteger("Speed", 7);
  anim->SetTrigger("Grounded");
  EXPECT_FLOAT_EQ(anim->GetFloat("Speed"), 2.5f);
  EXPECT_TRUE(anim->GetBool("Grounded"));
  EXPECT_TRUE(log.Contains("anim: Animator on 'Fox': parameter 'Grounded' is a bool, not a float"));
  EXPECT_TRUE(log.Contains("parameter 'Speed' is a float, not a int"));
  // The write of Speed and the trigger on Grounded repeat earlier messages,
  // which are logged once.
  EXPECT_EQ(log.Count("anim: Animator on 'Fox'"), 4u);
}

TEST_F(AnimatorTest, UnusedTriggerIsDroppedByTheNextFramesUpdate) {
  // Runs a first update, so that the frame below is an ordinary one and not the animator's first.
  Frames(1);
  anim->SetTrigger("Jump");
  EXPECT_TRUE(anim->GetTrigger("Jump"));
  Frames(1);
  EXPECT_FALSE(anim->GetTrigger("Jump"));
  anim->SetTrigger("Jump");
  anim->ResetTrigger("Jump");
  EXPECT_FALSE(anim->GetTrigger("Jump"));
}

// Sets a trigger from its Update, which runs before the animator's (its pool
// was made first), and reads it back in the following frames.
struct TriggerSetter : Component {
  Animator* anim = nullptr;
  int frame = 0;
  std::vector<bool> seenAtUpdate;
  void Update() override {
    // Reads before it sets, so an entry shows what the earlier frames left behind and not the
    // trigger set in the same call.
    seenAtUpdate.push_back(anim->GetTrigger("Hit"));
    if (++frame == 2) anim->SetTrigger("Hit");
  }
};

TEST(AnimatorTriggers, TriggerSetInAnUpdateLastsUntilTheNextFramesAnimatorUpdate) {
  Engine engine;
  auto* go = GameObject::Create("Bear");
  auto* setter = go->AddComponent<TriggerSetter>();
  setter->anim = go->AddComponent<Animator>();
  engine.RunFrames(4);
  // Set in frame 2 after that frame's read, the trigger outlives the animator's update of frame 2,
  // is seen in frame 3 and is dropped by the update of frame 3, so frame 4 reads false.
  EXPECT_EQ(setter->seenAtUpdate, (std::vector<bool>{false, false, true, false}));
}

TEST_F(AnimatorTest, TransitionUsesUpTheTrigger) {
  // An empty from name means any state. The second transition has no conditions and leaves Attack
  // by exit time alone, at 1.0 of its length.
  anim->AddTransition({"", "Attack", {{Mode::If, "Attack", 0.0f}}, false, 1.0f, 0.0f, 0});
  anim->AddTransition({"Attack", "Idle", {}, true, 1.0f, 0.0f, 0});
  Frames(1);
  anim->SetTrigger("Attack");
  Frames(1);
  EXPECT_TRUE(anim->IsInState("Attack"));
  EXPECT_FALSE(anim->GetTrigger("Attack"));
  // Attack lasts 0.5 s, or 30 frames: 28 frames later it still plays, and 31 frames later it has
  // left.
  Frames(28);
  EXPECT_TRUE(anim->IsInState("Attack"));
  Frames(3);
  EXPECT_TRUE(anim->IsInState("Idle")) << "leaves at its exit time";
  EXPECT_EQ(Played(), (std::vector<std::string>{"Idle", "Attack", "Idle"}));
}

TEST(AnimatorTriggers, TransitionTakenInTheFrameTheTriggerWasSetUsesItUp) {
  Engine engine;
  auto* go = GameObject::Create("Bear");
  auto* setter = go->AddComponent<TriggerSetter>();  // sets "Hit" in frame 2, before the animator runs
  Animator* anim = go->AddComponent<Animator>();
  setter->anim = anim;
  anim->AddState("Idle", 1.0f);
  anim->AddState("Flinch", 1.0f);
  anim->AddTransition({"", "Flinch", {{Mode::If, "Hit", 0.0f}}, false, 1.0f, 0.0f, 0});
  // The trigger is set and used within frame 2. Left unused it would still read true here, as the
  // test with TriggerSetter alone shows, so a false value proves that the transition took it.
  engine.RunFrames(2);
  EXPECT_TRUE(anim->IsInState("Flinch"));
  EXPECT_FALSE(anim->GetTrigger("Hit")) << "the transition took it, not the end of the next frame";
}

TEST_F(AnimatorTest, ConditionsOnFloatsIntsAndBools) {
  // Both conditions have to hold: with Speed at 1.0 and Grounded still unset, the first frame
  // stays in Idle.
  anim->AddTransition({"Idle", "Run", {{Mode::Greater, "Speed", 0.1f}, {Mode::If, "Grounded", 0.0f}}, false, 1, 0, 0});
  anim->AddTransition({"Run", "Idle", {{Mode::Less, "Speed", 0.1f}}, false, 1, 0, 0});
  anim->AddTransition({"", "Attack", {{Mode::Equals, "Combo", 2.0f}}, false, 1, 0, 0});
  anim->SetFloat("Speed", 1.0f);
  Frames(1);
  EXPECT_TRUE(anim->IsInState("Idle")) << "not grounded";
  anim->SetBool("Grounded", true);
  Frames(1);
  EXPECT_TRUE(anim->IsInState("Run"));
  anim->SetFloat("Speed", 0.0f);
  Frames(1);
  EXPECT_TRUE(anim->IsInState("Idle"));
  anim->SetInteger("Combo", 2);
  Frames(1);
  EXPECT_TRUE(anim->IsInState("Attack"));
  // Combo is still 2 and the transition starts from any state, Attack included, so without a rule
  // against re-entry each of these frames would add another Attack to the history.
  Frames(5);
  EXPECT_EQ(Played(), (std::vector<std::string>{"Idle", "Run", "Idle", "Attack"})) << "no transition into itself";
}

TEST_F(AnimatorTest, PlaySwitchesTheCurrentState) {
  EXPECT_EQ(anim->GetCurrentStateName(), "Idle") << "the first state is the default";
  anim->Play("Run");
  EXPECT_TRUE(anim->IsInState("Run"));
  EXPECT_FALSE(anim->IsInState("Idle"));
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Run"));
  ScopedLogCapture log;
  // An unknown state or layer is logged and leaves the current state alone; neither call reaches
  // the history.
  anim->Play("Fly");
  EXPECT_TRUE(anim->IsInState("Run"));
  EXPECT_TRUE(log.Contains("anim: Animator on 'Fox' has no state 'Fly' on layer 0"));
  anim->Play("Run", 3);
  EXPECT_TRUE(log.Contains("anim: Animator on 'Fox' has no layer 3"));
  EXPECT_EQ(Played(), (std::vector<std::string>{"Idle", "Run"}));
}

TEST_F(AnimatorTest, NormalizedTimeFollowsGameTimeSpeedAndLength) {
  anim->Play("Run");  // 0.5 s long
  // 15 frames are 0.25 s, half of Run. At double speed the next 15 add a whole round, giving 1.5.
  // At time scale 0 nothing is added until the unscaled mode, back at speed 1, adds another 0.5.
  Frames(15);
  EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-3f);
  anim->speed = 2.0f;
  Frames(15);
  EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.5f, 1e-3f) << "loops count on";
  Time::timeScale = 0.0f;
  Frames(30);
  EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.5f, 1e-3f);
  anim->updateMode = AnimatorUpdateMode::UnscaledTime;
  anim->speed = 1.0f;
  Frames(15);
  Time::timeScale = 1.0f;
  EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 2.0f, 1e-3f);
}

TEST_F(AnimatorTest, PlayingTheCurrentStateKeepsItsTimeUnlessOneIsGiven) {
  anim->Play("Run");
  Frames(15);
  // Without a time the state runs on from 0.5; with 0.0 it restarts. Only the first and last of
  // the four Play calls change the state, and the history shows that asking for the current one is
  // not recorded each time.
  anim->Play("Run");
  EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-3f);
  anim->Play("Run", 0, 0.0f);
  EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
  anim->Play("Idle", 0, 0.25f);
  EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
  EXPECT_EQ(Played(), (std::vector<std::string>{"Idle", "Run", "Run", "Idle"}));
}

TEST_F(AnimatorTest, ClipCountIsZeroOneOrTwoWhileCrossFading) {
  // Adding a state to a layer creates that layer, so layer 2 is unknown until Wave is added.
  anim->AddState("Swim", 1.0f, true, 1);
  EXPECT_EQ(anim->GetCurrentClipCount(2), 0) << "no such layer";
  anim->AddState("Wave", 1.0f, true, 2);
  anim->SetEnabled(false);
  EXPECT_EQ(anim->GetCurrentClipCount(0), 0) << "a disabled animator plays nothing";
  anim->SetEnabled(true);
  EXPECT_EQ(anim->GetCurrentClipCount(0), 1);
  anim->CrossFadeInFixedTime("Run", 0.25f);
  EXPECT_EQ(anim->GetCurrentClipCount(0), 2);
  EXPECT_EQ(anim->GetCurrentClipCount(1), 1) << "other layers are not fading";
  EXPECT_TRUE(anim->IsInTransition(0));
  EXPECT_TRUE(anim->IsInState("Idle")) << "the state being left is current during the fade";
  EXPECT_EQ(anim->GetNextAnimatorStateInfo(0).name, "Run");
  // The fade of 0.25 s takes 15 frames, so 14 are just inside it and 16 just past it. Run has then
  // played for 16 frames, or 0.533 of its length.
  Frames(14);
  EXPECT_EQ(anim->GetCurrentClipCount(0), 2);
  Frames(2);
  EXPECT_EQ(anim->GetCurrentClipCount(0), 1);
  EXPECT_TRUE(anim->IsInState("Run"));
  EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 16.0f / 60.0f / 0.5f, 1e-3f)
      << "the new state played during the fade";
  // CrossFade's duration is a fraction of the current state's length (0.5 s).
  anim->CrossFade("Idle", 0.5f);
  // Half of Run's 0.5 s is again 0.25 s, so the same 14 and 16 frames stand on either side of the
  // end.
  Frames(14);
  EXPECT_EQ(anim->GetCurrentClipCount(0), 2);
  Frames(2);
  EXPECT_EQ(anim->GetCurrentClipCount(0), 1);
  anim->CrossFade("Attack", 0.0f);
  EXPECT_EQ(anim->GetCurrentClipCount(0), 1) << "no duration: at once";
  EXPECT_TRUE(anim->IsInState("Attack"));
}

TEST_F(AnimatorTest, ReEnablingReturnsToTheDefaultState) {
  anim->Play("Run");
  anim->SetBool("Grounded", true);
  fox->SetActive(false);
  // A switched-off animator has no current state, so its name is empty. Switching it on starts at
  // Idle and not at Run, which was playing before.
  EXPECT_EQ(anim->GetCurrentStateName(), "");
  fox->SetActive(true);
  EXPECT_EQ(anim->GetCurrentStateName(), "Idle");
  EXPECT_TRUE(anim->GetBool("Grounded")) << "parameters are kept";
}

}  // namespace
}  // namespace wildkin
