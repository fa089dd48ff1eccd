// The capsule-against-box overlap answers early where it can; every answer
// must be the one the plain search along the segment gives.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "platform/physics/collision_shape.h"

namespace wildkin {
namespace {

// The answer before the early ones: the least box distance the search finds
// along the capsule's segment, against the radius plus the tolerance.
bool SearchSays(const CollisionShape& capsule, const CollisionShape& box, float tol) {
  float d = 0.0f;
  NearestOnSegment(box, capsule.a, capsule.b, d);
  return d <= capsule.radius + tol;
}

TEST(CapsuleAgainstBox, EveryAnswerIsTheSearchsOnRandomShapes) {
  std::mt19937 rng(29);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f), sym(-1.0f, 1.0f);
  struct Scene {
    const char* name;
    float worldOffset;  // how far from the origin the pair stands
    float spread;       // how far the capsule's ends wander from the box
  };
  const Scene scenes[] = {{"near the origin", 0.0f, 6.0f}, {"far out on the map", 450.0f, 6.0f},
                          {"close in", 30.0f, 2.5f}};
  for (const Scene& scene : scenes) {
    SCOPED_TRACE(scene.name);
    int met = 0, apart = 0, borderline = 0;
    for (int i = 0; i < 10000; ++i) {
      const glm::vec3 at = glm::vec3(sym(rng), sym(rng) * 0.1f, sym(rng)) * scene.worldOffset;
      const glm::vec3 axis = glm::normalize(glm::vec3(sym(rng), sym(rng), sym(rng)) + glm::vec3(0, 1e-3f, 0));
      const glm::quat turn = i % 4 == 0 ? glm::quat(1, 0, 0, 0) : glm::angleAxis(unit(rng) * 6.3f, axis);
      const glm::vec3 half(unit(rng) * 4.0f, unit(rng) * 2.0f, unit(rng) * 60.0f * (i % 3 == 0 ? 1.0f : 0.05f));
      const CollisionShape box = CollisionShape::Box(at, turn, half);
      const glm::vec3 a = at + glm::vec3(sym(rng), sym(rng), sym(rng)) * scene.spread;
      // Upright like a character, or any way at all, or a single point.
      const glm::vec3 b = i % 5 == 0   ? a
                          : i % 2 == 0 ? a + glm::vec3(0, 0.5f + unit(rng) * 2.0f, 0)
                                       : a + glm::vec3(sym(rng), sym(rng), sym(rng)) * 3.0f;
      const CollisionShape capsule = CollisionShape::Capsule(a, b, unit(rng) * 1.5f);
      const float tol = i % 7 == 0 ? 0.0f : 0.01f;
      const bool expected = SearchSays(capsule, box, tol);
      ASSERT_EQ(ShapesOverlap(capsule, box, tol), expected) << "case " << i;
      ASSERT_EQ(ShapesOverlap(box, capsule, tol), expected) << "case " << i;
      float d = 0.0f;
      NearestOnSegment(box, a, b, d);
      if (std::abs(d - (capsule.radius + tol)) < 0.05f) ++borderline;
      ++(expected ? met : apart);
    }
    // Both answers, and many that are nearly a tie, came up.
    EXPECT_GT(met, 500);
    EXPECT_GT(apart, 500);
    EXPECT_GT(borderline, 25);
  }
}

TEST(CapsuleAgainstBox, NonFiniteShapesAnswerAsTheSearchDoes) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  const glm::quat none(1, 0, 0, 0);
  struct Case {
    const char* name;
    CollisionShape capsule, box;
  };
  const Case cases[] = {
      {"capsule end not a number", CollisionShape::Capsule({kNaN, 0, 0}, {0, 1, 0}, 0.5f),
       CollisionShape::Box({0, 0, 0}, none, {1, 1, 1})},
      {"capsule end at infinity", CollisionShape::Capsule({kInf, 0, 0}, {0, 0, 0}, 0.5f),
       CollisionShape::Box({0, 0, 0}, none, {1, 1, 1})},
      {"box of infinite size", CollisionShape::Capsule({50, 0, 0}, {50, 1, 0}, 0.5f),
       CollisionShape::Box({0, 0, 0}, none, {kInf, 1, 1})},
      {"box rotation not a number", CollisionShape::Capsule({0, 0, 0}, {0, 1, 0}, 0.5f),
       CollisionShape::Box({0, 0, 0}, glm::quat(kNaN, 0, 0, 0), {1, 1, 1})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ShapesOverlap(c.capsule, c.box, 0.01f), SearchSays(c.capsule, c.box, 0.01f));
  }
}

}  // namespace
}  // namespace wildkin
