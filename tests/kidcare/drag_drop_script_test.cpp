/*
 * Drives a draggable care item through its press, drag and release calls, and once through real
 * touches, and checks where it ends up, its drawing order, the zone highlight and what the care
 * controller counted. The scene is built with the care screen hidden, so items start only when a
 * test shows it. Frames have to run after each move, because starts, zone triggers and the glide
 * home happen in frames, not inside the calls. Closing and reopening the screen serves both as a
 * reset between cases and as a situation under test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kidcare/drag_drop_script.h"
#include "platform/input/input_feed.h"
#include "platform/input/pointer_events.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "tests/kidcare/care_scene.h"

namespace wildkin::care_test {
namespace {

using DragDropTest = CareTest;

int Order(const DragDropScript& item) { return item.GetComponent<SpriteRenderer>()->sortingOrder; }

TEST_F(DragDropTest, StartTakesHomeDepthOrderAndTheController) {
  CareScene s = Open();
  EXPECT_EQ(s.toy->InitialPos, kToyHome);
  EXPECT_FLOAT_EQ(s.toy->MousePositionOffsetZ, 10.0f);  // item at z 0, camera at z -10
  EXPECT_EQ(s.toy->OwnLayerOrder, kItemOrder);
  // Open() shows the care system together with the canvas, so the controller is there to be found.
  // A later test covers items that start before it.
  EXPECT_EQ(s.toy->KidCare.get(), s.care);
  EXPECT_TRUE(Input::simulateMouseWithTouches);
}

// The extra items join after the build, but their parent canvas is still hidden. Their start
// therefore waits for OpenCloseCare(true), by which time the circle collider on Round is in place.
TEST_F(DragDropTest, DraggableItemGetsAKinematicBodyAndABoxFixedOneNeither) {
  CareScene s = BuildCareScene(engine);
  Transform* cc = &s.careCanvas->transform();
  DragDropScript* bare = Item("Bare", Item_Type::Toy, {1.0f, 1.0f, 0.0f}, cc, true, false);
  DragDropScript* round = Item("Round", Item_Type::Toy, {1.0f, 3.0f, 0.0f}, cc, true, false);
  // Any collider will do for an item: with the circle present, the start must not add a box as
  // well. Bare has none and gets one.
  round->gameObject().AddComponent<CircleCollider2D>();
  DragDropScript* fixed = Item("Fixed", Item_Type::Toy, {3.0f, 1.0f, 0.0f}, cc, false, false);
  engine.RunFrames(1);
  s.quest->StartGame();
  s.quest->OpenCloseCare(true);
  engine.RunFrames(1);

  auto* body = bare->GetComponent<Rigidbody2D>();
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->isKinematic());
  EXPECT_FLOAT_EQ(body->gravityScale, 0.0f);
  EXPECT_TRUE(body->freezeRotation);
  EXPECT_NE(bare->GetComponent<BoxCollider2D>(), nullptr);
  EXPECT_EQ(round->GetComponent<BoxCollider2D>(), nullptr);
  EXPECT_EQ(fixed->GetComponent<Rigidbody2D>(), nullptr);
  EXPECT_EQ(fixed->GetComponent<BoxCollider2D>(), nullptr);
  EXPECT_EQ(fixed->OwnLayerOrder, kItemOrder);  // a fixed item notes its order too
}

TEST_F(DragDropTest, FixedItemReportsThePressAndIsRaisedUntilReleased) {
  CareScene s = BuildCareScene(engine);
  DragDropScript* fixed = Item("FixedToy", Item_Type::Toy, {3.0f, 1.0f, 0.0f}, &s.careCanvas->transform(), false);
  engine.RunFrames(1);
  s.quest->StartGame();
  s.quest->OpenCloseCare(true);
  engine.RunFrames(1);
  fixed->OnMouseDown();
  EXPECT_EQ(Order(*fixed), DragDropScript::kHeldLayerOrder);
  EXPECT_TRUE(s.toyDropEffect->activeSelf());
  fixed->OnMouseDrag();
  // The drag call is made on purpose on an item that is not draggable. It must leave the position
  // alone, although the press did raise the drawing order.
  EXPECT_EQ(fixed->transform().localPosition(), glm::vec3(3.0f, 1.0f, 0.0f));
  fixed->OnMouseUp();
  // The release puts back the item's own order, not the default 0.
  EXPECT_EQ(Order(*fixed), kItemOrder);
  EXPECT_TRUE(s.toyDropEffect->activeSelf());  // no glide-back, so no release report
}

TEST_F(DragDropTest, DragFollowsThePointerEightTenthsOfTheWayAtHeldDepth) {
  CareScene s = Open();
  s.toy->DragPosOffset = glm::vec2(0.5f, -0.25f);
  InputFeed feed;
  // Screen centre is the camera's axis: world (0, 0).
  feed.MovePointer({960.0f, 540.0f});
  engine.RunFrames(1);
  // One call from home (-4, -3) towards the pointer at (0, 0) gives x = -4 + 0.8 * 4 + 0.5 = -0.3
  // and y = -3 + 0.8 * 3 - 0.25 = -0.85. The offset is added in full, after the 0.8 share is
  // taken.
  s.toy->OnMouseDrag();
  const glm::vec3 at = s.toy->transform().localPosition();
  EXPECT_NEAR(at.x, kToyHome.x + 0.8f * (0.0f - kToyHome.x) + 0.5f, 1e-4f);
  EXPECT_NEAR(at.y, kToyHome.y + 0.8f * (0.0f - kToyHome.y) - 0.25f, 1e-4f);
  EXPECT_FLOAT_EQ(at.z, DragDropScript::kHeldZ);
}

TEST_F(DragDropTest, ReleasedItemGlidesHomeSlowingDownAndStopsWithinAHundredth) {
  CareScene s = Open();
  s.toy->OnMouseDown();
  EXPECT_EQ(Order(*s.toy), DragDropScript::kHeldLayerOrder);
  s.toy->transform().SetLocalPosition({-4.0f, 1.5f, -2.0f});  // clear of both zones
  engine.RunFrames(1);
  s.toy->OnMouseUp();
  EXPECT_FALSE(s.toyDropEffect->activeSelf());

  std::vector<float> distances;
  // The distance is noted before each frame, so the first entry is the release point. The limit of
  // 600 frames, ten seconds, keeps a glide that never arrives from hanging the test; the assertion
  // after the loop then fails.
  for (int i = 0; i < 600; ++i) {
    distances.push_back(glm::distance(s.toy->transform().localPosition(), kToyHome));
    if (distances.back() < DragDropScript::kHomeRadius) break;
    engine.RunFrames(1);
  }
  ASSERT_LT(distances.back(), DragDropScript::kHomeRadius);
  EXPECT_GT(distances.back(), 0.0f);  // left near home, not snapped onto it
  // Compares each frame's step with the one before it, which takes three distances, so the index
  // starts at 2. A glide at constant speed would fail here.
  for (size_t i = 2; i < distances.size(); ++i)
    EXPECT_LT(distances[i - 1] - distances[i], distances[i - 2] - distances[i - 1]) << "frame " << i;
  // The loop stops as soon as the item is close enough, which can be before the glide has noticed
  // it. The extra frames let it finish and put the drawing order back.
  engine.RunFrames(2);
  EXPECT_EQ(Order(*s.toy), kItemOrder);
  EXPECT_EQ(s.care->ToysCount, 3);
}

TEST_F(DragDropTest, ToyOnTheFoodZoneDoesNothing) {
  CareScene s = Open();
  DropAt(*s.toy, kFoodZoneAt);
  EXPECT_FALSE(s.care->inAction);
  EXPECT_TRUE(s.toy->gameObject().activeSelf());
  // The refused toy was released by DropAt and glides home from (5, 2). Three seconds is enough to
  // come within the home radius.
  Seconds(3.0f);
  EXPECT_LT(glm::distance(s.toy->transform().localPosition(), kToyHome), DragDropScript::kHomeRadius);
  EXPECT_EQ(s.care->ToysCount, 3);
  EXPECT_EQ(s.quest->checkPoints, 0);
}

TEST_F(DragDropTest, ZonesTakeOnlyTheirKinds) {
  struct Case {
    Item_Type kind;
    const char* zone;
    bool handed;
  };
  const Case cases[] = {
      {Item_Type::Toy, "ForToys", true},    {Item_Type::Wash, "ForToys", true},  {Item_Type::Bones, "ForToys", false},
      {Item_Type::Cake, "ForToys", false},  {Item_Type::Milk, "ForToys", false}, {Item_Type::Toy, "ForFood", false},
      {Item_Type::Wash, "ForFood", false},  {Item_Type::Milk, "ForFood", false}, {Item_Type::Toy, "Untagged", false},
  };
  CareScene s = Open();
  for (const Case& c : cases) {
    // Kind and tag change after the item has started, so the match has to use the values at the
    // time of the drop. One toy and one zone then serve for all the pairs.
    s.toy->item = c.kind;
    s.toyZone->SetTag(c.zone);
    DropAt(*s.toy, kToyZoneAt);
    EXPECT_EQ(s.care->inAction, c.handed) << ItemTypeName(c.kind) << " on " << c.zone;
    // Without this reset the action begun by the first case would still be running at the third,
    // which expects none.
    s.quest->OpenCloseCare(false);  // ends any action; the screen comes back clean
    s.quest->OpenCloseCare(true);
    engine.RunFrames(1);
  }
}

TEST_F(DragDropTest, FingerDragOntoTheKidStartsAToyPlay) {
  CareScene s = Open();
  engine.System<PointerEvents>();
  InputFeed feed;
  Camera* cam = Camera::main();
  ASSERT_NE(cam, nullptr);
  const glm::vec3 toyOnScreen = cam->WorldToScreenPoint(kToyHome);
  const glm::vec3 kidOnScreen = cam->WorldToScreenPoint(kToyZoneAt);
  feed.BeginTouch(0, {toyOnScreen.x, toyOnScreen.y});
  engine.RunFrames(1);
  EXPECT_TRUE(s.toyDropEffect->activeSelf());
  feed.MoveTouch(0, {kidOnScreen.x, kidOnScreen.y});
  // A drag call covers only part of the way and the trigger waits for a physics step, so the zone
  // may be reached some frames after the finger moves. Half a second is allowed.
  for (int i = 0; i < 30 && !s.care->inAction; ++i) engine.RunFrames(1);
  EXPECT_TRUE(s.care->inAction);
  EXPECT_FALSE(s.toy->gameObject().activeSelf());
  // The finger is still down here: the highlight goes when the drop is accepted, not when the
  // touch ends.
  EXPECT_FALSE(s.toyDropEffect->activeSelf());
  feed.EndTouch(0);
  UntilIdle(*s.care);
  EXPECT_EQ(s.quest->checkPoints, 1);
  EXPECT_TRUE(s.toy->gameObject().activeSelf());
  EXPECT_EQ(s.toy->transform().localPosition(), kToyHome);
  // The release went to a hidden item, so nothing put its drawing order back.
  EXPECT_EQ(Order(*s.toy), DragDropScript::kHeldLayerOrder);
}

TEST_F(DragDropTest, ItemsStartedBeforeTheControllerFindItWhenFirstNeeded) {
  CareScene s = BuildCareScene(engine);
  engine.RunFrames(1);
  s.quest->StartGame();
  s.careCanvas->SetActive(true);  // the items start first
  engine.RunFrames(1);
  // The item's start found nothing, since the care system was still hidden. The pointer stays
  // empty until the drop below makes the item look again.
  EXPECT_FALSE(s.toy->KidCare);
  s.careSystem->SetActive(true);
  engine.RunFrames(1);
  DropAt(*s.toy, kToyZoneAt);
  EXPECT_EQ(s.toy->KidCare.get(), s.care);
  EXPECT_TRUE(s.care->inAction);
}

TEST_F(DragDropTest, PickUpWithNoControllerAtAllIsLoggedOnce) {
  CareScene s = BuildCareScene(engine);
  engine.RunFrames(1);
  s.careCanvas->SetActive(true);
  engine.RunFrames(1);
  ScopedLogCapture log;
  // The care system is never shown here, so its controller has not started. The press, the release
  // and the following frame together may log the message only once.
  s.toy->OnMouseDown();
  s.toy->OnMouseUp();
  engine.RunFrames(1);
  EXPECT_EQ(log.Count("DragDropScript: 'Toy' found no care controller"), 1u);
  EXPECT_EQ(Order(*s.toy), kItemOrder);  // at home already, so the glide ends at once
}

// Closing the care screen while the toy is still held, or after its release while it glides home.
class DragDropCloseTest : public CareTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DragDropCloseTest, ItemCutShortByTheScreenClosingComesBackHome) {
  const bool released = GetParam();
  CareScene s = Open();
  s.toy->OnMouseDown();
  s.toy->transform().SetLocalPosition({-1.0f, 0.0f, -2.0f});  // clear of both zones
  engine.RunFrames(1);
  if (released) s.toy->OnMouseUp();
  engine.RunFrames(3);
  // No frame runs between closing and reopening, and three frames of gliding are too few to get
  // home. The return must come from the hiding or showing itself.
  s.quest->OpenCloseCare(false);
  s.quest->OpenCloseCare(true);
  engine.RunFrames(1);
  // Compared exactly, because the item is put on its home position. A glide that ran to its end
  // would stop a little short of it.
  EXPECT_EQ(s.toy->transform().localPosition(), kToyHome);
  EXPECT_EQ(Order(*s.toy), kItemOrder);
  EXPECT_FALSE(s.toyDropEffect->activeSelf());
  EXPECT_EQ(s.care->ToysCount, 3);
}

INSTANTIATE_TEST_SUITE_P(Moments, DragDropCloseTest, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "Gliding" : "Held"); });

}  // namespace
}  // namespace wildkin::care_test
