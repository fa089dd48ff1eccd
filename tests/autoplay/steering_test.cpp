// Walking toward a point with the stick: the animal moves relative to its own
// facing, so the same point asks for different axes as the animal turns.

#include "autoplay/steering.h"

#include <gtest/gtest.h>

#include <cmath>

namespace wildkin::autoplay {
namespace {

constexpr float kEps = 1e-4f;

struct AxesCase {
  const char* what;
  glm::vec3 forward;
  glm::vec3 to;
  glm::vec2 axes;
};

class AxesToward_ : public ::testing::TestWithParam<AxesCase> {};

TEST_P(AxesToward_, TurnsTheWorldDirectionIntoTheAnimalsFrame) {
  const AxesCase& c = GetParam();
  const glm::vec2 axes = AxesToward(glm::vec3(1.0f, 5.0f, 1.0f), c.forward, c.to);
  EXPECT_NEAR(axes.x, c.axes.x, kEps) << c.what;
  EXPECT_NEAR(axes.y, c.axes.y, kEps) << c.what;
}

const float kDiag = std::sqrt(0.5f);

INSTANTIATE_TEST_SUITE_P(
    Cases, AxesToward_,
    ::testing::Values(AxesCase{"ahead", {0, 0, 1}, {1, 0, 11}, {0, 1}},
                      AxesCase{"behind", {0, 0, 1}, {1, 9, -9}, {0, -1}},
                      AxesCase{"to its right (+x while facing +z)", {0, 0, 1}, {11, 0, 1}, {1, 0}},
                      AxesCase{"facing +x, a point at +z is to its left", {1, 0, 0}, {1, 0, 11}, {-1, 0}},
                      AxesCase{"facing -z, a point at -x is to its right", {0, 0, -1}, {-9, 0, 1}, {1, 0}},
                      AxesCase{"half right ahead", {0, 0, 1}, {11, 0, 11}, {kDiag, kDiag}},
                      AxesCase{"a tilted animal walks level", {0, 0.8f, 0.6f}, {1, 0, 11}, {0, 1}},
                      AxesCase{"underfoot: stand still", {0, 0, 1}, {1, -3, 1}, {0, 0}}));

TEST(AxesToward, SlowsNearThePointButNeverToAStandstill) {
  const glm::vec3 at(0.0f), ahead(0.0f, 0.0f, 1.0f);
  EXPECT_NEAR(AxesToward(at, ahead, {0, 0, 10}, 2.0f).y, 1.0f, kEps);
  EXPECT_NEAR(AxesToward(at, ahead, {0, 0, 1}, 2.0f).y, 0.5f, kEps);
  EXPECT_NEAR(AxesToward(at, ahead, {0, 0, 0.1f}, 2.0f).y, 0.3f, kEps);
}

struct StrikeCase {
  const char* what;
  glm::vec3 creature;  // the animal stands at the origin facing +z
  glm::vec2 axes;
};

class StrikeAxes_ : public ::testing::TestWithParam<StrikeCase> {};

TEST_P(StrikeAxes_, BringsTheCreatureInFrontOfTheNose) {
  const StrikeCase& c = GetParam();
  const glm::vec2 axes = StrikeAxes(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 1.0f), c.creature, 1.2f);
  EXPECT_NEAR(axes.x, c.axes.x, kEps) << c.what;
  EXPECT_NEAR(axes.y, c.axes.y, kEps) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StrikeAxes_,
    ::testing::Values(StrikeCase{"right in front at biting distance: stand and bite", {0, 0, 1.2f}, {0, 0}},
                      StrikeCase{"ahead and a little right: close in and line up", {0.4f, 0, 2.2f}, {0.6f, 1.0f}},
                      StrikeCase{"too close in front: step back a little", {0, 0, 1.1f}, {0, -0.15f}},
                      StrikeCase{"level with it on the right: back away", {1.8f, 0, 0.5f}, {0, -1}},
                      StrikeCase{"behind, in line: get out of its line first", {0.3f, 0, -1.5f}, {-1, 0}},
                      StrikeCase{"behind on the left: slide right, out of line", {-0.5f, 0, -1.0f}, {1, 0}},
                      StrikeCase{"behind, well to the side: back past it", {-2.0f, 0, -1.0f}, {0, -1}}));

TEST(InFrame, MeasuresRightAndAheadFromTheAnimalsFacing) {
  const glm::vec2 p = InFrame(glm::vec3(1, 0, 1), glm::vec3(1, 0, 0), glm::vec3(3, 5, 0));
  EXPECT_NEAR(p.x, 1.0f, kEps) << "facing +x, a point at -z is to its right";
  EXPECT_NEAR(p.y, 2.0f, kEps);
}

TEST(StuckWatch, WalksWhileItGetsNearerThenJumpsThenStepsAsideAlternatingSides) {
  StuckWatch watch;
  const float dt = 0.1f;
  float distance = 40.0f;
  for (int i = 0; i < 50; ++i, distance -= 0.6f)
    ASSERT_EQ(watch.Update(distance, dt), StuckWatch::Advice::Walk) << "progress every frame at step " << i;

  // Against a rock: no nearer for the patience time, then a jump.
  int frames = 0;
  StuckWatch::Advice advice = StuckWatch::Advice::Walk;
  while ((advice = watch.Update(distance, dt)) == StuckWatch::Advice::Walk) ++frames;
  EXPECT_EQ(advice, StuckWatch::Advice::Jump);
  EXPECT_NEAR(frames * dt, StuckWatch::kPatience, dt + kEps);

  // Still stuck: a side-step, held for its length.
  while ((advice = watch.Update(distance, dt)) == StuckWatch::Advice::Walk) {}
  EXPECT_EQ(advice, StuckWatch::Advice::SideStep);
  const float firstSide = watch.side();
  int held = 1;
  while (watch.Update(distance, dt) == StuckWatch::Advice::SideStep) ++held;
  EXPECT_NEAR(held * dt, StuckWatch::kSideSeconds, dt + kEps);

  while ((advice = watch.Update(distance, dt)) == StuckWatch::Advice::Walk) {}
  EXPECT_EQ(advice, StuckWatch::Advice::Jump);
  while ((advice = watch.Update(distance, dt)) == StuckWatch::Advice::Walk) {}
  EXPECT_EQ(advice, StuckWatch::Advice::SideStep);
  EXPECT_EQ(watch.side(), -firstSide) << "the next side-step goes the other way";
  EXPECT_EQ(watch.timesStuck(), 4);

  watch.Reset();
  EXPECT_EQ(watch.Update(distance, dt), StuckWatch::Advice::Walk) << "a new goal starts a fresh watch";
  EXPECT_EQ(watch.timesStuck(), 0);
}

// The stick is read against the view: the same walk comes out whichever way
// the camera looks (a case per heading of the view against the animal).
TEST(StickFromView, WalksTheSameWorldWayWhateverTheViewsHeading) {
  const glm::vec3 animal(0.0f, 0.0f, 1.0f);  // faces +z; its right is +x
  struct Case { glm::vec3 view; glm::vec2 animalAxes; glm::vec2 stick; };
  for (const Case& c : {Case{{0, 0, 1}, {0.3f, 1.0f}, {0.3f, 1.0f}},      // behind the animal: unchanged
                        Case{{0, 0, -1}, {0.0f, 1.0f}, {0.0f, -1.0f}},     // facing it: ahead is down the stick
                        Case{{1, 0, 0}, {0.0f, 1.0f}, {-1.0f, 0.0f}},      // looking along +x: +z is to the left
                        Case{{0, -1, 2}, {1.0f, 0.0f}, {1.0f, 0.0f}}}) {   // a tilt of the view does not count
    const glm::vec2 stick = StickFromView(animal, c.view, c.animalAxes);
    EXPECT_NEAR(stick.x, c.stick.x, 1e-5f);
    EXPECT_NEAR(stick.y, c.stick.y, 1e-5f);
  }
}

}  // namespace
}  // namespace wildkin::autoplay
