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

TEST(WayRound, GoesStraightUnlessTheObstacleStandsInTheWayThenPassesItOnTheWalkersSide) {
  const glm::vec3 facingZ(0.0f, 0.0f, 1.0f);
  // Behind a deer at (0, 5), wanting the spot in front of it at (0, 3.8).
  const glm::vec3 deer(0.0f, 0.0f, 5.0f), spot(0.0f, 0.0f, 3.8f);
  const glm::vec3 rightOfIt(0.5f, 1.0f, 7.0f), leftOfIt(-0.5f, 1.0f, 7.0f);
  const glm::vec3 viaRight = WayRound(rightOfIt, spot, deer, facingZ, 1.2f);
  EXPECT_NEAR(viaRight.x, 1.8f, kEps) << "facing +z, the walker's right is +x";
  EXPECT_NEAR(viaRight.z, 5.0f, kEps);
  EXPECT_NEAR(viaRight.y, 1.0f, kEps) << "the walker's own height";
  EXPECT_NEAR(WayRound(leftOfIt, spot, deer, facingZ, 1.2f).x, -1.8f, kEps);

  const glm::vec3 before(0.0f, 0.0f, 0.0f);
  const glm::vec3 straight = WayRound(before, spot, deer, facingZ, 1.2f);
  EXPECT_EQ(straight, spot) << "the deer lies beyond the spot";
  EXPECT_EQ(WayRound(glm::vec3(3.0f, 0.0f, 7.0f), glm::vec3(3.0f, 0.0f, 3.8f), deer, facingZ, 1.2f),
            glm::vec3(3.0f, 0.0f, 3.8f))
      << "a way that passes well beside the deer";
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

}  // namespace
}  // namespace wildkin::autoplay
