/*
 * Runs the volumes that hurt or destroy on contact through an engine with colliders, then reads
 * positions, health and which objects survive. A flying shot and a volume carried by its shooter
 * both take their hit effect from a BulletStatusC on the same object, and a child volume copies
 * the damage rolled by its master. The effects carry a tag of their own, so the tests count them
 * by tag. Objects expected to vanish are watched through a Ref, which turns false once the object
 * is gone.
 */
#include <gtest/gtest.h>

#include <memory>

#include "combat/bullet.h"
#include "combat/bullet_child_get_damage_c.h"
#include "combat/bullet_set_parent_c.h"
#include "combat/bullet_shot_c.h"
#include "combat/damage_area_c.h"
#include "platform/kit/bullet_status_c.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "tests/combat/combat_scene.h"

namespace wildkin {
namespace {

class ProjectileTest : public test::CombatTest {
 protected:
  // A tagged solid thing with a collider, for the projectile to meet.
  GameObject* Obstacle(const char* name, const char* tag, const glm::vec3& at) {
    auto* go = GameObject::Create(name);
    go->SetTag(tag);
    go->transform().SetPosition(at);
    go->AddComponent<SphereCollider>()->radius = 0.5f;
    return go;
  }

  // The default rotation is the identity, which makes the shot fly along +z. carrier, body and
  // shot point at the parts of the latest projectile only.
  GameObject* Projectile(const glm::vec3& at, const glm::quat& rotation = glm::quat(1, 0, 0, 0)) {
    auto* go = GameObject::Create("FireBall");
    go->transform().SetPositionAndRotation(at, rotation);
    auto* col = go->AddComponent<SphereCollider>();
    col->radius = 0.25f;
    // A trigger reports the meeting without being stopped by the solid thing.
    col->isTrigger = true;
    carrier = go->AddComponent<BulletStatusC>();
    carrier->hitEffect = effect;
    body = go->AddComponent<Rigidbody>();
    shot = go->AddComponent<BulletShotC>();
    return go;
  }

  int EffectsMade() const { return static_cast<int>(GameObject::FindGameObjectsWithTag("Effect").size()); }

  std::shared_ptr<const Template> effect =
      std::make_shared<CodeTemplate>("HitEffect", [](GameObject& root) { root.SetTag("Effect"); });
  BulletStatusC* carrier = nullptr;
  Rigidbody* body = nullptr;
  BulletShotC* shot = nullptr;
};

TEST_F(ProjectileTest, ShotFliesTwentyUnitsInItsFirstSecondThenIsGone) {
  // Turned to face +x: the flight follows the projectile's own forward axis.
  GameObject* go = Projectile(glm::vec3(0.0f, 1.0f, 0.0f), glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
  Ref<GameObject> ref = go;
  // At 20 units per second 30 frames give 10 units and 58 give 19.33. The last check comes at
  // frame 62, just past the lifetime.
  engine.RunFrames(30);
  ASSERT_TRUE(ref);
  EXPECT_TRUE(body->isKinematic) << "gravity must not bend the flight";
  EXPECT_NEAR(go->transform().position().x, 10.0f, 0.4f);
  EXPECT_NEAR(go->transform().position().z, 0.0f, 1e-3f);
  EXPECT_NEAR(go->transform().position().y, 1.0f, 1e-3f);
  engine.RunFrames(28);
  ASSERT_TRUE(ref);
  EXPECT_NEAR(go->transform().position().x, 19.33f, 0.4f);
  engine.RunFrames(4);
  EXPECT_FALSE(ref) << "the lifetime of 1 s has run out";
}

TEST_F(ProjectileTest, ShotPassesWallsAndPropsAndStopsAtTheFirstEnemy) {
  Obstacle("Wall", "Wall", glm::vec3(0, 1, 3));
  Obstacle("Crate", "Props", glm::vec3(0, 1, 6));
  GameObject* enemy = Obstacle("Wolf", "Enemy", glm::vec3(0, 1, 12));
  // Turned so that the effect's rotation can be told from the shot's own, which is the identity.
  enemy->transform().SetRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)));
  Ref<GameObject> ref = Projectile(glm::vec3(0, 1, 0));

  engine.RunFrames(25);  // about 8 units: past the wall and the crate
  ASSERT_TRUE(ref);
  EXPECT_EQ(EffectsMade(), 0);
  // 40 frames would carry the shot 13.3 units; it touches the enemy at 12 - 0.5 - 0.25 = 11.25,
  // after about 34 frames.
  engine.RunFrames(15);
  EXPECT_FALSE(ref);
  auto effects = GameObject::FindGameObjectsWithTag("Effect");
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_NEAR(glm::distance(effects[0]->transform().position(), enemy->transform().position()), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::dot(effects[0]->transform().rotation(), enemy->transform().rotation()), 1.0f, 1e-4f);
}

class SetParentTest : public ProjectileTest {
 protected:
  GameObject* Volume(bool penetrate) {
    shooter = GameObject::Create("Shooter");
    // Shooter and volume start at different depths, 5 and 0, so the move to the shooter's depth
    // shows.
    shooter->transform().SetPosition(glm::vec3(0, 0, 5));
    auto* go = GameObject::Create("Slash");
    go->transform().SetPosition(glm::vec3(2, 1, 0));
    auto* col = go->AddComponent<SphereCollider>();
    col->radius = 0.5f;
    col->isTrigger = true;
    auto* c = go->AddComponent<BulletStatusC>();
    c->hitEffect = effect;
    c->shooter = shooter;
    volume = go->AddComponent<BulletSetParentC>();
    volume->penetrate = penetrate;
    // Long enough that the lifetime cannot end the volume within the few frames these tests run.
    volume->duration = 5.0f;
    return go;
  }
  GameObject* shooter = nullptr;
  BulletSetParentC* volume = nullptr;
};

TEST_F(SetParentTest, RidesOnItsShooterAtTheShootersDepth) {
  GameObject* go = Volume(false);
  engine.RunFrames(1);
  EXPECT_EQ(go->transform().parent(), &shooter->transform());
  EXPECT_NEAR(glm::distance(go->transform().position(), glm::vec3(2, 1, 5)), 0.0f, 1e-4f);
  shooter->transform().SetPosition(glm::vec3(10, 0, 5));
  // No frame runs after the shooter moves: the parent link alone carries the volume from x = 2 to
  // 12.
  EXPECT_NEAR(go->transform().position().x, 12.0f, 1e-4f);
}

TEST_F(SetParentTest, WallsStopOnlyAVolumeThatDoesNotPenetrate) {
  struct Case {
    bool penetrate;
    bool survives;
    int effects;
  };
  for (const Case& c : {Case{true, true, 0}, Case{false, false, 1}}) {
    SCOPED_TRACE(c.penetrate ? "penetrating" : "not penetrating");
    Ref<GameObject> ref = Volume(c.penetrate);
    // The volume first has to settle on its shooter's depth at (2, 1, 5); the wall is then made
    // right there, so contact begins with the wall's arrival.
    engine.RunFrames(2);
    ASSERT_TRUE(ref) << "nothing touched yet";
    Ref<GameObject> wall = Obstacle("Wall", "Wall", glm::vec3(2, 1, 5));
    engine.RunFrames(3);
    EXPECT_EQ(static_cast<bool>(ref), c.survives);
    EXPECT_EQ(EffectsMade(), c.effects);
    for (GameObject* e : GameObject::FindGameObjectsWithTag("Effect")) Destroy(e);
    Destroy(wall.get());
    if (ref) Destroy(ref.get());
    Destroy(shooter);
    // Lets the removals take effect, so the next case starts with no effects and no wall to touch.
    engine.RunFrames(1);
  }
}

TEST_F(SetParentTest, RotationIsFixedInTheWorldWhenAsked) {
  GameObject* go = Volume(true);
  volume->setRotation = true;
  volume->rotationSetTo = glm::vec3(0, 90, 0);
  engine.RunFrames(1);
  EXPECT_NEAR(glm::dot(go->transform().rotation(), glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0))), 1.0f,
              1e-4f);
}

TEST_F(ProjectileTest, ChildVolumeDealsTheDamageItsMasterRolled) {
  auto* master = GameObject::Create("Meteor");
  auto* rolled = master->AddComponent<BulletStatusC>();
  rolled->Setting(40, 90, "Enemy", nullptr);
  auto* part = GameObject::Create("Shard", &master->transform());
  auto* own = part->AddComponent<BulletStatusC>();
  // A value of its own that the copy must replace; the check that the master rolled more than 0
  // rules out two untouched fields agreeing.
  own->totalDamage = 1;
  part->AddComponent<BulletChildGetDamageC>()->master = master;
  engine.RunFrames(1);
  EXPECT_GT(rolled->totalDamage, 0);
  EXPECT_EQ(own->totalDamage, rolled->totalDamage);
  EXPECT_EQ(own->shooterTag, "Enemy");
}

TEST_F(ProjectileTest, DamageAreaHurtsThePlayerOncePerEntry) {
  auto* area = GameObject::Create("Lava");
  area->transform().SetPosition(glm::vec3(0, 1, 0));
  auto* col = area->AddComponent<SphereCollider>();
  col->radius = 2.0f;
  col->isTrigger = true;
  area->AddComponent<DamageAreaC>();  // damage 50

  auto* player = Obstacle("Animal", "Player", glm::vec3(0, 1, 20));
  auto* ps = player->AddComponent<StatusC>();
  ps->maxHealth = ps->health = 500;
  ps->def = 10;  // the damage rule takes defence off: 50 - 10
  // Stands inside the area from the start, so its full health at the end shows that contact alone
  // is not enough.
  auto* bystander = Obstacle("Deer", "Untagged", glm::vec3(0, 1, 0));
  auto* bs = bystander->AddComponent<StatusC>();
  bs->maxHealth = bs->health = 500;

  engine.RunFrames(2);
  EXPECT_EQ(ps->health, 500);
  player->transform().SetPosition(glm::vec3(0, 1, 0.5f));
  engine.RunFrames(2);
  EXPECT_EQ(ps->health, 460);
  engine.RunFrames(60);
  EXPECT_EQ(ps->health, 460) << "staying inside deals nothing more";
  player->transform().SetPosition(glm::vec3(0, 1, 20));
  // The area has to see the player leave before the return counts as a new entry: 460 - 40 = 420.
  engine.RunFrames(2);
  player->transform().SetPosition(glm::vec3(0, 1, 0));
  engine.RunFrames(2);
  EXPECT_EQ(ps->health, 420);
  EXPECT_EQ(bs->health, 500) << "only the player is hurt";
}

TEST_F(ProjectileTest, PropBulletCreepsPerFrameAndKnocksOutACube) {
  auto* go = GameObject::Create("Pellet");
  auto* col = go->AddComponent<SphereCollider>();
  col->radius = 0.1f;
  col->isTrigger = true;
  go->AddComponent<Bullet>();
  Ref<GameObject> ref = go;
  Ref<GameObject> crate = Obstacle("Crate", "Untagged", glm::vec3(0, 0, 3));
  Ref<GameObject> cube = Obstacle("Cube", "Untagged", glm::vec3(0, 0, 6));

  // Ten steps of 0.1 give z = 1.0. A speed scaled by time would go twice as far here as over ten
  // frames at the usual 60 per second.
  engine.RunFrames(10, 1.0f / 30.0f);  // the step is per frame, whatever the frame time
  ASSERT_TRUE(ref);
  EXPECT_NEAR(go->transform().position().z, 1.0f, 1e-4f);
  // Up to 60 steps in all: past the crate at 3, then into the cube, first touched near 6 - 0.5 -
  // 0.1 = 5.4.
  engine.RunFrames(50);
  EXPECT_TRUE(crate) << "only an object named Cube is knocked out";
  EXPECT_FALSE(cube);
  EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace wildkin
