/*
 * Drives the scenario runner with small JSON scripts and compares its exit codes, messages and
 * printed text with exact expectations. Two test components give the scripts something to act on:
 * one counts the input it receives and takes method calls, the other answers a method name that
 * both share. The fixture lays out a scene, a template and a content root on disk, then each test
 * writes its scripts there, runs them and inspects the result and the output stream. Script steps
 * reach the components through their registered type names, their method tables and their
 * reflected fields, so renaming any of these breaks scripts that are only strings here.
 */
#include "platform/automation/scenario_runner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/content/component_registry.h"
#include "platform/content/content_root.h"
#include "platform/engine/engine_all.h"
#include "platform/input/input.h"
#include "tests/platform/automation/scenario_script_test.h"
#include "tests/support/param_names.h"

namespace wildkin {
namespace {

namespace fs = std::filesystem;

// Records what it sees of the input and offers methods, so a script can
// drive it and check the result through its fields.
struct ScenarioProbe : Component {
  // Starting values count in the expectations: 100 less a hit of 30 gives 70, inside the scripted
  // range of 60 to 80, and 1.0 times a factor of 1.5 gives the expected speed of 1.5.
  int health = 100;
  float speed = 1.0f;
  std::string title;
  std::vector<int> marks;
  // The counters grow by at most one per Update, so they tell an edge from a held state: Jump
  // pressed over two waited frames must still count one down.
  int jumpDowns = 0;
  int spaceDowns = 0;
  int spaceUps = 0;
  int wHeldFrames = 0;
  // Holds the latest value, while mouseX adds up every frame. An axis value that stays set thus
  // reads 0.5 however many frames pass, and a delta delivered more than once would show up as a
  // larger sum.
  float horizontal = 0.0f;
  float mouseX = 0.0f;
  int touchBegans = 0;
  int touchEnds = 0;
  glm::vec2 lastTouch{0.0f};
  glm::vec2 pointer{0.0f};
  int clicks = 0;

  // The roll is what the seed test compares between runs. It looks for the word "rolled" in the
  // log, so keep that word if the message changes.
  void Start() override { Log::Infof("probe {} rolled {}", name(), Random::Range(0, 1000000)); }
  void Update() override {
    if (Input::GetButtonDown("Jump")) ++jumpDowns;
    if (Input::GetKeyDown(KeyCode::Space)) ++spaceDowns;
    if (Input::GetKeyUp(KeyCode::Space)) ++spaceUps;
    if (Input::GetKey(KeyCode::W)) ++wHeldFrames;
    horizontal = Input::GetAxis("Horizontal");
    mouseX += Input::GetAxis("Mouse X");
    // A touch adds to a counter only in the frame that reports its phase, so scripts wait a frame
    // after each touch step. The position is taken in every phase, including Ended; with several
    // fingers down the last one in the list wins.
    for (const Touch& t : Input::touches()) {
      if (t.phase == TouchPhase::Began) ++touchBegans;
      if (t.phase == TouchPhase::Ended) ++touchEnds;
      lastTouch = t.position;
    }
    // Sampled only in frames without touches, so pointer keeps its last value while a finger is
    // down.
    if (Input::touchCount() == 0) pointer = glm::vec2(Input::mousePosition());
  }

  void Hit(int amount) {
    health -= amount;
    // Scripts search the log for this text, such as "hit for" and "probe hit for 30", and one
    // expected message quotes it in full.
    Log::Infof("probe hit for {}", amount);
  }
  void Rename(std::string t) { title = std::move(t); }
  void SpeedUp(float factor) { speed *= factor; }
  void Clicked() { ++clicks; }
  void Shout() { Log::Info("probe shouts"); }

  // The parameter types differ on purpose of coverage: int, string, float and none, so a script's
  // "arg" is tried against each. These names are what a "call" step or a Button's onClick entry
  // refers to.
  static void Methods(MethodTable& m) {
    m.Add("Hit", &ScenarioProbe::Hit)
        .Add("Rename", &ScenarioProbe::Rename)
        .Add("SpeedUp", &ScenarioProbe::SpeedUp)
        .Add("Clicked", &ScenarioProbe::Clicked)
        .Add("Shout", &ScenarioProbe::Shout);
  }

  // Gives each field the name by which scripts and scene files reach it: the scene fills "marks"
  // this way, and field checks and setField steps use the same names. A new field must be listed
  // here before a script can check it.
  template <class V>
  void Reflect(V& v) {
    v("health", health);
    v("speed", speed);
    v("title", title);
    v("marks", marks);
    v("jumpDowns", jumpDowns);
    v("spaceDowns", spaceDowns);
    v("spaceUps", spaceUps);
    v("wHeldFrames", wHeldFrames);
    v("horizontal", horizontal);
    v("mouseX", mouseX);
    v("touchBegans", touchBegans);
    v("touchEnds", touchEnds);
    v("lastTouch", lastTouch);
    v("pointer", pointer);
    v("clicks", clicks);
  }
};
// The scene file names this type as a string, so it has to be registered before a scene that uses
// it is loaded.
WILDKIN_REGISTER_COMPONENT(ScenarioProbe);

// A second receiver of "Shout", for calls that name no component.
struct ScenarioEcho : Component {
  // Shares only the word "shouts" with the probe's message, so a call that reaches both components
  // logs two matching lines, which the script checks with a count of 2.
  void Shout() { Log::Info("echo shouts"); }
  // Shout is the only method and there is no Reflect. The failure tests depend on both: they
  // expect "it has Shout" and "fields: none" in the messages.
  static void Methods(MethodTable& m) { m.Add("Shout", &ScenarioEcho::Shout); }
};
WILDKIN_REGISTER_COMPONENT(ScenarioEcho);

// Details here are tied to the scripts. Ok sits at (300, 200), the point that the tap step
// touches; Label has a Text but no Button; Hidden starts inactive; the two wolves take the tag
// Enemy from their template. The order of Hero's components also matters, since a message lists
// them as "ScenarioProbe, ScenarioEcho".
constexpr const char* kArena = R"({"objects": [
  {"name": "Hero", "tag": "Player", "components": [
    {"type": "ScenarioProbe", "fields": {"marks": [1, 2, 3]}}, {"type": "ScenarioEcho"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Ok", "transform": {"position": [300, 200, 0]}, "components": [{"type": "Image"},
      {"type": "Button", "onClick": [{"target": "Hero", "component": "ScenarioProbe", "method": "Clicked"}]}]},
    {"name": "Label", "components": [{"type": "Text"}]},
    {"name": "Hidden", "active": false}]},
  {"name": "Wolf A", "template": "Wolf"},
  {"name": "Wolf B", "template": "Wolf"}
]})";

// Scripts and their fixture scene live in a temporary folder; the content
// root beside them has a build list and one scene loaded by name.
class ScenarioRunnerTest : public ScenarioScriptTest {
 protected:
  // The base setup goes first because the rest builds on root and Write, which come from the base
  // fixture. Arena lies outside the content root and is loaded by file, while Lobby is in the
  // build list and is loaded by name, so both forms of loadScene can be tried.
  void SetUp() override {
    ScenarioScriptTest::SetUp();
    Write("fixture/Arena.json", kArena);
    Write("fixture/templates/Wolf.json", R"({"name": "Wolf", "tag": "Enemy"})");
    Write("content/build.json", R"({"scenes": ["Lobby"]})");
    Write("content/scenes/Lobby.json", R"({"objects": [{"name": "Door"}]})");
    ContentRoot::Set(root / "content");
  }
};

// One bare step without a trailing comma, so a script that goes on after it must add the comma
// itself.
constexpr const char* kLoadArena = R"({"do": "loadScene", "file": "fixture/Arena.json"})";

// Runs one long script in which later checks depend on earlier steps. The keys and coins set
// before the scene loads are checked near the end, which shows that they outlast the load, and the
// Jump count carries on from 1 to 2.
TEST_F(ScenarioRunnerTest, EveryStepKindDoesWhatItSays) {
  // Some steps prove more than they seem to. Holding W for 5 frames must give exactly 5 by the end
  // of the 0.1 s wait, so the key comes up without a release step. The touch ends without a
  // position, yet lastTouch must still be (70, 80) from the move. Health is set to 55 and checked
  // as 56 within 1, so a difference equal to the tolerance passes. The click on Ok is checked with
  // no wait in between, so it must take effect at once.
  const std::string steps = std::string(R"(
    {"do": "setKey", "key": "level", "value": 3},
    {"do": "setKey", "key": "volume", "value": 0.75},
    {"do": "setKey", "key": "name", "value": "Fox"},
    {"do": "setKey", "key": "ratio", "value": 2, "type": "float"},
    {"do": "setKey", "key": "gone", "value": 1},
    {"do": "deleteKey", "key": "gone"},
    {"do": "setCoins", "amount": 250},
    {"do": "setCoins", "fund": "gems", "amount": 4},
  )") + kLoadArena + R"(,
    {"check": "scene", "equals": "Arena"},
    {"do": "wait", "frames": 1},

    {"do": "press", "button": "Jump"},
    {"do": "wait", "frames": 2},
    {"do": "release", "button": "Jump"},
    {"do": "wait", "frames": 1},
    {"check": "field", "object": "Hero", "component": "ScenarioProbe", "field": "jumpDowns", "equals": 1},
    {"do": "tap", "key": "Space"},
    {"do": "wait", "frames": 1},
    {"check": "field", "object": "Hero", "component": "ScenarioProbe", "field": "spaceDowns", "equals": 1},
    {"check": "field", "object": "Hero", "component": "ScenarioProbe", "field": "spaceUps", "equals": 1},
    {"do": "hold", "key": "W", "frames": 5},
    {"do": "wait", "seconds": 0.1},
    {"check": "field", "object": "Hero", "component": "ScenarioProbe", "field": "wHeldFrames", "equals": 5},
    {"do": "tap", "button": "Jump"},
    {"do": "wait", "frames": 1},
    {"check": "field", "object": "Hero", "component": "ScenarioProbe", "field": "jumpDowns", "equals": 2},

    {"do": "axis", "name": "Horizontal", "value": 0.5},
    {"do": "axis", "name": "Mouse X", "delta": 3},
    {"do": "wait", "frames": 2},
    {"check": "field", "object": "Hero", "component": "ScenarioProbe", "field": "horizontal", "equals": 0.5},
    {"check": "field", "object": "Hero", "component": "ScenarioProbe", "field": "mouseX", "equals": 3},

    {"do": "pointer", "at": [10, 20]},
    {"do": "wait", "frames": 1},
    {"check": "field", "object": "Hero", "component": "ScenarioProbe", "field": "pointer", "equals": [10, 20]},
    {"do": "touchBegin", "finger": 1, "at": [50, 60]},
    {"do": "wait", "frames": 1},
    {"do": "touchMove", "finger": 1, "at": [70, 80]},
    {"do": "wait", "frames": 1},
    {"do": "touchEnd", "finger": 1},
    {"do": "wait", "frames": 2},
    {"check": "field", "object": "Hero", "component": "ScenarioProbe", "field": "touchBegans", "equals": 1},
    {"check": "field", "object": "Hero", "component": "ScenarioProbe", "field": "touchEnds", "equals": 1},
    {"check": "field", "object": "Hero", "component": "ScenarioProbe", "field": "lastTouch", "equals": [70, 80]},

    {"do": "tap", "at": [300, 200], "note": "tap the Ok button"},
    {"do": "wait", "frames": 2},
    {"check": "field", "object": "Hero", "component": "ScenarioProbe", "field": "clicks", "equals": 1},
    {"do": "click", "object": "Canvas/Ok"},
    {"check": "field", "object": "Hero", "component": "ScenarioProbe", "field": "clicks", "equals": 2},

    {"do": "call", "object": "Hero", "component": "ScenarioProbe", "method": "Hit", "arg": 30},
    {"do": "call", "object": "Hero", "component": "ScenarioProbe", "method": "Rename", "arg": "Wolfbane"},
    {"do": "call", "object": "Hero", "component": "ScenarioProbe", "method": "SpeedUp", "arg": 1.5},
    {"do": "call", "object": "Hero", "method": "Shout"},
    {"check": "field", "object": "Hero", "component": "ScenarioProbe", "field": "health", "greater": 60, "less": 80},
    {"check": "field", "object": "Hero", "component": "ScenarioProbe", "field": "title", "equals": "Wolfbane"},
    {"check": "field", "object": "Hero", "component": "ScenarioProbe", "field": "speed", "equals": 1.5},
    {"check": "field", "object": "Hero", "component": "ScenarioProbe", "field": "marks[1]", "equals": 2},
    {"do": "setField", "object": "Hero", "component": "ScenarioProbe", "field": "health", "value": 55},
    {"check": "field", "object": "Hero", "component": "ScenarioProbe", "field": "health", "equals": 56, "within": 1},
    {"do": "setField", "object": "Hero", "component": "Transform", "field": "position", "value": [1, 2, 3]},
    {"check": "field", "object": "Hero", "component": "Transform", "field": "position", "equals": [1, 2, 3]},
    {"check": "field", "object": "Hero", "component": "GameObject", "field": "tag", "equals": "Player"},

    {"check": "active", "object": "Hero"},
    {"check": "inactive", "object": "Canvas/Hidden"},
    {"check": "exists", "object": "Canvas/Hidden"},
    {"check": "missing", "object": "Nobody"},
    {"do": "setField", "object": "Canvas/Hidden", "component": "GameObject", "field": "activeSelf", "value": true},
    {"check": "active", "object": "Canvas/Hidden"},

    {"check": "key", "key": "level", "equals": 3},
    {"check": "key", "key": "level", "greater": 2, "less": 4},
    {"check": "key", "key": "volume", "equals": 0.75},
    {"check": "key", "key": "name", "equals": "Fox"},
    {"check": "key", "key": "ratio", "equals": 2, "type": "float"},
    {"check": "keyMissing", "key": "gone"},
    {"check": "coins", "equals": 250},
    {"check": "coins", "fund": "gems", "equals": 4},

    {"check": "log", "contains": "probe hit for 30"},
    {"check": "log", "contains": "shouts", "count": 2},
    {"check": "noLog", "contains": "error"},
    {"check": "count", "tag": "Enemy", "equals": 2},
    {"check": "count", "nameContains": "Wolf", "greater": 1},

    {"do": "releaseAll"},
    {"do": "loadScene", "scene": "Lobby"},
    {"check": "scene", "equals": "Lobby"},
    {"check": "exists", "object": "Door"},
    {"check": "missing", "object": "Hero"}
  )";
  const ScenarioResult r = Run(Script("all.json", steps));
  EXPECT_EQ(r.outcome, ScenarioResult::Outcome::Passed) << out.str();
  EXPECT_EQ(r.ExitCode(), 0);
  // Equals the number of "check" steps in the script above; adding or removing one means changing
  // this number. Actions are not counted.
  EXPECT_EQ(r.checks, 42);
  EXPECT_EQ(r.failedChecks, 0);
  EXPECT_EQ(r.failedActions, 0);
  // Neither the steps nor the file name all.json contain this name; it is also the one in brackets
  // in the verdict lines of RunFiles.
  EXPECT_EQ(r.name, "test");
  EXPECT_EQ(out.str(), "") << "a passing script prints nothing of its own";
}

// Covers failing checks and failing actions in one script, and shows that neither kind stops the
// run.
TEST_F(ScenarioRunnerTest, FailuresPrintOneLineEachAndTheRunGoesOn) {
  // The load is step 1, so the numbers in the messages start from it. Steps 2, 13 and 25 succeed
  // and leave no message, which explains the gaps. Step 13 has to come before step 14, because it
  // writes the very log line that step 14 forbids.
  const std::string steps = std::string(kLoadArena) + R"(,
    {"do": "setKey", "key": "volume", "value": 0.5},
    {"check": "field", "object": "Hero", "component": "ScenarioProbe", "field": "health", "equals": 80, "within": 0.5},
    {"check": "key", "key": "level", "equals": 3},
    {"check": "key", "key": "volume", "equals": 1},
    {"check": "coins", "equals": 10},
    {"check": "active", "object": "Canvas/Hidden"},
    {"check": "missing", "object": "Hero"},
    {"do": "click", "object": "Nobody"},
    {"do": "click", "object": "Canvas/Label"},
    {"do": "click", "object": "Canvas/Hidden"},
    {"check": "log", "contains": "never said"},
    {"do": "call", "object": "Hero", "component": "ScenarioProbe", "method": "Hit", "arg": 5},
    {"check": "noLog", "contains": "hit for"},
    {"check": "count", "tag": "Player", "equals": 2, "note": "two heroes"},
    {"check": "count", "tag": "Enemy", "greater": 5},
    {"do": "call", "object": "Hero", "component": "Nope", "method": "Hit"},
    {"do": "call", "object": "Hero", "component": "ScenarioEcho", "method": "Hit"},
    {"do": "setField", "object": "Hero", "component": "ScenarioProbe", "field": "health", "value": "lots"},
    {"check": "field", "object": "Ghost", "component": "ScenarioProbe", "field": "health", "equals": 1},
    {"check": "field", "object": "Hero", "component": "ScenarioEcho", "field": "x", "equals": 1},
    {"check": "scene", "equals": "Lobby"},
    {"do": "loadScene", "scene": "Nowhere"},
    {"check": "keyMissing", "key": "volume"},
    {"check": "field", "object": "Hero", "component": "ScenarioProbe", "field": "health", "equals": 95}
  )";
  const ScenarioResult r = Run(Script("failing.json", steps));
  // Failed gives exit code 1, apart from the 2 of a malformed script: this one could be read in
  // full and did run.
  EXPECT_EQ(r.outcome, ScenarioResult::Outcome::Failed);
  EXPECT_EQ(r.ExitCode(), 1);
  // Compared word for word and in order, so a step inserted in the script shifts the numbers of
  // all later messages. Step 5 also pins how numbers are typed: a literal 1 is an int, and the
  // stored 0.5 is a float.
  const std::vector<std::string> expected = {
      "step 3 (check Hero ScenarioProbe.health): expected 80 ± 0.5, found 100",
      "step 4 (check key level): expected 3 (int), found no key",
      "step 5 (check key volume): expected 1 (int), found 0.5 (float)",
      "step 6 (check coins): expected 10, found 0",
      "step 7 (check active Canvas/Hidden): expected active, found inactive",
      "step 8 (check missing Hero): expected no object, found active",
      "step 9 (click Nobody): no object at path 'Nobody'",
      "step 10 (click Canvas/Label): no Button on 'Canvas/Label' (it has Text)",
      "step 11 (click Canvas/Hidden): 'Canvas/Hidden' is inactive, so it cannot be clicked",
      "step 12 (check log \"never said\"): expected a log line containing \"never said\", found none",
      // One message split over two lines, not two messages:
      // NOLINTNEXTLINE(bugprone-suspicious-missing-comma)
      "step 14 (check noLog \"hit for\"): expected no log line containing \"hit for\", found 1, the first: "
      "\"probe hit for 5\"",
      "step 15 (two heroes): expected 2, found 1",
      "step 16 (check count tag Enemy): expected > 5, found 2",
      "step 17 (call Hero Nope.Hit()): no Nope on 'Hero' (it has ScenarioProbe, ScenarioEcho)",
      "step 18 (call Hero ScenarioEcho.Hit()): ScenarioEcho has no method 'Hit' (it has Shout)",
      "step 19 (setField Hero ScenarioProbe.health = \"lots\"): content: Hero: ScenarioProbe.health: expected a "
      "whole number, got string \"lots\"",
      "step 20 (check Ghost ScenarioProbe.health): expected 1, found no object at path 'Ghost'",
      "step 21 (check Hero ScenarioEcho.x): expected 1, found no field 'x' on ScenarioEcho (fields: none)",
      "step 22 (check scene): expected \"Lobby\", found \"Arena\"",
      "step 23 (loadScene Nowhere): scene 'Nowhere' did not load: scene: no scene named 'Nowhere' in the build",
      "step 24 (check keyMissing volume): expected no key, found 0.5 (float)",
  };
  EXPECT_EQ(r.messages, expected);
  // The output must be the messages themselves, one per line, with nothing before, between or
  // after them.
  std::string printed;
  for (const auto& line : expected) printed += line + "\n";
  EXPECT_EQ(out.str(), printed);
  EXPECT_EQ(r.checks, 15) << "the last check ran (and held) after all the failures";
  // The 15 checks less the last one, which finds health at 100 - 5 = 95. That also shows that
  // setting health to "lots" left the field alone and that the failed load of Nowhere kept the
  // Arena scene.
  EXPECT_EQ(r.failedChecks, 14);
  // Three clicks, two calls, one setField and one loadScene. Together with the 14 failed checks
  // they make up the 21 messages.
  EXPECT_EQ(r.failedActions, 7);
}

struct MalformedCase {
  // Added to most assertions as a label, and the case is passed to test::NameFromWhat to form the
  // test name. GoogleTest requires those names to be unique within the suite, so give each case
  // its own wording.
  const char* what;
  const char* script;
  const char* error;  // after "scenario: FILE: "; a trailing "..." matches a prefix
};

// The runner fixture already derives from the GoogleTest base class, so only the parameter
// interface is added. Its SetUp still runs for each case.
class MalformedScriptTest : public ScenarioRunnerTest, public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(MalformedScriptTest, NamesTheFileAndStepAndRunsNothing) {
  const MalformedCase& c = GetParam();
  // Written as it stands, without the Script helper, because the cases include faults outside the
  // steps, such as broken JSON or an unknown top-level key.
  Write("bad.json", c.script);
  const ScenarioResult r = Run(root / "bad.json");
  EXPECT_EQ(r.outcome, ScenarioResult::Outcome::Malformed) << c.what;
  EXPECT_EQ(r.ExitCode(), 2) << c.what;
  // An assertion that ends the test, because the lines below read messages[0].
  ASSERT_EQ(r.messages.size(), 1u) << c.what;
  // The prefix uses the path of this run, so the table holds only the part after it.
  std::string expected = "scenario: " + (root / "bad.json").string() + ": " + c.error;
  // Only a trailing "..." marks a prefix. The text for the missing steps, which ends in "[ ... ]",
  // is therefore compared whole. For a prefix the three dots are cut off, and substr stops at the
  // end of a shorter message, so that case fails the comparison and does not throw.
  if (expected.ends_with("...")) {
    expected.resize(expected.size() - 3);
    EXPECT_EQ(r.messages[0].substr(0, expected.size()), expected) << c.what;
  } else {
    EXPECT_EQ(r.messages[0], expected) << c.what;
  }
  EXPECT_EQ(out.str(), r.messages[0] + "\n");
  // Even where a valid step comes before the faulty one, no check may have been carried out.
  EXPECT_EQ(r.checks, 0);
  // The first step would have made the script's own data folder.
  EXPECT_FALSE(fs::exists(root / "saves")) << c.what << ": nothing may run before the whole script is read";
}

// Steps are numbered from 1 in the errors. The "unknown action" case puts a valid setCoins and a
// data folder before its faulty step 2, which gives the check for the saves folder something to
// catch. It also spells out the whole list of actions in order, so a new action has to be added
// there. Prefix cases leave out text that is settled elsewhere, such as the wording of the JSON
// library or the place searched for a file.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedScriptTest,
    ::testing::Values(
        MalformedCase{"bad JSON", R"({"steps": [ {"do": "wait", "frames": 1}, ]})",
                      "bad JSON: [json.exception.parse_error.101] parse error at line 1..."},
        MalformedCase{"no steps", R"({"name": "x"})", "missing \"steps\": [ ... ]"},
        MalformedCase{"unknown top-level key", R"({"steps": [], "sed": 7})",
                      "unknown key \"sed\" (a script takes \"name\", \"seed\", \"dataDir\", \"steps\")"},
        MalformedCase{"negative seed", R"({"seed": -1, "steps": []})",
                      "\"seed\" is a whole number, 0 or more, got -1"},
        MalformedCase{"unknown action",
                      R"({"dataDir": "saves", "steps": [{"do": "setCoins", "amount": 1}, {"do": "clik", "object": "Ok"}]})",
                      "step 2: unknown action \"clik\" (one of setKey, deleteKey, setCoins, loadScene, wait, axis, "
                      "press, release, tap, hold, touchBegin, touchMove, touchEnd, pointer, releaseAll, click, call, "
                      "setField, repeat, waitUntil, setFlag, rewardVideo)"},
        MalformedCase{"a check kind as an action", R"({"steps": [{"do": "active", "object": "Ok"}]})",
                      "step 1: unknown action \"active\"..."},
        MalformedCase{"both do and check", R"({"steps": [{"do": "wait", "check": "coins"}]})",
                      "step 1: a step has either \"do\" (an action) or \"check\""},
        MalformedCase{"not an object", R"({"steps": [3]})",
                      "step 1: a step is an object such as {\"do\": \"wait\", \"seconds\": 1}, got 3"},
        MalformedCase{"missing key",
                      R"({"steps": [{"check": "field", "object": "Hero", "component": "P", "equals": 1}]})",
                      "step 1: missing key \"field\""},
        MalformedCase{"unknown key", R"({"steps": [{"check": "coins", "equals": 3, "tolerance": 1}]})",
                      "step 1: unknown key \"tolerance\" (this step takes \"check\", \"note\", \"fund\", \"equals\", "
                      "\"within\", \"less\", \"greater\")"},
        MalformedCase{"no comparison", R"({"steps": [{"check": "coins"}]})",
                      "step 1: a check needs \"equals\", \"less\" or \"greater\""},
        MalformedCase{"equals with less", R"({"steps": [{"check": "coins", "equals": 1, "less": 3}]})",
                      "step 1: \"equals\" does not go with \"less\" or \"greater\""},
        MalformedCase{"tolerance on a string",
                      R"({"steps": [{"check": "key", "key": "k", "equals": "a", "within": 1}]})",
                      "step 1: \"within\" goes with \"equals\" and a number (or a list of numbers)"},
        MalformedCase{"keyboard key name", R"({"steps": [{"do": "tap", "key": "Spacebar"}]})",
                      "step 1: no keyboard key named \"Spacebar\"..."},
        MalformedCase{"two of seconds and frames", R"({"steps": [{"do": "wait", "seconds": 1, "frames": 2}]})",
                      "step 1: give either \"seconds\" or \"frames\", not both"},
        MalformedCase{"seconds as a string", R"({"steps": [{"do": "wait", "seconds": "1"}]})",
                      "step 1: \"seconds\" is a number, got \"1\""},
        MalformedCase{"missing fixture file", R"({"steps": [{"do": "loadScene", "file": "nope/Scene.json"}]})",
                      "step 1: no scene file 'nope/Scene.json' (looked for ..."},
        MalformedCase{"int key with a fraction",
                      R"({"steps": [{"do": "setKey", "key": "k", "value": 1.5, "type": "int"}]})",
                      "step 1: \"value\" of type int is a whole number, got 1.5"},
        MalformedCase{"arg of no method type",
                      R"({"steps": [{"do": "call", "object": "a", "method": "m", "arg": {}}]})",
                      "step 1: \"arg\" is an int, a float, true/false, a string or [x, y, z], got {}"}),
    test::NameFromWhat{});

// Both files fail before any JSON is parsed, yet they end with exit code 2 like a script with bad
// content. Comparing the whole vector also proves that there is just one message.
TEST_F(ScenarioRunnerTest, AFileThatCannotBeOpenedIsMalformedAndSaysWhy) {
  const ScenarioResult missing = Run(root / "absent.json");
  EXPECT_EQ(missing.ExitCode(), 2);
  EXPECT_EQ(missing.messages, std::vector<std::string>{"scenario: " + (root / "absent.json").string() +
                                                       ": cannot open the file: no such file or directory"});
  // The temporary folder itself serves as a path that exists but is not a file.
  const ScenarioResult folder = Run(root);
  EXPECT_EQ(folder.ExitCode(), 2);
  EXPECT_EQ(folder.messages,
            std::vector<std::string>{"scenario: " + root.string() + ": cannot open the file: is a directory"});
}

TEST_F(ScenarioRunnerTest, ADataFolderThatCannotHoldSavesFailsTheScriptUnlessAllowed) {
  // A regular file stands where the data folder should be, so no folder can be made at that path.
  Write("plain-file", "not a folder");
  const std::string script =
      R"({"dataDir": ")" + (root / "plain-file").string() + R"(", "steps": [{"do": "wait", "frames": 1}]})";
  Write("nosaves.json", script);
  const ScenarioResult stopped = Run(root / "nosaves.json");
  // The script itself is well formed, so this counts as a failure with code 1 and not as malformed
  // with code 2.
  EXPECT_EQ(stopped.ExitCode(), 1);
  ASSERT_EQ(stopped.messages.size(), 1u);
  EXPECT_NE(stopped.messages[0].find("cannot hold saves, so nothing will be saved; stopped"), std::string::npos)
      << stopped.messages[0];

  // A stream of its own, hiding the fixture's out. The first run's message also says "nothing will
  // be saved", so searching a shared stream would succeed even if the second run printed no
  // notice.
  std::ostringstream out;
  ScenarioOptions allow;
  allow.allowNoSaves = true;
  const ScenarioResult allowed = ScenarioRunner(out, allow).RunFile(root / "nosaves.json");
  // With the option set the run passes, but the notice must still be printed.
  EXPECT_EQ(allowed.ExitCode(), 0) << out.str();
  EXPECT_NE(out.str().find("nothing will be saved"), std::string::npos);
}

TEST_F(ScenarioRunnerTest, ScriptsDoNotSeeEachOthersStoresUnlessTheyShareADataFolder) {
  // The writer must run before the reader; in the other order the reader would find nothing even
  // if the two shared a store.
  const fs::path writer = Script("writer.json", R"({"do": "setKey", "key": "shared", "value": 1},
                                                  {"do": "setCoins", "amount": 99})");
  const fs::path reader = Script("reader.json", R"({"check": "keyMissing", "key": "shared"},
                                                  {"check": "coins", "equals": 0})");
  // The third argument is spliced in among the script's top-level keys, hence its trailing comma.
  // Keeper and finder name the same folder, so the finder can read what the keeper stored.
  const fs::path keeper = Script("keeper.json", R"({"do": "setKey", "key": "kept", "value": "yes"})",
                                 R"("dataDir": "saves", )");
  const fs::path finder = Script("finder.json", R"({"check": "key", "key": "kept", "equals": "yes"})",
                                 R"("dataDir": "saves", )");
  ScenarioRunner runner(out);
  // All four run in one runner and one call, so the stores have to be separated between files and
  // not just between runners. A result of 0 means that each script passed.
  EXPECT_EQ(runner.RunFiles({writer, reader, keeper, finder}), 0) << out.str();
  EXPECT_TRUE(fs::exists(root / "saves" / "wildkin.db"));
}

TEST_F(ScenarioRunnerTest, TheSeedReplaysTheRandomGenerator) {
  // Runs the arena with the given seed and returns the probe's roll as logged. The file name
  // differs on each call, so equal rolls can come only from the seed and not from the script's
  // name.
  auto rolls = [&](const std::string& file, int seed) {
    // The waited frame leaves time for the probe to start and log its roll before the script ends.
    Script(file, std::string(kLoadArena) + R"(, {"do": "wait", "frames": 1})",
           "\"seed\": " + std::to_string(seed) + ", ");
    // Lives inside the lambda and is created before the run, so each call collects the lines of
    // its own run only.
    ScopedLogCapture capture;
    EXPECT_EQ(Run(root / file).ExitCode(), 0);
    std::vector<std::string> lines;
    for (const auto& line : capture.Lines())
      if (line.find("rolled") != std::string::npos) lines.push_back(line);
    // The arena holds a single probe, so one line is expected. Without this check two empty lists
    // would compare as equal and the replay test would pass with nothing rolled.
    EXPECT_EQ(lines.size(), 1u);
    return lines;
  };
  const auto first = rolls("seven.json", 7);
  EXPECT_EQ(rolls("seven_again.json", 7), first);
  // Guards against a generator that ignores the seed and gives the same roll each time.
  EXPECT_NE(rolls("eight.json", 8), first);
}

TEST_F(ScenarioRunnerTest, RunFilesPrintsAVerdictPerFileAndReturnsTheWorstExitCode) {
  const fs::path pass = Script("pass.json", R"({"check": "coins", "equals": 0})");
  // One failing check and one failing action, so that the verdict line has to count the two kinds
  // apart.
  const fs::path fail = Script("fail.json", R"({"check": "coins", "equals": 1}, {"do": "click", "object": "X"})");
  // An unclosed brace is not valid JSON, so this file never gets as far as having a name or steps.
  Write("malformed.json", "{");
  const fs::path malformed = root / "malformed.json";
  ScenarioRunner runner(out);
  EXPECT_EQ(runner.RunFiles({pass, fail}), 1);
  // The malformed file is in the middle on purpose of the test: the codes are 0, 2 and 1, so a
  // result of 2 shows that the highest one is returned and not the last.
  EXPECT_EQ(runner.RunFiles({pass, malformed, fail}), 2);
  // Holds the output of both calls. The first summary, with 1 failed, is therefore looked for
  // anywhere in the text, and the second, with 2 failed, at the end. A malformed file counts as
  // failed there, and its verdict line has no name in brackets.
  const std::string text = out.str();
  EXPECT_THAT(text, ::testing::HasSubstr("PASS " + pass.string() + " (test): 1 check held\n"));
  EXPECT_THAT(text, ::testing::HasSubstr("FAIL " + fail.string() + " (test): 1 of 1 checks failed, 1 action failed\n"));
  EXPECT_THAT(text, ::testing::HasSubstr("FAIL " + malformed.string() + ": malformed script\n"));
  EXPECT_THAT(text, ::testing::HasSubstr("scenarios: 1 passed, 1 failed\n"));
  EXPECT_THAT(text, ::testing::EndsWith("scenarios: 1 passed, 2 failed\n"));
}

TEST_F(ScenarioRunnerTest, VerboseRunsPrintEachStepAndSceneChange) {
  const fs::path file = Script("verbose.json", std::string(kLoadArena) + R"(, {"do": "wait", "seconds": 0.5})");
  // Only verbose is set; the other options keep their defaults.
  ScenarioRunner runner(out, {.verbose = true});
  EXPECT_EQ(runner.RunFile(file).ExitCode(), 0);
  // The scene line is indented and comes after the step that caused the change and before the next
  // step, so the order of the output shows which step loaded the scene.
  EXPECT_EQ(out.str(), "step 1 (loadScene fixture/Arena.json)\n  scene: Arena\nstep 2 (wait 0.5 s)\n");
}

}  // namespace
}  // namespace wildkin
