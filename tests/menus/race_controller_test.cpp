/*
 * Races a rival along a two-point path in a loaded game scene and checks when its arrival counts
 * as a loss. Rival wraps the components a test passes into scene objects, and OpenRace loads them
 * and keeps the controller in race. The tests then call StartRacing and EndRace themselves or let
 * the WaypointMover reach the end, and read the outcome from QuestManager's panels and the rival's
 * animation.
 */
#include "menus/race_controller.h"

#include "game_scene_fixture.h"
#include "platform/anim/animation.h"
#include "platform/anim/animator.h"
#include "platform/sdk/waypoint_mover.h"
#include "story/quest_manager.h"
#include "game/saved_progress.h"

namespace wildkin {
namespace {

std::string Rival(const std::string& components) {
  return R"({"name": "Path", "children": [{"name": "A", "transform": {"position": [0, 0, 2]}},
                                          {"name": "B", "transform": {"position": [0, 0, 4]}}]},
  {"name": "Rival", "components": [{"type": "WaypointMover", "fields": {"path": "Path", "speed": 20}}, )" +
         components + "]}";
}
constexpr const char* kAnimatorRival = R"({"type": "Animator", "fields": {"parameters": [
    {"name": "run", "type": "Bool"}, {"name": "fly", "type": "Bool"}]}},
  {"type": "RaceController", "fields": {"useAnimator": true, "UseFlying": true}})";
constexpr const char* kLegacyRival = R"({"type": "Animation", "fields": {"clips": [{"name": "idle"}, {"name": "run"}]}},
  {"type": "RaceController", "fields": {"idleAnim": "idle"}})";

class RaceTest : public MenuSceneTest {
 protected:
  // Can be called again within one test: a call loads a new scene and points race at the
  // controller in it. The tutorial value is saved before the load; 1 is what the tutorial leaves
  // when it ends.
  void OpenRace(const char* rival) {
    SavedProgress::SetTutorial(1);
    Open("GamePlay", GameSceneWith(Rival(rival)));
    race = GameObject::Find("Rival")->GetComponent<RaceController>();
    ASSERT_NE(race, nullptr);
  }
  RaceController* race = nullptr;
};

TEST_F(RaceTest, TheRivalsArrivalLosesOnlyWithoutACheckpointOrAWin) {
  struct Case {
    int checkPoints;
    bool won;
    bool lost;
  };
  for (const Case& c : {Case{0, false, true}, Case{1, false, false}, Case{0, true, false}}) {
    SCOPED_TRACE(::testing::Message() << c.checkPoints << " checkpoints, won " << c.won);
    OpenRace(kAnimatorRival);
    QuestManager& qm = *QuestManager::ins;
    qm.checkPoints = c.checkPoints;
    qm.SuccessPanel->SetActive(c.won);
    qm.GameBtns->SetActive(true);  // the race under way
    race->EndRace();
    EXPECT_EQ(qm.FailurePanel->activeSelf(), c.lost);
    EXPECT_EQ(qm.GameBtns->activeSelf(), !c.lost) << "a lost race takes the controls away";
  }
}

TEST_F(RaceTest, TheRivalReachingTheEndOfItsPathEndsTheRace) {
  OpenRace(kAnimatorRival);
  QuestManager& qm = *QuestManager::ins;
  race->StartRacing();
  // At speed 20 the 4 units from the start to B take 0.2 s, so 0.1 s is half way and 0.6 s is well
  // past the end.
  engine.RunSeconds(0.1f);
  EXPECT_FALSE(qm.FailurePanel->activeSelf()) << "still on its way";
  engine.RunSeconds(0.5f);
  EXPECT_TRUE(qm.FailurePanel->activeSelf()) << "arrived first: the race is lost";
  EXPECT_FALSE(race->anim->GetBool("fly"));
}

TEST_F(RaceTest, AFlyingRivalSetsItsFlags) {
  OpenRace(kAnimatorRival);
  Animator* anim = race->anim.get();
  ASSERT_NE(anim, nullptr);
  race->StartRacing();
  EXPECT_TRUE(anim->GetBool("fly"));
  EXPECT_FALSE(anim->GetBool("run"));
  EXPECT_TRUE(race->GetComponent<WaypointMover>()->isMoving);
  race->EndRace();
  EXPECT_FALSE(anim->GetBool("fly"));
  EXPECT_FALSE(anim->GetBool("run"));
}

// The Animation does own a clip called run, but the controller's fields name only idleAnim, so
// idle goes on playing while the mover carries the rival to B at z = 4.
TEST_F(RaceTest, ALegacyRivalWithoutARunClipStillRacesInItsIdleClip) {
  OpenRace(kLegacyRival);
  Animation* clips = race->GetComponent<Animation>();
  EXPECT_TRUE(clips->IsPlaying("idle"));
  race->StartRacing();
  engine.RunSeconds(0.5f);
  EXPECT_TRUE(clips->IsPlaying("idle"));
  EXPECT_FLOAT_EQ(race->transform().position().z, 4.0f) << "it ran its path to the end";
}

}  // namespace
}  // namespace wildkin
