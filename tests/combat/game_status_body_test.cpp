// What a companion's or an enemy's death leaves behind: its AI switched off,
// its colliders and motor off, and, when the AI animates through the
// state-machine animator, a retagged body removed after its own delay.

#include <string>

#include "combat/game_status_c.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/content/component_registry.h"
#include "platform/physics/box_collider.h"
#include "platform/ui/canvas.h"
#include "tests/combat/status_scene.h"

namespace wildkin::test {
namespace {

// Stand in for the AI and patrol components until they are built: only the
// fields the death handling reaches, under the registered names.
struct AiStandIn : Component {
  bool useMecanim = false;
  Ref<Animator> animator;
  TransformRef followTarget;
  Ref<Canvas> HealthCanvas;
  template <class V>
  void Reflect(V& v) {
    v("useMecanim", useMecanim);
    v("animator", animator);
    v("followTarget", followTarget);
    v("HealthCanvas", HealthCanvas);
  }
};
struct FriendAiStandIn : AiStandIn {};
struct EnemyAiStandIn : AiStandIn {};
struct PatrolStandIn : Component {};

// Adds whichever class is registered under the name: the real one once it
// exists, else the stand-in this file registers.
template <class StandIn>
Component* AddNamed(GameObject& go, const std::string& name) {
  if (!ComponentRegistry::Find(name)) ComponentRegistry::Register<StandIn>(name);
  return ComponentRegistry::Find(name)->add(go);
}

// Sets one top-level field through the component's editor description.
template <class Fn>
struct SetField final : FieldVisitor {
  SetField(const char* n, Fn f) : name(n), fn(f) {}
  const char* name;
  Fn fn;
  void Int(const char*, int&) override {}
  void Float(const char*, float&) override {}
  void Bool(const char* n, bool& v) override {
    if (std::string_view(n) == name) fn(&v, nullptr);
  }
  void String(const char*, std::string&) override {}
  void Floats(const char*, float*, int) override {}
  void Enum(const char*, int&, std::span<const EnumName>) override {}
  void Reference(const char* n, ReferenceField& ref) override {
    if (std::string_view(n) == name) fn(nullptr, &ref);
  }
  void Asset(const char*, AssetField&) override {}
  void List(const char*, ListField&) override {}
  void Record(const char*, RecordField&) override {}
};
template <class Fn>
void Visit(Component& c, const char* field, Fn fn) {
  SetField<Fn> v(field, fn);
  ComponentRegistry::Of(c)->reflect(c, v);
}
void SetBool(Component& c, const char* field, bool value) {
  Visit(c, field, [value](bool* b, ReferenceField*) { *b = value; });
}
void SetRef(Component& c, const char* field, GameObject* go) {
  Visit(c, field, [go](bool*, ReferenceField* r) { EXPECT_TRUE(r->set(go)); });
}
GameObject* GetRef(Component& c, const char* field) {
  GameObject* out = nullptr;
  Visit(c, field, [&out](bool*, ReferenceField* r) { out = r->get(); });
  return out;
}

struct BodyCase {
  const char* what;
  const char* tag;
  bool useMecanim;
  float removedAfter;  // seconds; 0: the body stays
};

class BodyTest : public StatusTest, public ::testing::WithParamInterface<BodyCase> {};

TEST_P(BodyTest, DeathSwitchesTheCharacterOffAndLeavesItsBody) {
  const BodyCase& c = GetParam();
  const bool enemy = std::string(c.tag) == "Enemy";
  StatusScene s = BuildStatusScene(engine, {.target = "Nothing"});
  engine.BeginBuild();
  GameStatusC* stat = AddEnemy("Lynx", 40);
  GameObject& go = stat->gameObject();
  go.SetTag(c.tag);
  go.AddComponent<BoxCollider>();
  auto* animator = go.AddComponent<Animator>();
  Component* ai = enemy ? AddNamed<EnemyAiStandIn>(go, "AIsetC") : AddNamed<FriendAiStandIn>(go, "AIfriendC");
  Component* patrol = enemy ? AddNamed<PatrolStandIn>(go, "PatrollingAiC") : nullptr;
  auto* canvasGo = GameObject::Create("HealthCanvas", &go.transform());
  auto* canvas = canvasGo->AddComponent<Canvas>();
  auto* sound = canvasGo->AddComponent<AudioSource>();
  GameObject* prey = GameObject::Create("Prey");
  engine.EndBuild();
  SetBool(*ai, "useMecanim", c.useMecanim);
  SetRef(*ai, "animator", &go);
  SetRef(*ai, "followTarget", prey);
  if (enemy) SetRef(*ai, "HealthCanvas", canvasGo);
  engine.RunFrames(1);
  Ref<GameObject> body = &go;

  stat->OnDamage(1000, 0);

  EXPECT_FALSE(ai->enabled());
  EXPECT_FALSE(go.GetComponent<CharacterController>()->enabled());
  EXPECT_FALSE(go.GetComponent<CharacterMotor>()->enabled());
  EXPECT_FALSE(go.GetComponent<BoxCollider>()->enabled());
  if (patrol) {
    EXPECT_FALSE(patrol->enabled());
  }
  // Only the enemy AI owns the health canvas.
  EXPECT_EQ(canvas->enabled(), !enemy);
  EXPECT_EQ(sound->enabled(), !enemy);
  EXPECT_EQ(animator->GetTrigger("isDead"), c.useMecanim);
  EXPECT_EQ(GetRef(*ai, "followTarget") == nullptr, c.useMecanim);
  EXPECT_EQ(go.tag(), c.useMecanim ? std::string("Untagged") : std::string(c.tag));
  // An enemy pays its rewards even when its body was retagged; a companion none.
  EXPECT_EQ(s.quest->currentScore > 0, enemy);
  EXPECT_EQ(stat->enabled(), !enemy);

  if (c.removedAfter > 0.0f) {
    engine.RunFrames(static_cast<int>(c.removedAfter * 60.0f) - 5);
    EXPECT_TRUE(body) << "removed early";
    engine.RunFrames(10);
    EXPECT_FALSE(body);
  } else {
    engine.RunFrames(11 * 60);
    EXPECT_TRUE(body);
  }
}

INSTANTIATE_TEST_SUITE_P(Characters, BodyTest,
                         ::testing::Values(BodyCase{"companion, state machine", "Ally", true, 5.0f},
                                           BodyCase{"companion, legacy clips", "Ally", false, 0.0f},
                                           BodyCase{"enemy, state machine", "Enemy", true, 10.0f},
                                           BodyCase{"enemy, legacy clips", "Enemy", false, 0.0f}),
                         [](const auto& info) {
                           std::string n = info.param.what;
                           for (char& ch : n)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

}  // namespace
}  // namespace wildkin::test
