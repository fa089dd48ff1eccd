/*
 * Checks when a probe in front of the player takes movement control away and when the stick gives
 * it back. The fixture builds a motor, an attack controller and a detector with one probe; a test
 * then adds an obstacle box, sets the vertical axis through Push and reads canControl. Pushing
 * forward at a listed tag within reach clears the flag and pulling back sets it, while a resting
 * stick or a running attack leaves it as it was.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/engine_all.h"
#include "platform/input/input_feed.h"
#include "platform/kit/character_motor.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/character_controller.h"
#include "player/attack_trigger_c.h"
#include "player/obstruction_detector.h"
#include "tests/support/game_test.h"

namespace wildkin {
namespace {

// The player at the origin facing +z, its detector below it with one probe
// point just in front of its capsule.
class ObstructionTest : public test::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    player = GameObject::Create("Wolf");
    player->AddComponent<CharacterController>();
    motor = player->AddComponent<CharacterMotor>();
    motor->readInput = false;  // the player stays put; only the control flag matters here
    // No floor is built, so falling is switched off to keep the probe level with the obstacle.
    motor->movement.gravity = 0.0f;
    motor->movement.maxFallSpeed = 0.0f;
    attacker = player->AddComponent<AttackTriggerC>();

    GameObject* holder = GameObject::Create("Probes", &player->transform());
    // The holder stays inactive while the probe and the tags are added. The detector collects its
    // probes on becoming active, so waking it earlier would leave it without any.
    holder->SetActive(false);
    GameObject* probe = GameObject::Create("Probe", &holder->transform());
    probe->transform().SetLocalPosition(glm::vec3(0.0f, 1.0f, 0.6f));
    detector = holder->AddComponent<ObstructionDetector>();
    detector->obstacleTags = {"Wall", "Building"};
    holder->SetActive(true);
  }

  // Something `gap` units ahead of the probe, tagged `tag`.
  GameObject* AddObstacle(const char* tag, float gap) {
    GameObject* go = GameObject::Create("Obstacle");
    go->SetTag(tag);
    // The box is 0.2 thick, so its centre lies 0.1 behind the near face. A gap of 0.5 puts the
    // face at z 1.1 and the centre at 1.2.
    go->transform().SetPosition(glm::vec3(0.0f, 1.0f, 0.6f + gap + 0.1f));
    go->AddComponent<BoxCollider>()->size = glm::vec3(4.0f, 4.0f, 0.2f);
    return go;
  }

  void Push(float vertical) {
    stick.SetAxis("Vertical", vertical);
    engine.RunFrames(2);
  }

  InputFeed stick;
  GameObject* player = nullptr;
  CharacterMotor* motor = nullptr;
  AttackTriggerC* attacker = nullptr;
  ObstructionDetector* detector = nullptr;
};

TEST_F(ObstructionTest, BecomingActiveNamesItselfAndFindsItsProbesAndThePlayer) {
  EXPECT_EQ(detector->gameObject().name(), ObstructionDetector::kObjectName);
  ASSERT_EQ(detector->probePoints().size(), 1u);
  EXPECT_EQ(detector->probePoints()[0]->gameObject().name(), "Probe");
  EXPECT_EQ(detector->Controller.get(), motor);
  EXPECT_EQ(detector->Attacker.get(), attacker);
}

struct ProbeCase {
  const char* what;
  const char* tag;
  float gap;       // from the probe to the obstacle's face
  float vertical;  // stick
  bool control;    // the motor's control afterwards
};

class ObstructionProbeTest : public ObstructionTest, public ::testing::WithParamInterface<ProbeCase> {};

TEST_P(ObstructionProbeTest, ForwardIntoAListedObstacleTakesControlAway) {
  const ProbeCase& c = GetParam();
  AddObstacle(c.tag, c.gap);
  Push(c.vertical);
  EXPECT_EQ(motor->canControl, c.control);
}

// The gaps bracket the probe's reach: a face 0.9 away is seen, one 1.5 away is not. The 0.3 stick
// shows that a partial push is enough.
INSTANTIATE_TEST_SUITE_P(
    Probes, ObstructionProbeTest,
    ::testing::Values(ProbeCase{"WallAhead", "Wall", 0.5f, 1.0f, false},
                      ProbeCase{"BuildingAhead", "Building", 0.9f, 0.3f, false},
                      ProbeCase{"WallBeyondReach", "Wall", 1.5f, 1.0f, true},
                      ProbeCase{"UnlistedTag", "Props", 0.5f, 1.0f, true},
                      ProbeCase{"BackingAway", "Wall", 0.5f, -1.0f, true}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(ObstructionTest, PullingBackGivesControlBackAndARestingStickKeepsIt) {
  AddObstacle("Wall", 0.5f);
  Push(1.0f);
  ASSERT_FALSE(motor->canControl);
  Push(0.0f);
  EXPECT_FALSE(motor->canControl) << "a stick at rest changes nothing";
  Push(-0.5f);
  EXPECT_TRUE(motor->canControl);
  Push(0.0f);
  EXPECT_TRUE(motor->canControl);
}

// An attack freezes the flag in both directions: first a forward push fails to take control, then
// a pull back fails to return it.
TEST_F(ObstructionTest, DuringAnAttackNothingChanges) {
  AddObstacle("Wall", 0.5f);
  attacker->isAttacking = true;
  Push(1.0f);
  EXPECT_TRUE(motor->canControl);
  attacker->isAttacking = false;
  Push(1.0f);
  EXPECT_FALSE(motor->canControl);
  attacker->isAttacking = true;
  Push(-1.0f);
  EXPECT_FALSE(motor->canControl);
}

TEST_F(ObstructionTest, WithoutObstacleTagsNothingObstructs) {
  AddObstacle("Wall", 0.2f);
  // Cleared after the detector woke, so the test passes only if the list is read at probing time
  // and not copied at wake-up.
  detector->obstacleTags.clear();
  Push(1.0f);
  EXPECT_TRUE(motor->canControl);
}

TEST_F(ObstructionTest, AProbeTurnedAwayDoesNotSeeTheWall) {
  AddObstacle("Wall", 0.5f);
  // Half a turn about y points the probe at -z while the player still faces the wall, so the
  // probe's own direction is what counts.
  detector->probePoints()[0]->SetLocalRotation(Euler(0.0f, 180.0f, 0.0f));
  Push(1.0f);
  EXPECT_TRUE(motor->canControl);
}

}  // namespace
}  // namespace wildkin
