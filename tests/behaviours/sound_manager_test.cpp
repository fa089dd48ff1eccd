/*
 * Checks how an object's name is turned into a hit sound. The fixture puts an audio source and the
 * sound component on one object, gives each clip field a distinct clip and runs a frame so that
 * the component can take its source. Tests then call PlaySound with a name and read the shared
 * audio log to see which clip started, if one did.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "behaviours/sound_manager.h"
#include "platform/audio/audio_log.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine_all.h"
#include "tests/support/game_test.h"

namespace wildkin {
namespace {

class SoundManagerTest : public test::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    GameObject* go = GameObject::Create("Sounds");
    source = go->AddComponent<AudioSource>();
    // Keeps the source silent by itself, so that log entries come from the calls under test.
    source->playOnAwake = false;
    sounds = go->AddComponent<SoundManager>();
    sounds->MetalSound = AudioClip::Create("metal", 0.5f);
    sounds->WoodSound = AudioClip::Create("wood", 0.5f);
    sounds->GrassSound = AudioClip::Create("grass", 0.5f);
    sounds->TreeSound = AudioClip::Create("treeTrunk", 0.5f);
    sounds->BuildingHitSound = AudioClip::Create("building", 0.5f);
    sounds->CarHitSound = AudioClip::Create("car", 0.5f);
    engine.RunFrames(1);
  }

  // The clip the last call started, or "" when it started none.
  std::string Played(const std::string& name) {
    // The log keeps growing within a test, so the result is judged by its growth: no new entry
    // means silence, and exactly one new entry, a one-shot, names the clip.
    const size_t before = AudioLog::Current().entries().size();
    sounds->PlaySound(name);
    const auto& entries = AudioLog::Current().entries();
    if (entries.size() == before) return "";
    EXPECT_EQ(entries.size(), before + 1);
    EXPECT_EQ(entries.back().kind, AudioLogEntry::Kind::OneShot);
    return entries.back().clip;
  }

  AudioSource* source = nullptr;
  SoundManager* sounds = nullptr;
};

TEST_F(SoundManagerTest, StartPublishesItselfAndTakesItsSource) {
  EXPECT_EQ(SoundManager::ins.get(), sounds);
  EXPECT_EQ(sounds->AS.get(), source);
}

struct NameCase {
  const char* name;
  const char* clip;  // "" for none
};

class SoundNameTest : public SoundManagerTest, public ::testing::WithParamInterface<NameCase> {};

// Rules match a word anywhere in the name, with case respected, and the first match wins. So
// "tree_big" gives grass while "Tree" gives nothing, and "BenchSign" gives wood although
// "SignPost" gives metal.
TEST_P(SoundNameTest, TheFirstRuleWhoseWordIsInTheNamePicksTheClip) {
  EXPECT_EQ(Played(GetParam().name), GetParam().clip);
}

INSTANTIATE_TEST_SUITE_P(
    Names, SoundNameTest,
    ::testing::Values(NameCase{"TrashCan", ""},  // the rule says "trash", lower case
                      NameCase{"Chair_02", "wood"}, NameCase{"tree_big", "grass"}, NameCase{"old_trash_bin", "metal"},
                      NameCase{"picnic table", "wood"}, NameCase{"SignPost", "metal"},
                      NameCase{"BenchSign", "wood"},  // wood is tried first
                      NameCase{"Maple_3", "grass"}, NameCase{"OfficeBuilding", "building"},
                      NameCase{"Vehicle_Taxi", "car"}, NameCase{"Tree", ""}, NameCase{"Rock_01", ""},
                      NameCase{"", ""}),
    [](const auto& info) {
      // Test names may hold only letters and digits here and must not be empty, so other
      // characters are dropped: "picnic table" becomes "picnictable" and the empty name becomes
      // "Empty".
      std::string n;
      for (char ch : std::string(info.param.name))
        if (std::isalnum(static_cast<unsigned char>(ch))) n += ch;
      return n.empty() ? std::string("Empty") : n;
    });

TEST_F(SoundManagerTest, OneShotsPlayOverEachOther) {
  EXPECT_EQ(Played("Chair"), "wood");
  EXPECT_EQ(Played("Crate"), "metal");
  // Both clips are logged although no frame ran between the calls.
  EXPECT_EQ(AudioLog::Current().Count("wood"), 1u);
  EXPECT_EQ(AudioLog::Current().Count("metal"), 1u);
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(SoundManagerTest, AnUnsetClipOrNoSourcePlaysNothing) {
  sounds->WoodSound.reset();
  EXPECT_EQ(Played("Chair"), "");
  // "Crate" still has its metal clip, so this silence comes from the missing source alone.
  sounds->AS = nullptr;
  EXPECT_EQ(Played("Crate"), "");
}

TEST_F(SoundManagerTest, MessagesReachPlaySound) {
  // The method is found by its name at run time, so renaming PlaySound, or changing its string
  // parameter, would break callers like this without a compile error.
  sounds->gameObject().SendMessage("PlaySound", std::string("Vehicle"));
  EXPECT_EQ(AudioLog::Current().Count("car"), 1u);
}

}  // namespace
}  // namespace wildkin
