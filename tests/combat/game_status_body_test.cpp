// What a companion's or an enemy's death leaves behind: its AI switched off,
// its colliders and motor off, and, when the AI animates through the
// state-machine animator, a retagged body removed after its own delay.

#include <string>

#include "combat/game_status_c.h"
#include "enemies/ai_set_c.h"
#include "enemies/patrolling_ai_c.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/box_collider.h"
#include "platform/ui/canvas.h"
#include "player/ai_friend_c.h"
#include "tests/combat/status_scene.h"

namespace wildkin::test {
namespace {

// The fields the death handling reads, set the same way on either AI.
template <class Ai>
Ai* AddAi(GameObject& go, bool useMecanim, Animator* animator, GameObject* target) {
  auto* ai = go.AddComponent<Ai>();
  ai->useMecanim = useMecanim;
  ai->animator = animator;
  ai->followTarget = &target->transform();
  return ai;
}

struct BodyCase {
  const char* what;
  const char* tag;
  bool useMecanim;
  float removedAfter;  // seconds; 0: the body stays
};

class BodyTest : public StatusTest, public ::testing::WithParamInterface<BodyCase> {};

TEST_P(BodyTest, DeathSwitchesTheCharacterOffAndLeavesItsBody) {
  const BodyCase& c = GetParam();
  const bool enemy = std::string(c.tag) == "Enemy";
  StatusScene s = BuildStatusScene(engine, {.target = "Nothing"});
  engine.BeginBuild();
  GameStatusC* stat = AddEnemy("Lynx", 40);
  GameObject& go = stat->gameObject();
  go.SetTag(c.tag);
  go.AddComponent<BoxCollider>();
  auto* animator = go.AddComponent<Animator>();
  auto* canvasGo = GameObject::Create("HealthCanvas", &go.transform());
  auto* canvas = canvasGo->AddComponent<Canvas>();
  auto* sound = canvasGo->AddComponent<AudioSource>();
  GameObject* prey = GameObject::Create("Prey");
  Component* ai = nullptr;
  Component* patrol = nullptr;
  if (enemy) {
    auto* enemyAi = AddAi<AIsetC>(go, c.useMecanim, animator, prey);
    enemyAi->HealthCanvas = canvas;
    ai = enemyAi;
    patrol = go.AddComponent<PatrollingAiC>();
  } else {
    ai = AddAi<AIfriendC>(go, c.useMecanim, animator, prey);
  }
  engine.EndBuild();
  engine.RunFrames(1);
  // The enemy AI hides its bar until it is engaged; show it as in a fight.
  canvas->SetEnabled(true);
  sound->SetEnabled(true);
  Ref<GameObject> body = &go;

  stat->OnDamage(1000, 0);

  EXPECT_FALSE(ai->enabled());
  EXPECT_FALSE(go.GetComponent<CharacterController>()->enabled());
  EXPECT_FALSE(go.GetComponent<CharacterMotor>()->enabled());
  EXPECT_FALSE(go.GetComponent<BoxCollider>()->enabled());
  if (patrol) {
    EXPECT_FALSE(patrol->enabled());
  }
  // Only the enemy AI owns the health canvas.
  EXPECT_EQ(canvas->enabled(), !enemy);
  EXPECT_EQ(sound->enabled(), !enemy);
  EXPECT_EQ(animator->GetTrigger("isDead"), c.useMecanim);
  const TransformRef& target = enemy ? static_cast<AIsetC*>(ai)->followTarget : static_cast<AIfriendC*>(ai)->followTarget;
  EXPECT_EQ(target.get() == nullptr, c.useMecanim);
  EXPECT_EQ(go.tag(), c.useMecanim ? std::string("Untagged") : std::string(c.tag));
  // An enemy pays its rewards even when its body was retagged; a companion none.
  EXPECT_EQ(s.quest->currentScore > 0, enemy);
  EXPECT_EQ(stat->enabled(), !enemy);

  if (c.removedAfter > 0.0f) {
    engine.RunFrames(static_cast<int>(c.removedAfter * 60.0f) - 5);
    EXPECT_TRUE(body) << "removed early";
    engine.RunFrames(10);
    EXPECT_FALSE(body);
  } else {
    engine.RunFrames(11 * 60);
    EXPECT_TRUE(body);
  }
}

INSTANTIATE_TEST_SUITE_P(Characters, BodyTest,
                         ::testing::Values(BodyCase{"companion, state machine", "Ally", true, 5.0f},
                                           BodyCase{"companion, legacy clips", "Ally", false, 0.0f},
                                           BodyCase{"enemy, state machine", "Enemy", true, 10.0f},
                                           BodyCase{"enemy, legacy clips", "Enemy", false, 0.0f}),
                         [](const auto& info) {
                           std::string n = info.param.what;
                           for (char& ch : n)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

}  // namespace
}  // namespace wildkin::test
