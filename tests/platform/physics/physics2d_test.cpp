/*
 * Builds small scenes of boxes, circles and an L-shaped polygon and reads back what 2D physics
 * makes of them. Contacts come from a ContactLog component after frames have run, while overlaps
 * and raycasts are asked of Physics2D directly. Expected positions and event lists are worked out
 * by hand for a fixed step of 0.02 s, so changing a scene's numbers means redoing its sums.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/physics/physics_test_support.h"

namespace wildkin {
namespace {

using test::ContactLog;
using test::Mover;
using test::Place;

BoxCollider2D* AddBox2D(GameObject* go, const glm::vec2& size, bool trigger = false) {
  auto* c = go->AddComponent<BoxCollider2D>();
  c->size = size;
  c->isTrigger = trigger;
  return c;
}

CircleCollider2D* AddCircle2D(GameObject* go, float radius, bool trigger = false) {
  auto* c = go->AddComponent<CircleCollider2D>();
  c->radius = radius;
  c->isTrigger = trigger;
  return c;
}

// An L: the square 0..2 x 0..2 with its top-right quarter cut away.
PolygonCollider2D* AddL(GameObject* go, bool trigger = false) {
  auto* c = go->AddComponent<PolygonCollider2D>();
  c->points = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
  c->isTrigger = trigger;
  return c;
}

std::string NameAt(const glm::vec2& p) {
  Collider2D* c = Physics2D::OverlapPoint(p);
  return c ? c->name() : "";
}

class Physics2DTest : public ::testing::Test {
 protected:
  Engine engine;
};

TEST_F(Physics2DTest, CircleCrossingABoxTriggerEntersStaysAndExits) {
  GameObject* basket = Place("Basket", {0, 0, 0});
  AddBox2D(basket, {2, 2}, true);
  auto* basketLog = basket->AddComponent<ContactLog>();
  GameObject* toy = Place("Toy", {-5, 0, 0});
  AddCircle2D(toy, 0.5f);
  auto* toyLog = toy->AddComponent<ContactLog>();
  toy->AddComponent<Mover>()->velocity = glm::vec3(12.5f, 0, 0);  // 0.25 per step
  // From -5 the toy takes 27 steps to reach 1.75, the first place clear of the basket, so 60
  // frames leave room for the exit.
  engine.RunFrames(60);
  // Touching from x = -1.5 to 1.5: 13 steps.
  std::vector<std::string> expected{"Enter2D Toy"};
  // The first of the 13 touching steps is the Enter and the other 12 are Stays; the Exit comes on
  // the step after them.
  expected.insert(expected.end(), 12, "Stay2D Toy");
  expected.push_back("Exit2D Toy");
  EXPECT_EQ(basketLog->events, expected);
  // Only the basket is a trigger, yet both sides of the pair hear the events.
  EXPECT_EQ(toyLog->Count("Enter2D Basket"), 1u);
  EXPECT_EQ(toyLog->Count("Exit2D Basket"), 1u);
}

TEST_F(Physics2DTest, ConcaveTriggerIgnoresWhatSitsInItsNotch) {
  GameObject* corner = Place("Corner", {0, 0, 0});
  AddL(corner, true);
  auto* log = corner->AddComponent<ContactLog>();
  GameObject* ball = Place("Ball", {1.6f, 1.6f, 0});  // in the cut-away quarter, 0.57 from the nearest edge
  AddCircle2D(ball, 0.4f);
  engine.RunFrames(3);
  // The L's convex hull has an edge from (2, 1) to (1, 2), only 0.14 from the ball's centre, so a
  // test against the hull would report an Enter here.
  EXPECT_TRUE(log->events.empty());
  ball->transform().SetPosition({1.3f, 1.3f, 0});  // 0.3 from the inner corner
  engine.RunFrames(2);
  ASSERT_FALSE(log->events.empty());
  EXPECT_EQ(log->events.front(), "Enter2D Ball");
}

TEST_F(Physics2DTest, OverlapPointFindsBoxCircleAndPolygon) {
  GameObject* card = Place("Card", {10, 0, 0});
  AddBox2D(card, {2, 1});
  card->transform().SetEulerAngles({0, 0, 90});   // now 1 wide, 2 tall
  card->transform().SetLocalScale({2, 1, 1});     // stretched along its own x: 4 tall
  GameObject* coin = Place("Coin", {0, 10, 0});
  AddCircle2D(coin, 1.0f)->offset = {1, 0};
  GameObject* corner = Place("Corner", {-10, -10, 0});
  AddL(corner);

  struct Case {
    glm::vec2 point;
    const char* expected;
  };
  // The card spans x 9.5 to 10.5 and y -2 to 2. The coin's centre is at (1, 10), which puts (1.7,
  // 10.7) 0.99 away. Measured from the L's own origin, (-8.5, -8.5) is (1.5, 1.5), inside the
  // notch, while its vertex at (-10, -10) counts as a hit.
  const Case cases[] = {
      {{10, 1.9f}, "Card"},  {{10, 2.1f}, ""},     {{10.4f, 0}, "Card"}, {{10.6f, 0}, ""},
      {{1.9f, 10}, "Coin"},  {{-0.1f, 10}, ""},    {{1.7f, 10.7f}, "Coin"},
      {{-9.5f, -8.5f}, "Corner"}, {{-8.5f, -9.5f}, "Corner"}, {{-8.5f, -8.5f}, ""}, {{-10, -10}, "Corner"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y);
    EXPECT_EQ(NameAt(c.point), c.expected);
  }
}

TEST_F(Physics2DTest, OverlapPointPrefersTheTopmostAndHonoursMasksAndSwitches) {
  GameObject* back = Place("Back", {0, 0, 5});
  AddBox2D(back, {4, 4});
  GameObject* front = Place("Front", {0, 0, -1});
  Collider2D* frontBox = AddBox2D(front, {2, 2});
  GameObject* later = Place("Later", {0, 0, 5});
  AddCircle2D(later, 1.0f);
  later->SetLayer(4);

  EXPECT_EQ(NameAt({0, 0}), "Front");
  std::vector<std::string> all;
  for (Collider2D* c : Physics2D::OverlapPointAll({0, 0})) all.push_back(c->name());
  // Lower z lies nearer the top, so Front at -1 leads the two at 5.
  EXPECT_EQ(all, (std::vector<std::string>{"Front", "Later", "Back"}));

  frontBox->SetEnabled(false);
  EXPECT_EQ(NameAt({0, 0}), "Later") << "same depth: the latest to join is on top";
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, ~(1 << 4))->name(), "Back");
  front->SetActive(true);
  frontBox->SetEnabled(true);
  // The collider is on again and its object goes off, so each switch is shown to hide Front by
  // itself.
  front->SetActive(false);
  EXPECT_EQ(NameAt({0, 0}), "Later");
  EXPECT_EQ(Physics2D::OverlapPoint({50, 50}), nullptr);
}

TEST_F(Physics2DTest, RaycastMeetsTheNearestOutline) {
  AddCircle2D(Place("Coin", {5, 0, 0}), 1.0f);
  GameObject* card = Place("Card", {9, 0, 0});
  AddBox2D(card, {2, 2});
  RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->name(), "Coin");
  EXPECT_NEAR(hit.distance, 4.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(hit.normal, glm::vec2(-1, 0)), 0.0f, 1e-5f);
  // Over the coin and onto the card's face at (8, 0.5).
  hit = Physics2D::Raycast({0, 3}, {8, -2.5f});
  // The direction is not of unit length. At x = 5 the ray is at y = 1.44 and clears the coin; at x
  // = 8 it is down to 3 - 2.5 = 0.5, on the card's face.
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->name(), "Card");
  EXPECT_NEAR(glm::distance(hit.point, glm::vec2(8, 0.5f)), 0.0f, 1e-4f);
  EXPECT_FALSE(Physics2D::Raycast({0, 3}, {1, 0}));
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 3.5f));
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0}));
}

TEST_F(Physics2DTest, GravityScaleDecidesWhetherABodyFalls) {
  struct Case {
    const char* name;
    float gravityScale;
    RigidbodyType2D type;
    float expectedDrop;  // after five steps of 0.02 s: g dt^2 (1 + ... + 5) x scale
  };
  // Speed grows before the body moves, so step k drops k g dt^2, about 0.0589 in all. The smooth
  // formula g t^2 / 2 would give 0.049, well outside the tolerance.
  const float fall = 9.81f * 0.0004f * 15.0f;
  const Case cases[] = {
      {"scale 1", 1.0f, RigidbodyType2D::Dynamic, fall},
      {"scale 0", 0.0f, RigidbodyType2D::Dynamic, 0.0f},
      {"scale 2", 2.0f, RigidbodyType2D::Dynamic, 2.0f * fall},
      {"kinematic", 1.0f, RigidbodyType2D::Kinematic, 0.0f},
      {"static", 1.0f, RigidbodyType2D::Static, 0.0f},
  };
  std::vector<std::pair<const Case*, GameObject*>> bodies;
  for (const Case& c : cases) {
    GameObject* go = Place(c.name, {0, 50, 0});
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->gravityScale = c.gravityScale;
    rb->bodyType = c.type;
    bodies.emplace_back(&c, go);
  }
  // Six frames hold the five fixed steps that the expected drop is summed over.
  engine.RunFrames(6);
  for (auto [c, go] : bodies) {
    SCOPED_TRACE(c->name);
    EXPECT_NEAR(50.0f - go->transform().position().y, c->expectedDrop, 1e-4f);
  }
}

TEST_F(Physics2DTest, KinematicBodyFollowsMovePositionAtTheNextStep) {
  GameObject* hand = Place("Hand", {0, 0, 3});
  auto* rb = hand->AddComponent<Rigidbody2D>();
  rb->SetIsKinematic(true);
  EXPECT_TRUE(rb->isKinematic());
  rb->MovePosition({4, 5});
  // MovePosition only records the target; the transform waits for the step.
  EXPECT_EQ(hand->transform().position(), glm::vec3(0, 0, 3));
  PhysicsWorld2D::Get().Step(0.02f);
  EXPECT_EQ(hand->transform().position(), glm::vec3(4, 5, 3)) << "z, the depth, is kept";
}

TEST_F(Physics2DTest, IgnoredPairAndSwitchedOffCollidersGoQuietWithoutExit) {
  GameObject* bowl = Place("Bowl", {0, 0, 0});
  Collider2D* bowlCircle = AddCircle2D(bowl, 2.0f, true);
  auto* log = bowl->AddComponent<ContactLog>();
  GameObject* food = Place("Food", {0.5f, 0, 0});
  Collider2D* foodBox = AddBox2D(food, {1, 1});
  GameObject* spoon = Place("Spoon", {-0.5f, 0, 0});
  Collider2D* spoonBox = AddBox2D(spoon, {1, 1});
  engine.RunFrames(3);
  EXPECT_EQ(log->Count("Enter2D Food"), 1u);
  EXPECT_EQ(log->Count("Enter2D Spoon"), 1u);
  log->Take();

  Physics2D::IgnoreCollision(bowlCircle, foodBox);
  EXPECT_TRUE(Physics2D::GetIgnoreCollision(foodBox, bowlCircle));
  spoonBox->SetEnabled(false);
  engine.RunFrames(5);
  // A pair that is ignored or loses a collider is dropped silently, with no Exit and no more
  // Stays.
  EXPECT_TRUE(log->events.empty());

  Physics2D::IgnoreCollision(bowlCircle, foodBox, false);
  spoonBox->SetEnabled(true);
  engine.RunFrames(2);
  ASSERT_GE(log->events.size(), 2u);
  // Both pairs count as new contacts and Enter again. Stays may follow them, hence only a lower
  // bound on the size.
  EXPECT_EQ(log->events[0], "Enter2D Food");
  EXPECT_EQ(log->events[1], "Enter2D Spoon");
}

TEST_F(Physics2DTest, DynamicBodyReportsACollisionOnce) {
  GameObject* table = Place("Table", {0, 0, 0});
  AddBox2D(table, {10, 1});
  // The cup's lowest point is at 1.0 and the table's top at 0.5; falling that far takes about 0.32
  // s, within the half second run.
  GameObject* cup = Place("Cup", {0, 1.5f, 0});
  AddCircle2D(cup, 0.5f);
  cup->AddComponent<Rigidbody2D>();
  auto* log = cup->AddComponent<ContactLog>();
  engine.RunSeconds(0.5f);
  ASSERT_EQ(log->collisions2D.size(), 1u);
  const Collision2D& c = log->collisions2D[0];
  EXPECT_EQ(c.gameObject, table);
  // In the cup's log, gameObject is the other party but otherCollider is the cup's own.
  EXPECT_EQ(c.otherCollider, cup->GetComponent<Collider2D>());
  // The cup moves down, so an upward value is the table's velocity relative to the cup.
  EXPECT_GT(c.relativeVelocity.y, 0.0f);
}

}  // namespace
}  // namespace wildkin
