/*
 * Runs JSON content from a temporary folder through the loader and checks the live objects, log
 * lines and field access that result. A fixture writes a scene list, a start scene and a template,
 * installs the list and loads the start scene; a test then adds its own scene file or creates
 * objects directly. Stats is the probe: its Reflect names the fields that content and FieldAccess
 * reach, its Methods the one call that buttons and ComponentCalls reach. The content root and
 * template cache outlive a single test, so the fixture clears both.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/content/component_calls.h"
#include "platform/content/component_registry.h"
#include "platform/content/content_root.h"
#include "platform/content/content_scenes.h"
#include "platform/content/content_template.h"
#include "platform/content/field_access.h"
#include "platform/engine/engine_all.h"
#include "platform/ui/button.h"
#include "tests/support/param_names.h"

namespace wildkin {
namespace {

enum class Gait { Walk, Run };
// The numbers must match the enumerators, Walk 0 and Run 1. Only the argument's type matters, to
// pick this overload for Gait. The order shows in error text: the 'Fly' case expects "Walk, Run".
constexpr auto EnumNames(Gait) { return std::array{EnumName{0, "Walk"}, EnumName{1, "Run"}}; }

struct Element {
  std::string elementName;
  // Not zero, so a kept default differs from a cleared value: the Ice entry leaves this out and
  // must still read 100.
  int effective = 100;
  template <class V>
  void Reflect(V& v) {
    v("elementName", elementName);
    v("effective", effective);
  }
};

struct Stats : Component {
  int level = 1;
  float speed = 1.0f;
  bool tame = false;
  std::string title;
  glm::vec3 offset{0.0f};
  Color tint;
  Gait gait = Gait::Walk;
  std::vector<Element> elements;
  // Content gives a reference as an object path. "." means the object carrying the component,
  // which lets each copy of the Wolf template point at itself.
  Ref<GameObject> target;
  // Also written as an object path, but bound to the Stats on that object; an object without one
  // is an error.
  Ref<Stats> buddy;
  TransformRef point;
  std::vector<Ref<GameObject>> flock;
  std::shared_ptr<const Template> spawn;
  // Left out of Reflect, so a "fields" entry cannot set it and only Clicked changes it.
  int clicks = 0;

  // Adds the argument instead of counting calls, so the total proves that both the call and its
  // argument arrived.
  void Clicked(int n) { clicks += n; }
  static void Methods(MethodTable& m) { m.Add("Clicked", &Stats::Clicked); }

  template <class V>
  void Reflect(V& v) {
    // The quoted names are the JSON keys and the steps of a field path, also in error lines such
    // as Stats.level. Changing one breaks the scenes and expected messages below.
    v("level", level);
    v("speed", speed);
    v("tame", tame);
    v("title", title);
    v("offset", offset);
    v("tint", tint);
    v("gait", gait);
    v("elements", elements);
    v("target", target);
    v("buddy", buddy);
    v("point", point);
    v("flock", flock);
    v("spawn", spawn);
  }
};
WILDKIN_REGISTER_COMPONENT(Stats);

class ContentLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // GoogleTest puts a slash in the name of a parameterised test, so this path can gain a level;
    // create_directories below makes the missing parents too.
    root = std::filesystem::temp_directory_path() /
           ("wildkin_content_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "scenes");
    std::filesystem::create_directories(root / "templates");
    ContentRoot::Set(root);
    // Without this, a Wolf loaded from an earlier test's folder could be used in place of the one
    // written below.
    ContentTemplate::ClearCache();
    // Must exist before Install reads it. Broken is listed although its file comes later, so
    // Install has to succeed without it; Forest and Menu are loaded by tests without being listed.
    Write("build.json", R"({"scenes": ["Start", "Broken"]})");
    Write("scenes/Start.json", R"({"objects": [{"name": "Keeper"}]})");
    Write("templates/Wolf.json", R"({
      "name": "Wolf", "tag": "Enemy",
      "components": [{"type": "Stats", "fields": {"point": "Head", "target": "."}}],
      "children": [{"name": "Head", "transform": {"position": [0, 1, 0.5]}}]
    })");
    ASSERT_TRUE(ContentScenes::Install());
    ASSERT_TRUE(SceneManager::LoadSceneNow("Start"));
  }
  void TearDown() override {
    ContentRoot::Reset();
    ContentTemplate::ClearCache();
    std::filesystem::remove_all(root);
  }
  void Write(const std::string& relative, const std::string& text) {
    std::ofstream(root / relative) << text;
  }

  std::filesystem::path root;
  Engine engine;
};

TEST_F(ContentLoaderTest, SceneFieldsAndReferencesResolveAcrossChildren) {
  // Hero comes first but refers to Den, Pup and its own child Tail, so its references can be bound
  // only once the whole tree exists. Pup points the other way, back to Hero.
  Write("scenes/Forest.json", R"({"objects": [
    {"name": "Hero", "tag": "Player", "layer": 3,
     "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
     "components": [{"type": "Stats", "fields": {
        "level": 7, "speed": 2.5, "tame": true, "title": "Alpha", "offset": [0, 1, 0],
        "tint": "#ff000080", "gait": "Run",
        "elements": [{"elementName": "Fire", "effective": 150}, {"elementName": "Ice"}],
        "target": "Den/Pup", "buddy": "Den/Pup", "point": "Hero/Tail",
        "flock": ["Den", "Den/Pup"], "spawn": "Wolf"}}],
     "children": [{"name": "Tail"}]},
    {"name": "Den", "active": false, "children": [
      {"name": "Pup", "components": [{"type": "Stats", "fields": {"target": "Hero"}}]}]}
  ]})");
  ASSERT_TRUE(SceneManager::LoadSceneNow("Forest"));
  GameObject* hero = GameObject::Find("Hero");
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(GameObject::Find("Keeper"), nullptr) << "the previous scene is gone";
  EXPECT_EQ(hero->tag(), "Player");
  EXPECT_EQ(hero->layer(), 3);
  EXPECT_EQ(hero->transform().position(), glm::vec3(1, 2, 3));
  EXPECT_NEAR(hero->transform().eulerAngles().y, 90.0f, 1e-3f);
  auto* s = hero->GetComponent<Stats>();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->level, 7);
  EXPECT_FLOAT_EQ(s->speed, 2.5f);
  EXPECT_TRUE(s->tame);
  EXPECT_EQ(s->title, "Alpha");
  // The hex digits are red, green, blue, alpha: the last pair, 80, is 128, which gives an alpha of
  // 128/255.
  EXPECT_EQ(s->tint, Color(1.0f, 0.0f, 0.0f, 128.0f / 255.0f));
  EXPECT_EQ(s->gait, Gait::Run);
  ASSERT_EQ(s->elements.size(), 2u);
  EXPECT_EQ(s->elements[0].effective, 150);
  EXPECT_EQ(s->elements[1].effective, 100) << "fields left out keep their defaults";

  // Den is inactive, and references still reach into it.
  GameObject* pup = s->target.get();
  ASSERT_NE(pup, nullptr);
  EXPECT_EQ(pup->name(), "Pup");
  EXPECT_FALSE(pup->activeInHierarchy());
  EXPECT_EQ(s->buddy.get(), pup->GetComponent<Stats>());
  EXPECT_EQ(pup->GetComponent<Stats>()->target.get(), hero) << "a reference back to an earlier object";
  EXPECT_EQ(s->point.get(), hero->transform().Find("Tail"));
  ASSERT_EQ(s->flock.size(), 2u);
  EXPECT_EQ(s->flock[1].get(), pup);
  ASSERT_NE(s->spawn, nullptr);
  EXPECT_EQ(s->spawn->name(), "Wolf");
}

TEST_F(ContentLoaderTest, TemplateCopiesAreIndependentAndPointIntoThemselves) {
  std::string error;
  auto wolf = ContentTemplate::Load("Wolf", error);
  ASSERT_NE(wolf, nullptr) << error;
  GameObject* a = Instantiate(*wolf, glm::vec3(10, 0, 0));
  GameObject* b = Instantiate(*wolf, glm::vec3(-10, 0, 0));
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  auto* sa = a->GetComponent<Stats>();
  auto* sb = b->GetComponent<Stats>();
  EXPECT_EQ(sa->target.get(), a);
  EXPECT_EQ(sb->target.get(), b);
  EXPECT_EQ(sa->point.get(), a->transform().Find("Head"));
  // Head sits at (0, 1, 0.5) in the template, so under the copy placed at x = -10 it must be at
  // (-10, 1, 0.5). A reference still bound to the template or to the other copy would fail here.
  EXPECT_EQ(sb->point->position(), glm::vec3(-10, 1, 0.5));
  sa->level = 9;
  EXPECT_EQ(sb->level, 1);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Enemy").size(), 2u);
}

TEST_F(ContentLoaderTest, ButtonClickCallsTheWiredMethod) {
  // The wiring is found by path, type name and method name, and passes "arg" along: two clicks
  // with 5 make 10.
  Write("scenes/Menu.json", R"({"objects": [
    {"name": "Brain", "components": [{"type": "Stats"}]},
    {"name": "Canvas", "children": [{"name": "Ok", "components": [
      {"type": "Button", "onClick": [{"target": "Brain", "component": "Stats", "method": "Clicked", "arg": 5}]}]}]}
  ]})");
  ASSERT_TRUE(SceneManager::LoadSceneNow("Menu"));
  auto* button = GameObject::Find("Canvas/Ok")->GetComponent<Button>();
  ASSERT_NE(button, nullptr);
  button->Click();
  button->Click();
  EXPECT_EQ(GameObject::Find("Brain")->GetComponent<Stats>()->clicks, 10);
}

struct BrokenCase {
  const char* what;
  const char* file;
  const char* error;  // the whole line, or its start when it ends with "..."
};

class BrokenContentTest : public ContentLoaderTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenContentTest, FailsWithOneClearErrorAndLeavesTheSceneRunning) {
  const BrokenCase& c = GetParam();
  Write("scenes/Broken.json", c.file);
  // Opened just before the load, so the first captured line belongs to the failed load and not to
  // the fixture's setup.
  ScopedLogCapture capture;
  EXPECT_FALSE(SceneManager::LoadSceneNow("Broken"));
  const auto lines = capture.Lines();
  ASSERT_GE(lines.size(), 1u);
  std::string expected = c.error;
  // A trailing "..." is cut off and the rest compared as a prefix. The bad JSON and missing
  // template cases use it, so the test does not depend on how those lines end; the other cases
  // must match the whole line.
  if (expected.ends_with("...")) {
    expected.resize(expected.size() - 3);
    EXPECT_EQ(lines.front().substr(0, expected.size()), expected) << c.what;
  } else {
    EXPECT_EQ(lines.front(), expected) << c.what;
  }
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Start");
  EXPECT_NE(GameObject::Find("Keeper"), nullptr);
  EXPECT_EQ(GameObject::Find("Hero"), nullptr) << "nothing half-built is left";
  EXPECT_EQ(GameObject::FindWithTag("Enemy"), nullptr);
}

// Each line reads from the outside in: file, object path from the scene root, component field,
// reason. Indexes count from 0, so with an accepted empty record in front, the 1.5 is reported at
// elements[1]. The missing template case carries the template's own error after the scene's
// location.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenContentTest,
    ::testing::Values(
        BrokenCase{"bad JSON", R"({"objects": [ {"name": "Hero", } ]})",
                   "content: scenes/Broken.json: bad JSON: [json.exception.parse_error.101] parse error at line 1..."},
        BrokenCase{"unknown component", R"({"objects": [{"name": "Hero", "components": [{"type": "Nope"}]}]})",
                   "content: scenes/Broken.json: Hero: components[0]: unknown component type 'Nope'"},
        BrokenCase{"unknown field",
                   R"({"objects": [{"name": "Hero", "components": [{"type": "Stats", "fields": {"levl": 3}}]}]})",
                   "content: scenes/Broken.json: Hero: Stats.levl: unknown field 'levl'"},
        BrokenCase{"wrong type",
                   R"({"objects": [{"name": "Hero", "components": [{"type": "Stats", "fields": {"level": "ten"}}]}]})",
                   "content: scenes/Broken.json: Hero: Stats.level: expected a whole number, got string \"ten\""},
        BrokenCase{"wrong type in a nested record",
                   R"({"objects": [{"name": "Wolves", "children": [{"name": "Hero", "components": [{"type": "Stats",
                       "fields": {"elements": [{}, {"effective": 1.5}]}}]}]}]})",
                   "content: scenes/Broken.json: Wolves/Hero: Stats.elements[1].effective: expected a whole number, "
                   "got number 1.5"},
        BrokenCase{"enum name",
                   R"({"objects": [{"name": "Hero", "components": [{"type": "Stats", "fields": {"gait": "Fly"}}]}]})",
                   "content: scenes/Broken.json: Hero: Stats.gait: 'Fly' is not one of Walk, Run"},
        BrokenCase{
            "unresolved reference",
            R"({"objects": [{"name": "Hero", "components": [{"type": "Stats", "fields": {"target": "Nobody"}}]}]})",
            "content: scenes/Broken.json: Hero: Stats.target: no object at path 'Nobody'"},
        BrokenCase{"reference to an object without the component",
                   R"({"objects": [{"name": "Plain"},
                       {"name": "Hero", "components": [{"type": "Stats", "fields": {"buddy": "Plain"}}]}]})",
                   "content: scenes/Broken.json: Hero: Stats.buddy: object 'Plain' has no Stats component"},
        BrokenCase{"missing template", R"({"objects": [{"name": "Hero", "template": "Ghost"}]})",
                   "content: scenes/Broken.json: Hero: template: content: templates/Ghost.json: cannot open ..."},
        BrokenCase{"unknown object key", R"({"objects": [{"name": "Hero", "colour": "red"}]})",
                   "content: scenes/Broken.json: Hero: unknown key 'colour'"},
        BrokenCase{"button wired to a missing method",
                   R"({"objects": [{"name": "Hero", "components": [{"type": "Stats"},
                       {"type": "Button", "onClick": [{"target": "Hero", "component": "Stats", "method": "Nope"}]}]}]})",
                   "content: scenes/Broken.json: Hero: Button.onClick[0]: no method 'Nope' on Stats"}),
    test::NameFromWhat{});

TEST_F(ContentLoaderTest, FieldAccessReadsAndWritesThroughReflect) {
  auto* go = GameObject::Create("Hero");
  auto* s = go->AddComponent<Stats>();
  s->elements = {{"Fire", 150}};
  EXPECT_EQ(*FieldAccess::Get(*s, "level"), 1);
  EXPECT_EQ(*FieldAccess::Get(*s, "elements[0].effective"), 150);
  EXPECT_EQ(*FieldAccess::Get(*s, "gait"), "Walk");
  // The list holds one record, so index 3 gives an empty result, just as an unknown name does.
  EXPECT_FALSE(FieldAccess::Get(*s, "elements[3].effective"));
  EXPECT_FALSE(FieldAccess::Get(*s, "nothing"));
  std::string error;
  EXPECT_TRUE(FieldAccess::Set(*s, "speed", 4.5, error)) << error;
  EXPECT_FLOAT_EQ(s->speed, 4.5f);
  // A reference is set by path like in a scene file, but looked up among the objects that are live
  // now.
  EXPECT_TRUE(FieldAccess::Set(*s, "target", "Hero", error)) << error;
  EXPECT_EQ(s->target.get(), go);
  EXPECT_FALSE(FieldAccess::Set(*s, "level", "high", error));
  // A value of the wrong type gives the loader's wording with the object's name, while an unknown
  // field gives a shorter message without it.
  EXPECT_EQ(error, "content: Hero: Stats.level: expected a whole number, got string \"high\"");
  EXPECT_FALSE(FieldAccess::Set(*s, "levle", 3, error));
  EXPECT_EQ(error, "no field 'levle' on Stats");
}

}  // namespace
}  // namespace wildkin

namespace wildkin {
namespace {

TEST_F(ContentLoaderTest, ComponentCallsReachALiveComponentByTypeNameOrNothing) {
  EXPECT_FALSE(ComponentCalls::Invoke("Stats", "Clicked", 2)) << "none in the scene yet";
  EXPECT_FALSE(ComponentCalls::Invoke("NoSuchType", "Clicked"));
  auto* go = GameObject::Create("Brain");
  auto* s = go->AddComponent<Stats>();
  EXPECT_TRUE(ComponentCalls::Invoke("Stats", "Clicked", 2));
  EXPECT_FALSE(ComponentCalls::Invoke("Stats", "NoSuchMethod"));
  EXPECT_EQ(s->clicks, 2);
  // The component still exists on the object, but an inactive object does not count as a target,
  // so the same call that worked above now returns false.
  go->SetActive(false);
  EXPECT_FALSE(ComponentCalls::Invoke("Stats", "Clicked", 2));
}

}  // namespace
}  // namespace wildkin
