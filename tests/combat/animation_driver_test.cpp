/*
 * Tests the components that turn input and combat state into animation, stamina and camera
 * changes. One fixture covers the state-machine driver, whose animator parameters and mana are
 * read after running time; the other covers the clip-based driver, whose play history shows what
 * it started. The last tests cover aim switching. Input set by a test is seen from the next frame
 * on, so tests run a frame between setting it and measuring. The running flags and freeze switches
 * are static and shared, while combat state is read from the attack controller on the same animal.
 */
#include <gtest/gtest.h>

#include <string>

#include "combat/switch_aim_mode_c.h"
#include "combat/upper_body_animation_mix_c.h"
#include "platform/anim/animation.h"
#include "platform/kit/follow_camera.h"
#include "tests/combat/combat_scene.h"

namespace wildkin {
namespace {

class MecanimDriverTest : public test::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    MakeAnimal();
    animator = animal->AddComponent<Animator>();
    animator->AddState("idle", 1.0f);
    animator->AddState("jump", 1.0f);
    animator->AddState("slash", 0.5f, false);
    stat->maxMana = 100;
    driver = animal->AddComponent<PlayerMecanimAnimationC>();
  }

  void Run(float seconds) { engine.RunSeconds(seconds); }
  // The key is held for two frames because input shows one frame late, and the release gets its
  // own frame so that the next press counts as new.
  void PressR() {
    input.PressKey(KeyCode::R);
    engine.RunFrames(2);
    input.ReleaseKey(KeyCode::R);
    engine.RunFrames(1);
  }

  Animator* animator = nullptr;
  PlayerMecanimAnimationC* driver = nullptr;
};

TEST_F(MecanimDriverTest, RunningForwardTenSecondsSpendsThirtyMana) {
  engine.RunFrames(1);
  stat->mana = 50.0f;
  PlayerMecanimAnimationC::isRunning = true;
  input.SetAxis("Vertical", 1.0f);
  engine.RunFrames(1);  // the axis shows from the next frame
  // Set again because the frame above may already have changed it. From here 10 seconds at 3 mana
  // a second leave 50 - 30 = 20.
  stat->mana = 50.0f;
  Run(10.0f);
  EXPECT_NEAR(stat->mana, 20.0f, 0.05f);
  EXPECT_TRUE(PlayerMecanimAnimationC::isRunning);
}

TEST_F(MecanimDriverTest, LowManaFallsBackToWalkingWithinASecond) {
  engine.RunFrames(1);
  PressR();
  ASSERT_TRUE(PlayerMecanimAnimationC::isRunning);
  EXPECT_TRUE(animator->GetBool("isRunning"));
  input.SetAxis("Vertical", 1.0f);
  engine.RunFrames(1);
  // Running stops once mana drops below 5, so 7 leaves 2 to spend: at 3 / 60 = 0.05 a frame that
  // takes about 40 frames.
  stat->mana = 7.0f;
  int frames = 0;
  // The cap of 120 frames turns a run that never stops into a failed check instead of an endless
  // loop.
  while (PlayerMecanimAnimationC::isRunning && frames < 120) {
    engine.RunFrames(1);
    ++frames;
  }
  EXPECT_LE(frames, 60) << "running must stop within one second";
  EXPECT_GE(frames, 39) << "2 mana at 3 per second last two thirds of a second";
  EXPECT_FALSE(animator->GetBool("isRunning"));
  EXPECT_LT(stat->mana, 5.0f);
  // One frame's cost is 0.05, so the first value below 5 is about 4.95. A lower value would mean
  // that running went on too long.
  EXPECT_GT(stat->mana, 4.9f);
  Run(1.0f);
  EXPECT_NEAR(stat->mana, 4.95f + 6.0f, 0.1f) << "walking refills at 6 per second";
}

TEST_F(MecanimDriverTest, AnythingButRunningForwardRefillsUpToTheMaximum) {
  struct Case {
    const char* what;
    bool running;
    float vertical;
  };
  for (const Case& c : {Case{"standing", false, 0.0f}, Case{"walking", false, 1.0f}, Case{"running back", true, -1.0f}}) {
    SCOPED_TRACE(c.what);
    // The flag belongs to the class and keeps its value between cases, so each case sets it anew.
    // Running backwards counts as not running forward and must refill.
    PlayerMecanimAnimationC::isRunning = c.running;
    input.SetAxis("Vertical", c.vertical);
    engine.RunFrames(1);
    stat->mana = 40.0f;
    Run(2.0f);
    // Two seconds at 6 a second: 40 + 12 = 52.
    EXPECT_NEAR(stat->mana, 52.0f, 0.2f);
    Run(10.0f);
    EXPECT_GE(stat->mana, 100.0f);
    // Ten more seconds would give 112 if nothing stopped the refill. The last step may carry mana
    // past the maximum, but by no more than one frame's share.
    EXPECT_LT(stat->mana, 100.0f + PlayerMecanimAnimationC::kManaRegen / 60.0f + 1e-3f);
  }
}

TEST_F(MecanimDriverTest, AxesDriveTheMovementFloatsOnTheGround) {
  input.SetAxis("Horizontal", -0.5f);
  input.SetAxis("Vertical", 0.75f);
  engine.RunFrames(3);
  EXPECT_FLOAT_EQ(animator->GetFloat("horizontal"), -0.5f);
  EXPECT_FLOAT_EQ(animator->GetFloat("vertical"), 0.75f);
}

TEST_F(MecanimDriverTest, AttackAnimationClearsTheJumpAndPlaysAtOnce) {
  engine.RunFrames(1);
  animator->SetBool("jump", true);
  driver->AttackAnimation("slash");
  // No frame runs between the call and the checks, so both the cleared flag and the new state have
  // to be in place when the call returns.
  EXPECT_FALSE(animator->GetBool("jump"));
  EXPECT_TRUE(animator->IsInState("slash"));
  driver->SetWeaponType(2, "idle");
  EXPECT_EQ(animator->GetInteger("weaponType"), 2);
  EXPECT_TRUE(animator->IsInState("idle"));
}

TEST_F(MecanimDriverTest, PausedGameTimeChangesNoStamina) {
  PlayerMecanimAnimationC::isRunning = true;
  input.SetAxis("Vertical", 1.0f);
  engine.RunFrames(1);
  stat->mana = 30.0f;
  Time::timeScale = 0.0f;
  // Both directions are tried while time stands still: first the running drain, then the walking
  // refill. A per-frame amount not scaled by time would show in either half.
  engine.RunFrames(120);
  EXPECT_FLOAT_EQ(stat->mana, 30.0f);
  PlayerMecanimAnimationC::isRunning = false;
  engine.RunFrames(120);
  EXPECT_FLOAT_EQ(stat->mana, 30.0f);
}

TEST_F(MecanimDriverTest, WhileAttackingOrFlinchingOnlyTheHurtFlagFollows) {
  auto* atk = animal->AddComponent<AttackTriggerC>();
  atk->freeze = true;  // keep the controller itself out of the way
  engine.RunFrames(1);
  EXPECT_TRUE(atk->useMecanim) << "the driver tells the controller what drives the model";
  struct Case {
    bool casting;
    bool flinch;
  };
  for (const Case& c : {Case{true, false}, Case{false, true}}) {
    SCOPED_TRACE(c.casting ? "attacking" : "flinching");
    input.SetAxis("Vertical", 0.0f);
    // The axis is brought to 0 and given time to reach the animator before the flags go up. The
    // previous case leaves it at 1, which would hide whether the update was really held back.
    engine.RunFrames(2);
    atk->isCasting = c.casting;
    atk->flinch = c.flinch;
    input.SetAxis("Vertical", 1.0f);
    stat->mana = 40.0f;
    engine.RunFrames(30);
    // The axis is now 1 but the animator still has the old 0, so movement input is ignored. Mana
    // staying at 40 shows that neither drain nor refill runs.
    EXPECT_FLOAT_EQ(animator->GetFloat("vertical"), 0.0f);
    EXPECT_EQ(animator->GetBool("hurt"), c.flinch);
    EXPECT_FLOAT_EQ(stat->mana, 40.0f);
    atk->isCasting = false;
    atk->flinch = false;
    engine.RunFrames(2);
    // Clearing the flags is enough for the held-back axis to come through; no new input is needed.
    EXPECT_FLOAT_EQ(animator->GetFloat("vertical"), 1.0f);
    EXPECT_FALSE(animator->GetBool("hurt"));
  }
}

class LegacyDriverTest : public test::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    MakeAnimal();
    anim = animal->AddComponent<Animation>();
    for (const char* clip : {"Idle", "Run", "Right", "Left", "Back", "Hurt", "DJump"}) anim->AddClip(clip, 1.0f, WrapMode::Loop);
    driver = animal->AddComponent<PlayerAnimationC>();
    // The driver finds its clips by the names in these fields, so each has to match a clip added
    // above.
    driver->idle = "Idle";
    driver->run = "Run";
    driver->right = "Right";
    driver->left = "Left";
    driver->back = "Back";
    driver->hurt = "Hurt";
    driver->doubleJump = "DJump";
  }

  std::string Last() const { return anim->history().empty() ? "" : anim->history().back().clip; }

  Animation* anim = nullptr;
  PlayerAnimationC* driver = nullptr;
};

TEST_F(LegacyDriverTest, ClipFollowsTheAxes) {
  struct Case {
    float h, v;
    const char* clip;
  };
  // Values of 0.05 are too small to count and give idle. When both axes are large the sideways
  // clip wins, so (0.8, 0.8) plays Right and not Run.
  const Case cases[] = {{0.5f, 0.0f, "Right"}, {-0.5f, 0.0f, "Left"}, {0.0f, 0.5f, "Run"},
                        {0.0f, -0.5f, "Back"}, {0.05f, 0.05f, "Idle"}, {0.8f, 0.8f, "Right"},
                        {-0.8f, -0.8f, "Left"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.h << ", " << c.v);
    input.SetAxis("Horizontal", c.h);
    input.SetAxis("Vertical", c.v);
    engine.RunFrames(2);
    EXPECT_EQ(Last(), c.clip);
    EXPECT_EQ(anim->history().back().kind, Animation::PlayRecord::Kind::CrossFade);
  }
}

TEST_F(LegacyDriverTest, PausedGameTimePlaysNothing) {
  engine.RunFrames(1);
  const size_t played = anim->history().size();
  Time::timeScale = 0.0f;
  input.SetAxis("Vertical", 1.0f);
  // With the axis pushed and the freeze switch on, neither the movement path nor the turn to idle
  // may start a clip while time stands still.
  GlobalConditionC::freezeAll = true;
  engine.RunFrames(10);
  EXPECT_EQ(anim->history().size(), played);
}

TEST_F(LegacyDriverTest, FreezeTurnsTheAnimalToIdle) {
  for (EngineOwned<bool>* flag : {&GlobalConditionC::freezeAll, &GlobalConditionC::freezePlayer}) {
    input.SetAxis("Vertical", 1.0f);
    engine.RunFrames(2);
    // Running has to be established first, or the idle clip below could be left over from the
    // start. Clearing the flag at the end of the loop lets the second switch begin from running
    // again.
    ASSERT_EQ(Last(), "Run");
    *flag = true;
    engine.RunFrames(2);
    EXPECT_EQ(Last(), "Idle");
    *flag = false;
  }
}

TEST_F(LegacyDriverTest, OffTheGroundTheClipIsLeftAlone) {
  // Lifted high above the ground: it falls for seconds before it lands.
  engine.RunFrames(1);
  animal->transform().SetPosition(glm::vec3(0, 40, 0));
  engine.RunFrames(2);
  // Counted after two frames in the air, so a clip started before the driver noticed the lift does
  // not matter.
  const size_t played = anim->history().size();
  input.SetAxis("Vertical", 1.0f);
  engine.RunFrames(3);
  EXPECT_EQ(anim->history().size(), played);
}

TEST_F(LegacyDriverTest, RunAndWalkButtonsSetSpeedsAndSwapButtons) {
  auto* runBtn = GameObject::Create("RunBtn");
  auto* walkBtn = GameObject::Create("WalkBtn");
  walkBtn->SetActive(false);
  driver->runBtn = runBtn;
  driver->walkBtn = walkBtn;
  // Backing up has its own speed limit, lower than the running speed, which is why that clip is
  // checked apart from the other three.
  driver->backMaxAnimationSpeed = 0.8f;
  auto* atk = animal->AddComponent<AttackTriggerC>();
  // Set to the wrong value on purpose: the driver has to clear it on its first frame, since this
  // animal is moved by clips.
  atk->useMecanim = true;
  atk->freeze = true;
  engine.RunFrames(1);
  EXPECT_FALSE(atk->useMecanim);
  EXPECT_EQ(anim->GetClip("Hurt")->layer, PlayerAnimationC::kHurtLayer);

  driver->runBtnPressed();
  EXPECT_TRUE(PlayerAnimationC::isRunning);
  EXPECT_FALSE(runBtn->activeSelf());
  EXPECT_TRUE(walkBtn->activeSelf());
  // The run button sets these clips to 2.5 and the walk button brings them back to 1.5.
  for (const char* clip : {"Run", "Right", "Left"}) EXPECT_FLOAT_EQ(anim->GetClip(clip)->speed, 2.5f) << clip;
  EXPECT_FLOAT_EQ(anim->GetClip("Back")->speed, 0.8f);

  driver->walkBtnPressed();
  EXPECT_FALSE(PlayerAnimationC::isRunning);
  EXPECT_TRUE(runBtn->activeSelf());
  EXPECT_FALSE(walkBtn->activeSelf());
  for (const char* clip : {"Run", "Right", "Left"}) EXPECT_FLOAT_EQ(anim->GetClip(clip)->speed, 1.5f) << clip;

  driver->DoubleJumpAnimation();
  EXPECT_EQ(anim->GetClip("DJump")->layer, PlayerAnimationC::kDoubleJumpLayer);
  EXPECT_TRUE(anim->IsPlaying("DJump"));
}

TEST_F(LegacyDriverTest, UpperBodyMixStopsAtTheFirstEmptySlot) {
  auto* spine = GameObject::Create("Spine", &animal->transform());
  // The mixing clips live on the animal itself here, so it also serves as the main model.
  stat->mainModel = animal;
  auto* mix = animal->AddComponent<UpperBodyAnimationMixC>();
  mix->upperBody = spine->transform();
  // The empty third slot ends the list, so "Back" after it is never given the spine as a mixing
  // transform. "Run" is not listed and must stay unmixed as well.
  mix->animationFile = {"Right", "Left", "", "Back"};
  engine.RunFrames(1);
  for (const char* clip : {"Right", "Left"}) {
    ASSERT_EQ(anim->GetClip(clip)->mixingTransforms().size(), 1u) << clip;
    EXPECT_EQ(anim->GetClip(clip)->mixingTransforms()[0].object.get(), spine);
  }
  EXPECT_TRUE(anim->GetClip("Back")->mixingTransforms().empty());
  EXPECT_TRUE(anim->GetClip("Run")->mixingTransforms().empty());
}

class SwitchAimTest : public test::CombatTest {};

TEST_F(SwitchAimTest, KeyPTogglesTheCameraBetweenBodyAndZoomPoint) {
  MakeAnimal();
  auto* camObj = GameObject::Create("MainCamera");
  auto* cam = camObj->AddComponent<FollowCamera>();
  auto* zoom = GameObject::Create("Zoom", &animal->transform());
  auto* atk = animal->AddComponent<AttackTriggerC>();
  atk->Maincam = camObj->transform();
  atk->cameraZoomPoint = zoom->transform();
  atk->freeze = true;
  animal->AddComponent<SwitchAimModeC>();
  engine.RunFrames(1);
  // Set after the first frame, so the toggle starts from a known mode whatever the start-up code
  // chose.
  atk->aimingType = AttackTriggerC::AimType::Normal;

  // Two frames down and one up make a single complete press, so each call toggles once.
  auto pressP = [&] {
    input.PressKey(KeyCode::P);
    engine.RunFrames(2);
    input.ReleaseKey(KeyCode::P);
    engine.RunFrames(1);
  };
  pressP();
  EXPECT_EQ(atk->aimingType, AttackTriggerC::AimType::Raycast);
  // Aiming follows the zoom point at height 1.2 with the lock on. The second press must undo all
  // of it: back to the body, height 1.6, lock off.
  EXPECT_EQ(cam->target.get(), &zoom->transform());
  EXPECT_FLOAT_EQ(cam->targetHeight, 1.2f);
  EXPECT_TRUE(cam->lockOn);
  pressP();
  EXPECT_EQ(atk->aimingType, AttackTriggerC::AimType::Normal);
  EXPECT_EQ(cam->target.get(), &animal->transform());
  EXPECT_FLOAT_EQ(cam->targetHeight, 1.6f);
  EXPECT_FALSE(cam->lockOn);
}

}  // namespace
}  // namespace wildkin
