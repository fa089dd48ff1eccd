// The observing kinds of scenario steps fail with a clear line each, and a
// malformed use of any of them stops the script before it runs. The passing
// side of each kind is tests/scenarios/observe_*.json and flow.json.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/automation/scenario_hooks.h"
#include "tests/platform/automation/scenario_script_test.h"

namespace wildkin {
namespace {

namespace fs = std::filesystem;

// The fixture scene the passing scripts use, found from wherever the test
// runs inside the source tree (the build folder is in it), since __FILE__
// may be relative to the folder the compiler ran in.
std::string ObserveScene() {
  // Relative to the source tree's top folder, which the loop looks for.
  const fs::path relative = "tests/scenarios/fixtures/observe/Observe.json";
  // With an error_code these calls report trouble instead of throwing: a failed current_path gives
  // an empty path, which skips the loop, and a failed exists counts as not found.
  std::error_code ec;
  // Climbs one folder at a time until the fixture turns up below one of them. Started in
  // /src/build/tests it tries that folder, then /src/build, then /src, where tests/scenarios/...
  // exists.
  for (fs::path dir = fs::current_path(ec); !dir.empty(); dir = dir.parent_path()) {
    if (fs::exists(dir / relative, ec)) return (dir / relative).string();
    // The parent of a root folder is the root itself, never an empty path, so without this check
    // the loop would not end when the fixture is missing.
    if (dir == dir.parent_path()) break;
  }
  // Not found anywhere above: the relative path is returned, so the script still names the file it
  // wanted.
  return relative.string();
}

// Two step objects joined by a comma, with no list brackets around them, so that a caller can
// append further steps. They become steps 1 and 2 of the script. The one frame of waiting is also
// what the time case relies on: it expects a game time of 1/60 s, printed as 0.016666...
std::string LoadObserve() { return R"({"do": "loadScene", "file": ")" + ObserveScene() + R"("}, {"do": "wait", "frames": 1})"; }

// One step that is well formed but must fail when it runs, with the message it must give. The rows
// share one script and one scene, so their order matters. The repeat row, for example, starts at
// frame 1 because no row before it lets a frame pass: round 1 ends at frame 2, which is below 3,
// and round 2 ends at frame 3 and fails. A new row that waits belongs after it, or the expected
// numbers change.
struct FailingCase {
  // A whole JSON object, without a comma after it; the test puts the separators in.
  const char* step;
  const char* line;  // after "step N "; a trailing "..." matches a prefix
};

// One script of all the failing steps, after the scene and a frame (steps 1
// and 2): each prints its line and the run goes on.
const std::vector<FailingCase> kFailing = {
    {R"({"check": "enabled", "object": "Canvas/Blank", "component": "Image"})",
     "(check enabled Canvas/Blank Image): expected enabled, found disabled"},
    {R"({"check": "disabled", "object": "Canvas/Heart", "component": "Image"})",
     "(check disabled Canvas/Heart Image): expected disabled, found enabled"},
    {R"({"check": "enabled", "object": "Canvas/Heart", "component": "Button"})",
     "(check enabled Canvas/Heart Button): expected enabled, found no Button on 'Canvas/Heart' (it has Image)"},
    {R"({"check": "noComponent", "object": "Canvas/Heart", "component": "Image"})",
     "(check noComponent Canvas/Heart Image): expected no Image, found 1 on 'Canvas/Heart'"},
    {R"({"check": "field", "object": "Canvas/Heart", "component": "Image", "field": "sprite", "equals": "star"})",
     "(check Canvas/Heart Image.sprite): expected \"star\", found \"heart\""},
    {R"({"check": "field", "object": "Skin", "component": "SkinnedMeshRenderer", "field": "material.mainTexture", "equals": "scales"})",
     "(check Skin SkinnedMeshRenderer.material.mainTexture): expected \"scales\", found \"fur\""},
    {R"({"check": "animator", "object": "Kid", "of": "state", "equals": "run"})",
     "(check Kid Animator state of layer 0): expected \"run\", found \"idle\""},
    {R"({"check": "animator", "object": "Kid", "of": "parameter", "name": "speed", "equals": 1})",
     "(check Kid Animator parameter speed): expected 1, found no parameter 'speed' on the Animator of 'Kid' (it has "
     "Cheer (Trigger), horizontal (Float), hurt (Bool), steps (Int), vertical (Float))"},
    {R"({"check": "animator", "object": "Kid", "of": "layerWeight", "layer": 2, "equals": 1})",
     "(check Kid Animator layerWeight of layer 2): expected 1, found no layer 2 on the Animator of 'Kid' (it has 2)"},
    {R"({"check": "animator", "object": "Deer", "of": "state", "equals": "run"})",
     "(check Deer Animator state of layer 0): expected \"run\", found no Animator on 'Deer' (it has Animation)"},
    {R"({"check": "animation", "object": "Deer", "of": "clip", "equals": "run"})",
     "(check Deer Animation clip): expected \"run\", found \"graze\""},
    {R"({"check": "animation", "object": "Deer", "of": "speed", "clip": "walk", "equals": 1})",
     "(check Deer Animation speed of walk): expected 1, found no clip 'walk' on the Animation of 'Deer' (it has graze, "
     "run, rest)"},
    {R"({"check": "animation", "object": "Deer", "of": "queue", "equals": ["run"]})",
     "(check Deer Animation queue): expected [\"run\"], found []"},
    {R"({"check": "audio", "object": "Kid", "of": "playing", "equals": true})",
     "(check Kid AudioSource playing): expected true, found false"},
    {R"({"check": "audio", "object": "Kid", "of": "clip", "last": true, "equals": "bark"})",
     "(check Kid AudioSource last played clip): expected \"bark\", found nothing played by 'Kid' yet"},
    {R"({"check": "listener", "of": "volume", "equals": 0.5})", "(check listener volume): expected 0.5, found 1"},
    {R"({"check": "played", "clip": "bark", "object": "Kid"})",
     "(check clip \"bark\" played on 'Kid'): expected clip \"bark\" played on 'Kid', found none (heard: none)"},
    {R"({"check": "time", "clock": "game", "greater": 5})", "(check game time): expected > 5, found 0.016666..."},
    {R"({"check": "flag", "name": "testFlag", "equals": true})", "(check flag testFlag): expected true, found false"},
    {R"({"check": "flag", "name": "noSuchFlag", "equals": true})",
     "(check flag noSuchFlag): expected true, found no game flag 'noSuchFlag' (flags: ..."},
    {R"({"do": "setFlag", "name": "testFlag", "value": 3})", "(setFlag testFlag = 3): testFlag is true or false, got 3"},
    {R"({"check": "cursor", "of": "lockState", "equals": "Locked"})",
     "(check cursor lockState): expected \"Locked\", found \"None\""},
    {R"({"check": "drawn", "label": "Score"})",
     "(check drawn label \"Score\"): expected label \"Score\" drawn, found 0 (labels drawn: \"1\", \"100/100\", "
     "\"100/100\")"},
    {R"({"check": "drawn", "texture": "fur", "count": 2})",
     "(check drawn texture \"fur\"): expected texture \"fur\" drawn 2 times, found 1 (textures drawn: \"fur\")"},
    {R"({"check": "distance", "from": "Center", "to": "Deer", "less": 5})",
     "(check distance Center to Deer): expected < 5, found 9.219544..."},
    {R"({"check": "distance", "from": "Center", "to": "Nobody", "less": 5})",
     "(check distance Center to Nobody): expected < 5, found no object at path 'Nobody'"},
    {R"({"check": "angle", "object": "Post E", "around": "Center", "equals": 180, "within": 1})",
     "(check bearing of Post E around Center): expected 180 ± 1, found 90"},
    {R"({"check": "angle", "object": "Center", "toward": "Center", "less": 1})",
     "(check angle of Center toward Center): expected < 1, found 'Center' stands where 'Center' is: no way toward it"},
    {R"({"check": "compare", "value": {"read": "distance", "from": "Center", "to": "Deer"}, "less": {"read": "distance", "from": "Center", "to": "Post N"}})",
     "(check distance Center to Deer < distance Center to Post N): expected < 5 (distance Center to Post N), found "
     "9.219544..."},
    {R"({"check": "objects", "tag": "Post", "all": {"check": "angle", "object": ".", "around": "Center", "less": 100}})",
     "(check all objects with tag \"Post\" (check bearing of . around Center)): expected every one of the objects with "
     "tag \"Post\" to hold (check bearing of . around Center), found 'Post S': expected < 100, found 180"},
    {R"({"check": "objects", "tag": "Post", "any": {"check": "distance", "from": ".", "to": "Center", "greater": 6}})",
     "(check any objects with tag \"Post\" (check distance . to Center)): expected one of the objects with tag \"Post\" "
     "to hold (check distance . to Center), found none of 3 (the first, 'Post N': expected > 6, found 5)"},
    {R"({"check": "objects", "name": "Wolf*", "all": {"check": "active", "object": "."}})",
     "(check all objects with name \"Wolf*\" (check active .)): expected every one of the objects with name \"Wolf*\" "
     "to hold (check active .), found no such object"},
    {R"({"check": "objects", "tag": "Post", "inactive": true, "equals": 3})",
     "(check count objects with tag \"Post\"): expected 3 objects with tag \"Post\", found 4"},
    {R"({"do": "repeat", "times": 2, "steps": [{"do": "wait", "frames": 1}, {"check": "time", "clock": "frame", "less": 3}]})",
     "(repeat 2 times): round 2 of 2, steps[1] (check frame time): expected < 3, found 3"},
    {R"({"do": "waitUntil", "until": {"check": "active", "object": "Post Far"}, "frames": 3})",
     "(waitUntil check active Post Far (at most 3 frames)): expected check active Post Far within 3 frames, found "
     "after 3 frames: expected active, found inactive"},
};

// Adds a game flag of its own to the script fixture, so that the flag steps have something known
// to read and set without touching a real flag of the game.
class ScenarioKindsTest : public ScenarioScriptTest {
 protected:
  void SetUp() override {
    ScenarioScriptTest::SetUp();
    // The hook hands out a reference, so a setFlag step writes straight into testFlag and the test
    // can see the result. The return type has to be spelled out, since a lambda without it would
    // return a copy of the bool.
    ScenarioHooks::AddBoolFlag("testFlag", []() -> bool& { return testFlag; });
  }
  void TearDown() override {
    // The hooks are registered through static calls and do not belong to this fixture object, so
    // the flag is taken out again before the base class cleans up.
    ScenarioHooks::RemoveFlag("testFlag");
    ScenarioScriptTest::TearDown();
  }
  // Static, so the lambda reaches it without capturing the fixture and no reference to a destroyed
  // test object can remain. It is therefore shared by the tests of this class, and a test that
  // depends on its starting value sets it first.
  static inline bool testFlag = false;
};

// Compares a whole line, unless the expected text ends in "...", in which case only the part
// before the dots has to match. Used for numbers with a long tail and for lists whose content may
// grow: "found 0.016666..." accepts any further digits.
bool Matches(const std::string& line, std::string expected) {
  // The exact comparison is the default, so extra text at the end of a message fails the test
  // unless the row allows it.
  if (!expected.ends_with("...")) return line == expected;
  // Cuts off the three dots. The parameter is taken by value, so the caller's string keeps them
  // for the failure message.
  expected.resize(expected.size() - 3);
  // A line shorter than the prefix yields a shorter substring and so does not match.
  return line.substr(0, expected.size()) == expected;
}

TEST_F(ScenarioKindsTest, EachKindFailsWithOneClearLine) {
  std::string steps = LoadObserve();
  // Each row is put behind a comma, which also separates the first one from the two loading steps.
  for (const FailingCase& c : kFailing) steps += ",\n" + std::string(c.step);
  const ScenarioResult r = Run(Script("failing.json", steps));
  // Failed rather than Malformed means that the script was accepted as a whole and its rows failed
  // while running.
  EXPECT_EQ(r.outcome, ScenarioResult::Outcome::Failed);
  // One message per row, in order, is what lets the loop below pair them by index. It also shows
  // that loading the scene and waiting reported nothing. On a mismatch the printed output helps to
  // find the row that passed or reported twice.
  ASSERT_EQ(r.messages.size(), kFailing.size()) << out.str();
  for (size_t i = 0; i < kFailing.size(); ++i) {
    // Row 0 is step 3, because steps are counted from 1 and the first two load the scene and wait.
    const std::string expected = "step " + std::to_string(i + 3) + " " + kFailing[i].line;
    EXPECT_TRUE(Matches(r.messages[i], expected)) << "found:    " << r.messages[i] << "\nexpected: " << expected;
  }
}

TEST_F(ScenarioKindsTest, FlagsAScriptSetsArePutBackAfterIt) {
  // Fixes the value that has to be back after the run, whatever another test left in the shared
  // flag.
  testFlag = false;
  const ScenarioResult r = Run(Script("flag.json", R"({"do": "setFlag", "name": "testFlag", "value": true},
      {"check": "flag", "name": "testFlag", "equals": true})"));
  // Passing proves that the flag really was true during the run, since the second step checks it.
  // Without that, the false found below could just mean that it was never set.
  EXPECT_EQ(r.outcome, ScenarioResult::Outcome::Passed) << out.str();
  EXPECT_FALSE(testFlag);
}

TEST_F(ScenarioKindsTest, RewardVideoRaisesTheRegisteredEventAndFailsWithoutOne) {
  // The event may already be registered by other code in the test program, or not at all, in which
  // case the pointer is null.
  const std::function<void()>* registered = ScenarioHooks::FindEvent("rewardVideo");
  // Copies the function itself, because the entry behind the pointer is about to be replaced and
  // then removed. An empty function stands for nothing registered.
  const std::function<void()> original = registered ? *registered : std::function<void()>();
  int raised = 0;
  // The handler refers to a local variable, so it must not stay registered after this test; it is
  // removed below, before the second script runs.
  ScenarioHooks::AddEvent("rewardVideo", [&raised] { ++raised; });
  EXPECT_EQ(Run(Script("reward.json", R"({"do": "rewardVideo"}, {"do": "rewardVideo"})")).outcome,
            ScenarioResult::Outcome::Passed);
  // Two steps, two calls: each step raises the event once.
  EXPECT_EQ(raised, 2);
  ScenarioHooks::RemoveEvent("rewardVideo");
  // The script is well formed, so a missing event shows up only when the step runs, as an ordinary
  // step message without the "scenario: <path>" start that malformed scripts get. The note takes
  // the place of the step's description in the brackets.
  const ScenarioResult r = Run(Script("none.json", R"({"do": "rewardVideo", "note": "no ads"})"));
  ASSERT_EQ(r.messages.size(), 1u);
  EXPECT_EQ(r.messages[0], "step 1 (no ads): no rewarded-video event is registered (the ad layer registers it)");
  // Puts back what was found at the start. An empty function is skipped, so an event that was not
  // registered before stays that way.
  if (original) ScenarioHooks::AddEvent("rewardVideo", original);
}

// One step that must be refused while the script is read, with the error it must give. It is the
// script's only step, hence the fixed "step 1". Faults inside a nested step or value carry their
// place in the error as well, such as "steps[0]: " or "until: ".
struct MalformedCase {
  const char* step;
  const char* error;  // after "step 1: "; a trailing "..." matches a prefix
};

// Joins the script fixture with a test parameter. No scene is loaded and no flag is registered,
// since these steps are turned down for their form alone: even the two flag cases fail on a
// missing key.
class MalformedKindTest : public ScenarioScriptTest, public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(MalformedKindTest, StopsTheScriptNamingTheStepAndTheFault) {
  // The third argument adds a top-level key to the script; it ends in a comma because other keys
  // follow. Naming a data folder gives the run something visible to leave behind, which the last
  // check looks for.
  const ScenarioResult r = Run(Script("bad.json", GetParam().step, R"("dataDir": "saves", )"));
  EXPECT_EQ(r.ExitCode(), 2);
  // Exactly one message, which also makes it valid to read messages[0] below.
  ASSERT_EQ(r.messages.size(), 1u);
  // Unlike the message of a step that fails while running, this one begins with the full path of
  // the script.
  const std::string expected = "scenario: " + (root / "bad.json").string() + ": step 1: " + GetParam().error;
  EXPECT_TRUE(Matches(r.messages[0], expected)) << "found:    " << r.messages[0] << "\nexpected: " << expected;
  // The folder named by dataDir would lie beside the script, under root.
  EXPECT_FALSE(fs::exists(root / "saves")) << "nothing may run";
}

// Each case becomes a separate test with a fresh fixture, so one wrong message does not hide the
// others. Some expected texts depend on the step standing alone: "since": 4 is refused with the
// range 1 to 1 because the script has just one step. Others depend on a combination of keys:
// "within" is refused beside "less" because it belongs to "equals", and "all" takes no count. When
// a step kind gains a key or a value kind is added, the rows that list the accepted names have to
// change with it.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedKindTest,
    ::testing::Values(
        MalformedCase{R"({"check": "enabled", "object": "Kid"})", "missing key \"component\""},
        MalformedCase{R"({"check": "noComponent", "object": "Kid", "component": "Image", "equals": 1})",
                      "unknown key \"equals\" (this step takes \"check\", \"note\", \"object\", \"component\")"},
        MalformedCase{R"({"check": "animator", "object": "Kid", "of": "mood", "equals": 1})",
                      "\"of\" is one of \"state\", \"nextState\", \"inTransition\", \"parameter\", \"layerWeight\", "
                      "got \"mood\""},
        MalformedCase{R"({"check": "animator", "object": "Kid", "of": "parameter", "equals": 1})",
                      "missing key \"name\""},
        MalformedCase{R"({"check": "animation", "object": "Deer", "of": "speed", "equals": 1})",
                      "missing key \"clip\""},
        MalformedCase{R"({"check": "audio", "object": "Kid", "of": "time", "last": true, "equals": 1})",
                      "\"of\" is one of \"clip\", \"volume\", \"pitch\", \"loop\", got \"time\""},
        MalformedCase{R"({"check": "audio", "object": "Kid", "of": "clip", "last": "yes", "equals": "bark"})",
                      "\"last\" is true or false, got \"yes\""},
        MalformedCase{R"({"check": "played", "clip": "bark", "since": 4})",
                      "\"since\" is a step up to this one (1 to 1), got 4"},
        MalformedCase{R"({"check": "listener", "of": "volume"})",
                      "a check needs \"equals\", \"less\" or \"greater\""},
        MalformedCase{R"({"check": "time", "clock": "wall", "greater": 1})",
                      "\"clock\" is one of \"game\", \"real\", \"unscaled\", \"frame\", \"timeScale\", got \"wall\""},
        MalformedCase{R"({"check": "flag", "equals": true})", "missing key \"name\""},
        MalformedCase{R"({"do": "setFlag", "name": "freezeAll"})", "missing key \"value\""},
        MalformedCase{R"({"check": "cursor", "of": "shape", "equals": 1})",
                      "\"of\" is one of \"lockState\", \"visible\", got \"shape\""},
        MalformedCase{R"({"check": "drawn", "label": "A", "box": "B"})", "give either \"label\" or \"box\", not both"},
        MalformedCase{R"({"check": "drawn", "label": "A", "count": -1})", "\"count\" is 0 or more"},
        MalformedCase{R"({"check": "distance", "from": "A", "less": 3})", "missing key \"to\""},
        MalformedCase{R"({"check": "angle", "object": "A", "toward": "B", "around": "C", "less": 3})",
                      "give either \"toward\" or \"around\", not both"},
        MalformedCase{R"({"check": "compare", "value": {"read": "distance", "from": "A", "to": "B"}, "less": 3})",
                      "\"less\" is a value such as {\"read\": \"field\", ..."},
        MalformedCase{R"({"check": "compare", "value": {"read": "speed"}, "less": {"read": "time", "clock": "game"}})",
                      "\"value\": no value kind \"speed\" (one of field, distance, angle, animator, animation, audio, "
                      "listener, time, flag, cursor)"},
        MalformedCase{R"({"check": "compare", "value": {"read": "time", "clock": "game", "extra": 1}, "less": {"read": "time", "clock": "real"}})",
                      "\"value\": unknown key \"extra\" (this step takes \"read\", \"clock\")"},
        MalformedCase{R"({"check": "compare", "value": {"read": "time", "clock": "game"}, "less": {"read": "time", "clock": "real"}, "within": 1})",
                      "\"within\" goes with \"equals\""},
        MalformedCase{R"({"check": "objects", "tag": "Post", "all": {"check": "activ", "object": "."}})",
                      "all: unknown check \"activ\"..."},
        MalformedCase{R"({"check": "objects", "tag": "Post", "all": {"check": "active", "object": "."}, "equals": 2})",
                      "\"all\" takes no comparison; count with \"where\" and \"equals\", \"less\" or \"greater\""},
        MalformedCase{R"({"check": "objects", "tag": "Post", "where": {"do": "wait", "frames": 1}, "equals": 1})",
                      "\"where\" is a check such as {\"check\": \"active\", \"object\": \".\"}, got ..."},
        MalformedCase{R"({"check": "objects", "tag": "Post"})", "a check needs \"equals\", \"less\" or \"greater\""},
        MalformedCase{R"({"do": "repeat", "times": -1, "steps": [{"do": "wait", "frames": 1}]})",
                      "\"times\" is 0 or more"},
        MalformedCase{R"({"do": "repeat", "times": 2, "steps": []})", "\"steps\" is a list of steps, got []"},
        MalformedCase{R"({"do": "repeat", "times": 2, "steps": [{"do": "wait"}]})",
                      "steps[0]: missing key: one of \"seconds\", \"frames\""},
        MalformedCase{R"({"do": "waitUntil", "until": {"check": "active", "object": "A"}})",
                      "missing key: one of \"seconds\", \"frames\""},
        MalformedCase{R"({"do": "waitUntil", "until": {"check": "active"}, "seconds": 1})",
                      "until: missing key \"object\""},
        MalformedCase{R"({"do": "rewardVideo", "placement": 3})",
                      "unknown key \"placement\" (this step takes \"do\", \"note\")"}));

}  // namespace
}  // namespace wildkin
