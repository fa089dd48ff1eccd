/*
 * Checks how a transform's local and world values stay consistent under parenting, moving, turning
 * and scaling, and how Euler angles map to rotations. Most tests share a fixture with one parent
 * and one child, set values on one side and read the other through positions, directions or
 * inverse transforms. Comparisons allow a small tolerance, except where a moved subtree must match
 * a fully refreshed one exactly.
 */
#include <gtest/gtest.h>

#include <glm/gtx/string_cast.hpp>

#include "platform/engine/engine_all.h"

namespace wildkin {
namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol) << glm::to_string(a) << " vs " << glm::to_string(b);
  EXPECT_NEAR(a.y, b.y, tol) << glm::to_string(a) << " vs " << glm::to_string(b);
  EXPECT_NEAR(a.z, b.z, tol) << glm::to_string(a) << " vs " << glm::to_string(b);
}

class TransformTest : public ::testing::Test {
 protected:
  // Members are built in the order they are declared: the engine has to exist before the objects
  // are created, and parent has to be bound before child takes its address.
  Engine engine;
  Transform& parent = GameObject::Create("parent")->transform();
  Transform& child = GameObject::Create("child", &parent)->transform();
};

TEST_F(TransformTest, ChildWorldValuesFollowTheParent) {
  parent.SetPosition({10, 0, 0});
  parent.SetRotation(Euler(0, 90, 0));
  parent.SetLocalScale(glm::vec3(2.0f));
  child.SetLocalPosition({0, 0, 1});
  ExpectNear(child.position(), {12, 0, 0});  // +z turned 90 degrees about y is +x, scaled by 2
  ExpectNear(child.forward(), {1, 0, 0});
  child.SetPosition({10, 0, -4});
  // The world offset from the parent is (0, 0, -4). Undoing the 90 degree turn makes it (4, 0, 0),
  // and dividing by the scale of 2 gives (2, 0, 0).
  ExpectNear(child.localPosition(), {2, 0, 0});  // -z in the world is +x in the parent
  ExpectNear(parent.InverseTransformPoint(child.position()), child.localPosition());
}

TEST_F(TransformTest, SetParentKeepsWorldPoseOrLocalPose) {
  parent.SetPosition({5, 0, 0});
  Transform& other = GameObject::Create("other")->transform();
  other.SetPosition({1, 2, 3});
  other.SetParent(&parent);
  ExpectNear(other.position(), {1, 2, 3});
  // The world pose is kept by default, so the local position becomes (1, 2, 3) - (5, 0, 0) = (-4,
  // 2, 3). Passing false below keeps those local numbers instead, and without a parent they become
  // the world position.
  ExpectNear(other.localPosition(), {-4, 2, 3});
  other.SetParent(nullptr, false);
  ExpectNear(other.position(), {-4, 2, 3});
}

TEST_F(TransformTest, CannotParentUnderOwnDescendant) {
  ScopedLogCapture capture;
  // Accepting this would close a loop in the hierarchy, so the call must leave parent a root and
  // log a message.
  parent.SetParent(&child);
  EXPECT_EQ(parent.parent(), nullptr);
  EXPECT_TRUE(capture.Contains("cannot parent"));
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTarget) {
  parent.SetPosition({0, 0, 0});
  parent.LookAt(glm::vec3(3, 0, 3));
  ExpectNear(parent.forward(), glm::normalize(glm::vec3(1, 0, 1)));
  ExpectNear(parent.up(), {0, 1, 0});
  const glm::quat before = parent.rotation();
  parent.LookAt(parent.position());  // looking at itself changes nothing
  EXPECT_NEAR(Angle(before, parent.rotation()), 0.0f, 1e-3f);
}

TEST_F(TransformTest, RotateInSelfAndWorldSpace) {
  parent.SetRotation(Euler(0, 90, 0));
  // Two quarter turns about y add up to 180 degrees, which takes +z to -z.
  parent.Rotate(glm::vec3(0, 90, 0));
  ExpectNear(parent.forward(), {0, 0, -1});
  ExpectNear(parent.eulerAngles(), {0, 180, 0}, 1e-3f);
  parent.SetRotation(Euler(0, 90, 0));
  parent.Rotate(glm::vec3(1, 0, 0), 90.0f, Space::Self);  // pitch about own right (world -z)
  // Forward was +x after the first turn, and a quarter turn about world -z takes it to -y. About
  // the world x axis it would have stayed +x, so the result tells the two spaces apart.
  ExpectNear(parent.forward(), {0, -1, 0});
}

TEST_F(TransformTest, TransformDirectionIgnoresScaleAndPosition) {
  parent.SetPosition({100, 5, 5});
  parent.SetLocalScale(glm::vec3(3.0f));
  parent.SetRotation(Euler(0, -90, 0));
  // A turn of -90 degrees about y takes +z to -x. The result keeps length 1 in spite of the scale
  // of 3 and the offset of 100.
  ExpectNear(parent.TransformDirection({0, 0, 1}), {-1, 0, 0});
  ExpectNear(parent.InverseTransformDirection({-1, 0, 0}), {0, 0, 1});
}

// Moving a root only moves what hangs below it; the world values below must
// be exactly those a full refresh computes from the same local values.
TEST(TransformMoveTest, MovingARootGivesItsSubtreeTheValuesOfAFullRefresh) {
  Engine engine;
  const glm::vec3 to(103.7f, -2.9f, 41.13f);
  struct Tree {
    Transform *root, *child, *grandchild, *sibling;
  };
  // The same hierarchy either moved last (the move refreshes the subtree)
  // or moved first (every later local change refreshes it whole).
  auto build = [&](bool moveLast) {
    Tree t;
    t.root = &GameObject::Create("root")->transform();
    t.child = &GameObject::Create("child", t.root)->transform();
    t.grandchild = &GameObject::Create("grandchild", t.child)->transform();
    t.sibling = &GameObject::Create("sibling", t.root)->transform();
    // A root's world position does not depend on its own rotation or scale, so setting it before
    // or after them describes the same final pose.
    if (!moveLast) t.root->SetPosition(to);
    t.root->SetRotation(Euler(10, 37, -5));
    t.root->SetLocalScale({1.5f, 0.5f, 2.0f});
    t.child->SetLocalPosition({0.3f, 1.1f, 0.7f});
    t.child->SetLocalRotation(Euler(0, -20, 45));
    t.grandchild->SetLocalPosition({0.1f, -0.4f, 2.3f});
    t.grandchild->SetLocalRotation(Euler(30, 0, 0));
    t.sibling->SetLocalPosition({-1, 0, 0.25f});
    if (moveLast) {
      // Read just before the move and two levels below the root, so a move that marked only direct
      // children as changed would fail.
      const uint32_t stamp = t.grandchild->changeStamp();
      t.root->SetPosition(to);
      EXPECT_NE(t.grandchild->changeStamp(), stamp) << "the grandchild's world pose changed";
    }
    return t;
  };
  const Tree moved = build(true);
  const Tree whole = build(false);
  ExpectNear(moved.grandchild->position(), moved.child->TransformPoint(moved.grandchild->localPosition()));
  for (auto [m, w] :
       {std::pair{moved.child, whole.child}, {moved.grandchild, whole.grandchild}, {moved.sibling, whole.sibling}}) {
    EXPECT_EQ(m->position(), w->position()) << m->gameObject().name();
    EXPECT_EQ(m->rotation(), w->rotation()) << m->gameObject().name();
  }
}

TEST(EulerTest, RoundTripsInTheGameOrder) {
  for (glm::vec3 e : {glm::vec3(10, 20, 30), glm::vec3(350, 0, 45), glm::vec3(0, 270, 0), glm::vec3(80, 10, 5)}) {
    // One rotation can be written as different angles, so the two rotations are compared by the
    // angle between them and not number by number.
    const glm::vec3 back = EulerAngles(Euler(e));
    EXPECT_NEAR(Angle(Euler(back), Euler(e)), 0.0f, 0.05f);
  }
  // z is applied first, then x, then y.
  const glm::quat q = Euler(90, 90, 0);
  // The x turn takes +z to -y, and the y turn leaves that where it is. In the other order y would
  // first take +z to +x, which the x turn does not move.
  ExpectNear(q * glm::vec3(0, 0, 1), {0, -1, 0});
}

}  // namespace
}  // namespace wildkin
