// Content files written to break the loader: each must fail with one short,
// clean error line that names the file, where in it and what is wrong,
// never with a crash, a hang or an unbounded line.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/content/component_registry.h"
#include "platform/content/content_root.h"
#include "platform/content/content_scenes.h"
#include "platform/content/content_template.h"
#include "platform/engine/engine_all.h"
#include "platform/ui/button.h"

namespace wildkin {
namespace {

namespace fs = std::filesystem;

// Holds the number fields for the range cases: 18446744073709551615 does not fit the int, and 1e39
// fits a double but is beyond the largest float, about 3.4e38.
struct HostileProbe : Component {
  int count = 0;
  float scale = 1.0f;
  std::string label;
  template <class V>
  void Reflect(V& v) {
    v("count", count);
    v("scale", scale);
    v("label", label);
  }
};
WILDKIN_REGISTER_COMPONENT(HostileProbe);

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// An object tree `levels` deep, each object the only child of the one above.
std::string DeepTree(int levels) {
  // Opens `levels` objects, puts an empty one in the middle and closes them all again. Each level
  // nests two containers, the object and its "children" list, so 30,000 levels are over 60,000
  // deep and far past the limit of 64.
  return R"({"objects": [)" + Repeat(R"({"name": "n", "children": [)", levels) + "{}" + Repeat("]}", levels) + "]}";
}

bool IsCleanLine(const std::string& line) {
  // The bytes are read as unsigned because a signed char would make everything above 0x7f
  // negative, so ordinary UTF-8 letters would count as control characters. A newline or escape
  // fails the test below, and 0xff never occurs in UTF-8.
  for (unsigned char c : line)
    if (c < 0x20 || c == 0x7f || c == 0xff) return false;
  return line.size() <= 1200;
}

class HostileContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() /
           ("wildkin_hostile_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root);
    fs::create_directories(root / "scenes");
    fs::create_directories(root / "templates");
    ContentRoot::Set(root);
    ContentTemplate::ClearCache();
    Write("build.json", R"({"scenes": ["Bad"]})");
    ASSERT_TRUE(ContentScenes::Install());
  }
  void TearDown() override {
    ContentRoot::Reset();
    ContentTemplate::ClearCache();
    fs::remove_all(root);
  }
  void Write(const std::string& relative, const std::string& text) {
    // Binary mode keeps the bytes exactly as given; the cases include a NUL, invalid UTF-8 and an
    // expected byte offset.
    std::ofstream(root / relative, std::ios::binary) << text;
  }
  // Loads scenes/Bad.json holding `text`; the first error line, or "" when
  // the scene loaded.
  std::string LoadBad(const std::string& text) {
    Write("scenes/Bad.json", text);
    // Tests write templates between calls, so an entry cached by an earlier load must not answer
    // for this one.
    ContentTemplate::ClearCache();
    ScopedLogCapture log;
    const bool loaded = SceneManager::LoadSceneNow("Bad");
    const auto lines = log.sink().Lines();
    // Covers every captured line, also when the scene loads, while the caller sees only the first.
    for (const std::string& line : lines) EXPECT_TRUE(IsCleanLine(line)) << LogPreview(line);
    if (loaded) return "";
    // A failure that logs nothing must not return "", which callers read as a successful load.
    return lines.empty() ? std::string("(failed without a line)") : lines.front();
  }
  // Keeps a failed check on a multi-megabyte line from flooding the test output.
  static std::string LogPreview(const std::string& line) { return line.substr(0, 200); }

  fs::path root;
  Engine engine;
};

struct HostileCase {
  const char* what;
  std::string text;
  std::vector<std::string> expected;  // parts the error line must hold
};

TEST_F(HostileContentTest, EachHostileSceneFailsWithOneCleanLineNamingWhereAndWhat) {
  // The NUL case adds '\0' as a character, since a C string literal would end there. The document
  // before it is 14 bytes long, so the NUL is at offset 14 counted from 0.
  const std::string file = "content: scenes/Bad.json: ";
  // The sizes sit just past a limit or far beyond it. 4294967296 is 2^32 and -2147483649 is one
  // below the smallest int. The long list has 100,000 ones plus a last one, so 100001. The
  // container case makes 200,002 empty objects, plus the list and the root. The padding of 9 MiB
  // passes the 8 MiB limit of 8388608 bytes.
  const std::vector<HostileCase> cases = {
      {"a number beyond double", R"({"objects":[{"name":"r","layer":1e400}]})",
       {file, "number overflow parsing '1e400' (at objects[0].layer)"}},
      {"a layer beyond int", R"({"objects":[{"name":"r","layer":4294967296}]})",
       {file, "r: layer", "4294967296 is out of range"}},
      {"a layer below int", R"({"objects":[{"name":"r","layer":-2147483649}]})", {file, "r: layer", "out of range"}},
      {"an unsigned 2^64-1 int field",
       R"({"objects":[{"name":"r","components":[{"type":"HostileProbe","fields":{"count":18446744073709551615}}]}]})",
       {file, "r: HostileProbe.count", "a 32-bit whole number"}},
      {"a float field beyond float",
       R"({"objects":[{"name":"r","components":[{"type":"HostileProbe","fields":{"scale":1e39}}]}]})",
       {file, "r: HostileProbe.scale", "float range"}},
      {"a NUL escape in a name", R"({"objects":[{"name":"a\u0000b"}]})", {file, "at objects[0].name", "NUL character"}},
      {"a NUL escape in a template name", R"({"objects":[{"template":"Car\u0000rot"}]})",
       {file, "objects[0].template", "NUL character"}},
      {"a NUL byte after the document", std::string(R"({"objects":[]})") + '\0' + R"(garbage)",
       {file, "at byte 14", "a NUL byte"}},
      {"100,000 nested arrays", R"({"objects":[{"name":"r","layer":)" + std::string(100000, '[') + "}]}",
       {file, "nested deeper than 64 levels"}},
      {"an object tree 30,000 deep", DeepTree(30000), {file, "nested deeper than 64 levels"}},
      {"a forged line in a name", R"({"objects":[{"name":"x\nerror: store: 'a' is damaged","bogus":1}]})",
       {file, "x?error: store", "unknown key 'bogus'"}},
      {"a terminal escape in a key", "{\"objects\":[{\"\\u001b[2Jk\":1}]}", {file, "unknown key '?[2Jk'"}},
      {"bytes that are not UTF-8", "{\"objects\":[{\"name\":\"\xff\xfe\"}]}", {file, "bad JSON", "UTF-8", "(at objects[0].name)"}},
      {"a huge wrongly typed string",
       R"({"objects":[{"name":"r","layer":")" + std::string(5'000'000, 'x') + R"("}]})",
       {file, "r: layer", "expected a whole number, got string \"xxx"}},
      {"a huge wrongly typed list", R"({"objects":[{"name":"r","layer":[)" + Repeat("1,", 100000) + "1]}]}",
       {file, "got array a list of 100001"}},
      {"more containers than allowed", R"({"objects":[)" + Repeat("{},", 200001) + "{}]}",
       {file, "more than 200000 arrays and objects"}},
      {"a file over the size limit", R"({"objects":[],"pad":")" + std::string(9u << 20, ' ') + R"("})",
       {file, "more than the limit of 8388608"}},
      {"a button wired to itself",
       R"({"objects":[{"name":"Ok","components":[{"type":"Button",
          "onClick":[{"target":"Ok","component":"Button","method":"Click"}]}]}]})",
       {file, "Ok: Button.onClick[0]", "cannot call its own Click"}},
      {"a click argument beyond int",
       R"({"objects":[{"name":"Other","components":[{"type":"Button"}]},{"name":"Ok","components":[{"type":"Button",
          "onClick":[{"target":"Other","component":"Button","method":"Click","arg":3000000000}]}]}]})",
       {file, "Ok: Button.onClick[0].arg", "out of range"}},
  };
  // All cases share one engine, so each also shows that loading still works properly after the
  // failures before it. A scene that loads by mistake returns "", which holds none of the expected
  // parts.
  for (const HostileCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string line = LoadBad(c.text);
    for (const std::string& part : c.expected) EXPECT_NE(line.find(part), std::string::npos) << LogPreview(line);
    EXPECT_LE(line.size(), 800u);
  }
}

TEST_F(HostileContentTest, TemplateCyclesAreRefusedByName) {
  Write("templates/Loop.json", R"({"name": "Loop", "children": [{"template": "Loop"}]})");
  Write("templates/Ping.json", R"({"name": "Ping", "children": [{"template": "Pong"}]})");
  Write("templates/Pong.json", R"({"name": "Pong", "children": [{"template": "Ping"}]})");
  // The message lists the chain from the template the scene asked for to the name that repeats,
  // for a direct cycle here and a two-step one next.
  EXPECT_NE(LoadBad(R"({"objects":[{"template":"Loop"}]})").find("template cycle: Loop -> Loop"), std::string::npos);
  EXPECT_NE(LoadBad(R"({"objects":[{"template":"Ping"}]})").find("template cycle: Ping -> Pong -> Ping"),
            std::string::npos);
  // A template used twice side by side is no cycle.
  Write("templates/Leaf.json", R"({"name": "Leaf"})");
  EXPECT_EQ(LoadBad(R"({"objects":[{"name":"Tree","children":[{"template":"Leaf"},{"template":"Leaf"}]}]})"), "");
}

TEST_F(HostileContentTest, TemplatesNestedPastTheLimitAreRefused) {
  // Builds a chain in which T0 holds T1 and so on up to T20, which has no child. From T0 that is
  // 21 templates, over the limit of 16; from T10 it is 11. Templates are found by file name, so
  // the shared "name" does no harm.
  for (int i = 0; i < 20; ++i)
    Write("templates/T" + std::to_string(i) + ".json",
          R"({"name": "T", "children": [{"template": "T)" + std::to_string(i + 1) + R"("}]})");
  Write("templates/T20.json", R"({"name": "End"})");
  EXPECT_NE(LoadBad(R"({"objects":[{"template":"T0"}]})").find("templates nested more than 16 deep"),
            std::string::npos);
  EXPECT_EQ(LoadBad(R"({"objects":[{"template":"T10"}]})"), "") << "ten levels are fine";
}

TEST_F(HostileContentTest, ABuildListWithAnOverflowingNumberFailsTheInstallWithALine) {
  // Replaces the list that SetUp installed. The scene names are still valid; the number in an
  // unrelated key is enough to refuse the file.
  Write("build.json", R"({"scenes": ["Bad"], "version": 1e400})");
  ScopedLogCapture log;
  EXPECT_FALSE(ContentScenes::Install());
  ASSERT_FALSE(log.sink().Lines().empty());
  EXPECT_NE(log.sink().Lines().front().find("build.json: bad JSON: [json.exception.out_of_range.406] number overflow "
                                            "parsing '1e400' (at version)"),
            std::string::npos)
      << log.sink().Lines().front();
}

TEST_F(HostileContentTest, ButtonsClickingEachOtherInALoopStopInsteadOfOverflowing) {
  // This loads because only a button wired directly to itself is refused at load time. A loop
  // through a second button is stopped when clicked: A clicks B, B clicks A, and there it ends
  // with one log line.
  ASSERT_EQ(LoadBad(R"({"objects":[
    {"name":"A","components":[{"type":"Button","onClick":[{"target":"B","component":"Button","method":"Click"}]}]},
    {"name":"B","components":[{"type":"Button","onClick":[{"target":"A","component":"Button","method":"Click"}]}]}
  ]})"),
            "");
  ScopedLogCapture log;
  GameObject::Find("A")->GetComponent<Button>()->Click();
  EXPECT_EQ(log.sink().Count("a click reached its own Button again"), 1u);
  // The guard is per click: the next tap goes round once more.
  GameObject::Find("A")->GetComponent<Button>()->Click();
  // The capture still holds the first line, so the total is 2.
  EXPECT_EQ(log.sink().Count("a click reached its own Button again"), 2u);
}

}  // namespace
}  // namespace wildkin
