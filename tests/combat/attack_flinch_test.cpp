// Being hit: the hurt voice, the hurt animation, the camera shake, the
// knock-back direction and the movement control, with and without the
// player freeze.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/audio/audio_log.h"
#include "tests/combat/attack_scene.h"

namespace wildkin::test {
namespace {

// The voice and the reaction are expected separately because they part ways: zero health silences
// the voice but keeps the reaction, while the freeze keeps the voice and drops the reaction.
struct FlinchCase {
  const char* name;
  bool mecanim;
  bool freezePlayer;
  int health;
  bool voice;     // the hurt voice plays
  bool reaction;  // hurt animation, shake, knock-back, movement given back
  friend void PrintTo(const FlinchCase& c, std::ostream* os) { *os << c.name; }
};

class AttackFlinchTest : public AttackTest, public ::testing::WithParamInterface<FlinchCase> {
 protected:
  bool HurtPlayed() const {
    // Build fills either animator or clips, so a set animator decides which history to search.
    // Call this only after Build, since clips is used unchecked.
    if (animator) {
      const auto& h = animator->history();
      return std::any_of(h.begin(), h.end(), [](const Animator::PlayRecord& r) { return r.state == "hurt"; });
    }
    const auto& h = clips->history();
    return std::any_of(h.begin(), h.end(), [](const Animation::PlayRecord& r) {
      // On the legacy side only a queued hurt clip counts; the same clip started another way
      // leaves the result false.
      return r.clip == "hurt" && r.kind == Animation::PlayRecord::Kind::Queued;
    });
  }
};

TEST_P(AttackFlinchTest, HitReactsUnlessThePlayerIsFrozen) {
  const FlinchCase& tc = GetParam();
  Build({.mecanim = tc.mecanim, .camera = true});
  // Set by hand, because without driverHurt Build adds no legacy driver to supply the clip.
  attack->hurt = "hurt";
  attack->sound.hurtVoice = AudioClip::Create("yelp", 0.5f);
  stat->health = tc.health;
  motor->canControl = false;  // an attack holds it: the flinch must hand it back
  GlobalConditionC::freezePlayer = tc.freezePlayer;
  const glm::vec3 dir(0.0f, 0.0f, -1.0f);

  // No frame runs between this call and the checks, so each effect has to be in place when Flinch
  // returns.
  attack->Flinch(dir);

  EXPECT_EQ(AudioLog::Current().Count("yelp"), tc.voice ? 1u : 0u);
  EXPECT_EQ(HurtPlayed(), tc.reaction);
  EXPECT_EQ(shake->isShaking, tc.reaction);
  EXPECT_EQ(motor->canControl, tc.reaction);
  // The frozen cases expect the zero vector, and dir is non-zero so that the two outcomes can't be
  // confused.
  EXPECT_EQ(attack->lastKnock(), tc.reaction ? dir : glm::vec3(0.0f));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AttackFlinchTest,
    ::testing::Values(FlinchCase{"Legacy", false, false, 100, true, true},
                      FlinchCase{"Animator", true, false, 100, true, true},
                      FlinchCase{"DeadStaysSilent", false, false, 0, false, true},
                      FlinchCase{"FrozenLegacy", false, true, 100, true, false},
                      FlinchCase{"FrozenAnimator", true, true, 100, true, false}),
    [](const ::testing::TestParamInfo<FlinchCase>& info) { return std::string(info.param.name); });

using AttackFlinchCallTest = AttackTest;

TEST_F(AttackFlinchCallTest, FlinchMessageCarriesTheDirection) {
  Build({.camera = true});
  const glm::vec3 dir(0.6f, 0.0f, 0.8f);
  // The call goes by method name with a boxed argument, and the exact comparison below requires
  // all three components to arrive unchanged.
  animal->SendMessage("Flinch", MethodArg(dir));
  EXPECT_EQ(attack->lastKnock(), dir);
  EXPECT_TRUE(shake->isShaking);
}

TEST_F(AttackFlinchCallTest, NoHurtClipStillShakesAndKnocks) {
  Build({.camera = true});
  attack->hurt.clear();
  attack->Flinch(glm::vec3(0.0f, 0.0f, 1.0f));
  EXPECT_TRUE(shake->isShaking);
  EXPECT_EQ(attack->lastKnock(), glm::vec3(0.0f, 0.0f, 1.0f));
  // Build ran without mecanim, so clips is set and its whole history can be searched.
  for (const auto& r : clips->history()) EXPECT_NE(r.clip, "hurt");
}

}  // namespace
}  // namespace wildkin::test
