/*
 * Runs the headless runner against a small content folder built in the temp directory, and checks
 * its exit code, its printed narration and its log lines. SetUp writes two scenes and a build
 * list; the start scene holds a component that moves on to the second one partway through the run.
 * Tests adjust the shared options, or the files on disk, and then call Run, which returns the log
 * lines and leaves the narration in a member that the next call overwrites. The options and files
 * must therefore be in place before Run is called.
 */
#include "platform/automation/headless_runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/content/component_registry.h"
#include "platform/content/content_root.h"
#include "platform/engine/engine_all.h"
#include "platform/store/stores.h"

namespace wildkin {
namespace {

namespace fs = std::filesystem;

// Leaves for another scene after a while, saving that it did and telling
// the log what it rolled, so a run shows its seed.
struct HeadlessSwitcher : Component {
  std::string next;
  float after = 0.5f;
  bool left = false;

  // The roll is drawn from a wide range so that two different seeds are very unlikely to log the
  // same number.
  void Start() override { Log::Infof("switcher rolled {}", Random::Range(0, 1000000)); }
  void Update() override {
    // With the default of 0.5 s and a run of 1 s, the switch falls in the middle of the run. The
    // left flag keeps later updates from saving and loading again.
    if (left || next.empty() || Time::time < after) return;
    left = true;
    Stores::Progress().SetString("left for", next);
    SceneManager::LoadScene(next);
  }

  // These names are the keys used under "fields" in the scene JSON. Start.json gives only "next",
  // so "after" keeps its default; "left" is state of the run and is not exposed.
  template <class V>
  void Reflect(V& v) {
    v("next", next);
    v("after", after);
  }
};
// Start.json refers to the component by this type name.
WILDKIN_REGISTER_COMPONENT(HeadlessSwitcher);

class HeadlessRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The test's name is part of the folder, so different tests do not share files.
    root = fs::temp_directory_path() / (std::string("wildkin_headless_") + info->name());
    // Clears what an earlier run left behind, and also the previous case's files when a test calls
    // SetUp again.
    fs::remove_all(root);
    Write("content/build.json", R"({"scenes": ["Start", "Field"]})");
    Write("content/scenes/Start.json",
          R"({"objects": [{"name": "Switch", "components": [{"type": "HeadlessSwitcher", "fields": {"next": "Field"}}]}]})");
    Write("content/scenes/Field.json", R"({"objects": [{"name": "Grass"}]})");
    ContentRoot::Set(root / "content");
    // Needed because ExitCodes calls SetUp once per case on the same fixture object; a bad option
    // from one case would otherwise carry into the next.
    options = {};
    options.dataDir = root / "data";
    options.seconds = 1.0;
  }
  void TearDown() override {
    ContentRoot::Reset();
    fs::remove_all(root);
  }
  void Write(const std::string& relative, const std::string& text) {
    // An ofstream does not create missing folders, so they are made first. The temporary stream
    // closes at the end of its statement, so the text is on disk when Write returns.
    fs::create_directories((root / relative).parent_path());
    std::ofstream(root / relative) << text;
  }
  // Runs and returns the log lines of the run; what it printed for the
  // user is left in `narration`.
  std::vector<std::string> Run(int expectedExit) {
    // Captures only this run's log, so repeated calls in one test can be compared with each other.
    ScopedLogCapture capture;
    std::ostringstream out;
    EXPECT_EQ(HeadlessRunner::Run(options, out), expectedExit);
    narration.clear();
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) narration.push_back(line);
    return capture.Lines();
  }
  static std::vector<std::string> Matching(const std::vector<std::string>& lines, const std::string& text) {
    std::vector<std::string> out;
    for (const auto& l : lines)
      if (l.find(text) != std::string::npos) out.push_back(l);
    return out;
  }

  fs::path root;
  HeadlessOptions options;
  std::vector<std::string> narration;
};

TEST_F(HeadlessRunnerTest, StartsInBuildIndexZeroAndPrintsEachSceneChange) {
  const auto lines = Run(HeadlessRunner::kOk);
  EXPECT_EQ(narration, (std::vector<std::string>{"saves: " + (root / "data" / "wildkin.db").string(), "scene: Start",
                                                 "scene: Field",
                                                 "headless: ran 60 frames (1.00 s of game time), ending in scene Field"}));
  EXPECT_TRUE(Matching(lines, "scene: ").empty()) << "narration is not repeated on the log";

  // The switcher saved into the stores of the data folder given.
  Stores::Open(root / "data" / "wildkin.db");
  // Reopening the database from its path shows that the value reached the file under dataDir.
  EXPECT_EQ(Stores::Progress().GetString("left for"), "Field");
  Stores::Close();
}

TEST_F(HeadlessRunnerTest, StartsInTheSceneOrSceneFileGiven) {
  options.scene = "Field";
  Run(HeadlessRunner::kOk);
  EXPECT_EQ(Matching(narration, "scene: "), std::vector<std::string>{"scene: Field"});

  Write("elsewhere/Meadow.json", R"({"objects": [{"name": "Hill", "template": "Mound"}]})");
  // The template is written only in the templates folder beside the scene file, not under the
  // content root.
  Write("elsewhere/templates/Mound.json", R"({"name": "Mound"})");
  options.scene = (root / "elsewhere" / "Meadow.json").string();
  Run(HeadlessRunner::kOk);
  EXPECT_EQ(Matching(narration, "scene: "), std::vector<std::string>{"scene: Meadow"});
}

TEST_F(HeadlessRunnerTest, WritesTheLogAndTheNarrationIntoTheLogFile) {
  options.logFile = root / "run.log";
  const auto lines = Run(HeadlessRunner::kOk);
  std::ifstream in(options.logFile);
  std::vector<std::string> fileLines;
  for (std::string line; std::getline(in, line);) fileLines.push_back(line);
  // The log lines in order, and the narration in order, interleaved as they happened.
  std::vector<std::string> logPart;
  std::vector<std::string> narrationPart;
  for (const auto& line : fileLines) {
    // A line counts as narration if it equals a narrated line. This sorting works only while no
    // log line has exactly the same text.
    const bool narrated = std::find(narration.begin(), narration.end(), line) != narration.end();
    (narrated ? narrationPart : logPart).push_back(line);
  }
  EXPECT_EQ(logPart, lines);
  EXPECT_EQ(narrationPart, narration);
  EXPECT_EQ(fileLines.back(), narration.back());
  EXPECT_GE(lines.size(), 1u);
}

TEST_F(HeadlessRunnerTest, ADataFolderThatCannotHoldSavesStopsTheRunUnlessAllowed) {
  Write("not-a-folder", "a file where the data folder should be");
  options.dataDir = root / "not-a-folder";
  const auto lines = Run(HeadlessRunner::kCannotSave);
  ASSERT_FALSE(narration.empty());
  EXPECT_EQ(narration.front(), "saves: none: the data folder '" + options.dataDir.string() +
                                   "' cannot hold them, so nothing will be saved");
  EXPECT_TRUE(Matching(narration, "headless: ran").empty()) << "nothing ran";
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "headless: stopped because nothing would be saved; --allow-no-saves runs anyway");

  options.allowNoSaves = true;
  Run(HeadlessRunner::kOk);
  // 12 is the length of "saves: none:", so the explanation after it is left unchecked here.
  EXPECT_EQ(narration.front().substr(0, 12), "saves: none:");
  EXPECT_EQ(Matching(narration, "headless: ran").size(), 1u);
}

TEST_F(HeadlessRunnerTest, TheSeedReplaysTheRun) {
  options.seed = 5;
  const auto first = Matching(Run(HeadlessRunner::kOk), "rolled");
  // Exactly one roll must be found; otherwise two empty lists would compare equal below and prove
  // nothing.
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(Matching(Run(HeadlessRunner::kOk), "rolled"), first);
  options.seed = 6;
  EXPECT_NE(Matching(Run(HeadlessRunner::kOk), "rolled"), first);
}

TEST_F(HeadlessRunnerTest, ExitCodes) {
  struct Case {
    const char* what;
    std::function<void()> change;
    int exit;
    const char* lastLine;
  };
  // Each change runs on a fresh SetUp and breaks one thing. lastLine is compared as a prefix, so
  // the log file case can stop at the quote before a path that differs by machine.
  const Case cases[] = {
      {"unknown scene", [this] { options.scene = "Nope"; }, HeadlessRunner::kSceneFailed,
       "headless: the start scene 'Nope' did not load"},
      {"broken start scene",
       [this] { Write("content/scenes/Start.json", R"({"objects": [{"name": 1}]})"); },
       HeadlessRunner::kSceneFailed, "headless: the start scene 'Start' did not load"},
      {"no build list and no scene", [this] { fs::remove(root / "content" / "build.json"); },
       HeadlessRunner::kSceneFailed,
       "headless: no start scene: content/build.json lists none (or is missing); name one with --scene"},
      {"log file in no folder", [this] { options.logFile = root / "no" / "such" / "log.txt"; },
       HeadlessRunner::kBadOptions, "headless: cannot open log file '"},
      {"negative time", [this] { options.seconds = -1.0; }, HeadlessRunner::kBadOptions,
       "headless: --seconds must be 0 or more, got -1"},
  };
  for (const Case& c : cases) {
    // Restores the options and rewrites the content, for example the build.json that the third
    // case deletes.
    SetUp();
    c.change();
    const auto lines = Run(c.exit);
    ASSERT_FALSE(lines.empty()) << c.what;
    EXPECT_EQ(lines.back().substr(0, std::string(c.lastLine).size()), c.lastLine) << c.what;
    EXPECT_TRUE(Matching(narration, "headless: ran").empty()) << c.what << ": nothing ran";
  }
}

}  // namespace
}  // namespace wildkin
