// The shipped content meets what the game needs of it, and the check that
// says so names the file and the object path of what is wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/content/content_check.h"
#include "tests/support/game_test.h"

namespace wildkin::test {
namespace {

// Taken from the path the compiler saw, so the tests need the source tree in place when they run.
const std::filesystem::path kHere = std::filesystem::path(__FILE__).parent_path();

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += "  " + l + "\n";
  return out;
}

class ContentCheckTest : public GameTest {};

TEST_F(ContentCheckTest, ShippedContentHasEverythingTheGameNeeds) {
  // Two steps up from tests/content is the project root, which holds the content folder.
  const auto problems = CheckContent(kHere.parent_path().parent_path() / "content");
  EXPECT_TRUE(problems.empty()) << Joined(problems);
}

// The name is both the fixture folder and the test's name, so it may hold only letters, digits and
// underscores, as GoogleTest requires.
struct BrokenCase {
  const char* name;
  std::vector<std::string> expected;  // each problem line, whole
};

class BrokenContentTest : public GameTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenContentTest, NamesTheFileAndPathOfEachProblem) {
  const BrokenCase& c = GetParam();
  const auto problems = CheckContent(kHere / "fixtures" / c.name);
  // Compares whole lines in order, so rewording a message or reordering the checks means updating
  // the cases below.
  EXPECT_EQ(problems, c.expected) << Joined(problems);
}

// The expected order follows the checker's run. In missing_reference the loader's line comes
// first, then the one for the game scene that never loaded. In missing_entries story 0 gives its
// checkpoint, kill target and hat lines before story 1 is reached, and the missions come last. In
// broken_template the scenes themselves raise nothing, so the template's line stands alone.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, BrokenContentTest,
    ::testing::Values(
        BrokenCase{"missing_reference",
                   {"scenes/GamePlay.json: QuestManager: QuestManager.MainStory[0].Story[1].Quest: "
                    "no object at path 'Quests/Missing'",
                    "build.json: GamePlay: no loadable game scene"}},
        BrokenCase{"missing_entries",
                   {"scenes/GamePlay.json: Quests/Q0: QuestManager.MainStory[0].Story[0] needs 1 checkpoints, "
                    "its content holds 0",
                    "scenes/GamePlay.json: (scene): QuestManager.MainStory[0].Story[0]: no enemy named like "
                    "'Yeti' in the scene or its spawners",
                    "scenes/GamePlay.json: QuestManager: QuestManager.MainStory[0].Player.Hats[1]: missing; the "
                    "selection screen saves hats 0..1",
                    "scenes/GamePlay.json: QuestManager: QuestManager.MainStory[1].Story: no entries",
                    "scenes/GamePlay.json: QuestManager: QuestManager.DailyMission: 5 missions, the daily cycle "
                    "plays 6"}},
        BrokenCase{"broken_template",
                   {"templates/Boar.json: Boar: components[0]: unknown component type 'NoSuchBrain'"}}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wildkin::test
