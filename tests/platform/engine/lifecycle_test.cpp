/*
 * Drives a real Engine frame by frame and checks when objects and components wake, start, update,
 * receive messages and die. Recorder writes each hook it receives into the fixture's event list
 * through gEvents, and Take hands that list over and empties it, so each expectation covers just
 * what happened since the last Take. Creation and activation act at once, Start waits for a frame,
 * and Destroy takes effect at the end of one. Later tests cover look-up by name, tag and type, and
 * templates.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine_all.h"

namespace wildkin {
namespace {

// Set for the length of one test by the fixture, and null outside it.
std::vector<std::string>* gEvents = nullptr;

void Note(const Component& c, const std::string& what) {
  // The fixture declares events after engine, so events is destroyed first; with the pointer
  // cleared in TearDown, a hook running during the engine's own destruction cannot write into the
  // dead vector.
  if (gEvents) gEvents->push_back(c.name() + "." + what);
}

struct Recorder : Component {
  void Awake() override { Note(*this, "Awake"); }
  void OnEnable() override { Note(*this, "OnEnable"); }
  void Start() override {
    Note(*this, "Start");
    StartRoutine(Loop());
  }
  void FixedUpdate() override { Note(*this, "FixedUpdate"); }
  void Update() override { Note(*this, "Update"); }
  void LateUpdate() override { Note(*this, "LateUpdate"); }
  void OnGUI() override { Note(*this, "OnGUI"); }
  void OnDisable() override { Note(*this, "OnDisable"); }
  void OnDestroy() override { Note(*this, "OnDestroy"); }
  Routine Loop() {
    for (;;) {
      // Waits before the first note, so "Routine" is missing from the frame that runs Start and
      // appears from the next one on.
      co_await NextFrame{};
      Note(*this, "Routine");
    }
  }
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { gEvents = &events; }
  void TearDown() override { gEvents = nullptr; }
  // Leaves an empty vector in the same member, so gEvents stays valid and goes on recording.
  std::vector<std::string> Take() { return std::exchange(events, {}); }

  Engine engine;
  std::vector<std::string> events;
};

TEST_F(LifecycleTest, FrameRunsHooksInOrderAndStartsBeforeFirstUpdate) {
  GameObject::Create("a")->AddComponent<Recorder>();
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.Awake", "a.OnEnable"}));

  engine.Step(0.02f);  // exactly one fixed step
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate", "a.OnGUI"}));

  engine.Step(0.02f);
  // No second Start, and the routine resumes between Update and LateUpdate.
  EXPECT_EQ(Take(),
            (std::vector<std::string>{"a.FixedUpdate", "a.Update", "a.Routine", "a.LateUpdate", "a.OnGUI"}));
}

TEST_F(LifecycleTest, StartsWaitUntilEveryWakeUpOfTheBuild) {
  // Between BeginBuild and EndBuild new components are held back, so that each one's Awake can
  // count on the whole group being there.
  engine.BeginBuild();
  GameObject::Create("a")->AddComponent<Recorder>();
  GameObject::Create("b")->AddComponent<Recorder>();
  EXPECT_TRUE(Take().empty()) << "wake-ups wait for the end of the build";
  engine.EndBuild();
  // Awake and OnEnable run as a pair per component, in creation order, rather than as one pass of
  // Awake followed by one of OnEnable.
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
  engine.Step(0.001f);  // no fixed step
  // Frame hooks go the other way: each phase visits both components before the next phase begins.
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate",
                                              "b.LateUpdate", "a.OnGUI", "b.OnGUI"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation) {
  auto* go = GameObject::Create("a");
  // Must come before AddComponent, since adding a component to an active object wakes it at once.
  go->SetActive(false);
  go->AddComponent<Recorder>();
  engine.RunFrames(2);
  EXPECT_TRUE(Take().empty());
  go->SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
}

TEST_F(LifecycleTest, ChildOfInactiveParentFollowsTheParent) {
  auto* parent = GameObject::Create("p");
  parent->SetActive(false);
  auto* child = GameObject::Create("c", &parent->transform());
  child->AddComponent<Recorder>();
  EXPECT_FALSE(child->activeInHierarchy());
  // activeSelf is the object's own switch and stays true; activeInHierarchy also takes the parents
  // into account.
  EXPECT_TRUE(child->activeSelf());
  parent->SetActive(true);
  EXPECT_TRUE(child->activeInHierarchy());
  EXPECT_EQ(Take(), (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  parent->SetActive(false);
  EXPECT_EQ(Take(), (std::vector<std::string>{"c.OnDisable"}));
}

struct Ticker : Component {
  int ticks = 0;
  int updates = 0;
  void Start() override { StartRoutine(Tick()); }
  void Update() override { ++updates; }
  Routine Tick() {
    for (;;) {
      co_await NextFrame{};
      ++ticks;
    }
  }
};

TEST_F(LifecycleTest, DeactivatingStopsRoutinesButDisablingOnlyCallsOnDisable) {
  auto* go = GameObject::Create("a");
  auto* t = go->AddComponent<Ticker>();
  engine.RunFrames(3);
  // The first frame runs Start, which takes the routine as far as its first wait; frames two and
  // three each add a tick, giving 2.
  EXPECT_EQ(t->ticks, 2);

  t->SetEnabled(false);
  engine.RunFrames(3);
  // Three more frames lift ticks from 2 to 5, while updates stays at the 3 it had before the
  // component was disabled.
  EXPECT_EQ(t->ticks, 5) << "a disabled component's routines keep running";
  EXPECT_EQ(t->updates, 3) << "but its Update does not";

  t->SetEnabled(true);
  // No frame runs between enabling and deactivating, so neither counter moves here. The three
  // inactive frames add nothing, and the last three add updates alone: 3 + 3 = 6.
  go->SetActive(false);
  engine.RunFrames(3);
  go->SetActive(true);
  engine.RunFrames(3);
  EXPECT_EQ(t->ticks, 5) << "deactivation stopped the routine and Start does not run twice";
  EXPECT_EQ(t->updates, 6);
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
  auto* go = GameObject::Create("enemy");
  go->SetTag("Enemy");
  auto* rec = go->AddComponent<Recorder>();
  Ref<GameObject> ref(go);
  Ref<Recorder> recRef(rec);
  engine.Step(0.001f);
  // Drops the wake-up and first-frame events, so the list read below starts with the frame that
  // destroys the object.
  Take();

  Destroy(go);
  EXPECT_EQ(GameObject::FindWithTag("Enemy"), go) << "still found in the same frame";
  EXPECT_EQ(GameObject::Find("enemy"), go);
  EXPECT_TRUE(ref);
  engine.Step(0.001f);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(recRef);
  EXPECT_EQ(GameObject::FindWithTag("Enemy"), nullptr);
  const auto ev = Take();
  ASSERT_GE(ev.size(), 2u);
  // The frame's ordinary hooks still run for the doomed object and come earlier in the list, so
  // just the last two entries are compared.
  EXPECT_EQ(ev[ev.size() - 2], "enemy.OnDisable");
  EXPECT_EQ(ev.back(), "enemy.OnDestroy");
}

TEST_F(LifecycleTest, DelayedDestroyCountsGameTime) {
  auto* go = GameObject::Create("a");
  Ref<GameObject> ref(go);
  Destroy(go, 1.0f);
  // At 60 frames a second, 59 frames are just short of the 1 s delay and the two after them go
  // past it.
  engine.RunFrames(59);
  EXPECT_TRUE(ref);
  engine.RunFrames(2);
  EXPECT_FALSE(ref);

  auto* paused = GameObject::Create("b");
  Ref<GameObject> pausedRef(paused);
  Destroy(paused, 0.5f);
  Time::timeScale = 0.0f;
  // 120 frames are four times the half-second delay in real time, yet the countdown must not move.
  engine.RunFrames(120);
  EXPECT_TRUE(pausedRef) << "no game time passes at time scale 0";
  Time::timeScale = 1.0f;
  // Half a second is 30 frames; the count starts from the full delay, as nothing was used up
  // during the pause.
  engine.RunFrames(31);
  EXPECT_FALSE(pausedRef);
}

TEST_F(LifecycleTest, DestroyingAParentTakesItsChildren) {
  auto* parent = GameObject::Create("p");
  auto* child = GameObject::Create("c", &parent->transform());
  Ref<GameObject> childRef(child);
  Destroy(parent);
  engine.Step(0.001f);
  EXPECT_FALSE(childRef);
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsTheObject) {
  auto* go = GameObject::Create("a");
  auto* rec = go->AddComponent<Recorder>();
  Destroy(rec);
  engine.Step(0.001f);
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(GameObject::Find("a"), go);
}

struct Receiver : Component {
  int hits = 0;
  float last = 0;
  std::string text;
  glm::vec3 pushed{0.0f};
  void Hit() { ++hits; }
  void Damage(float amount) { last = amount; }
  void Say(const std::string& s) { text = s; }
  void Flinch(glm::vec3 dir) { pushed = dir; }
  // SendMessage finds methods by the names registered here; a method left out of the table cannot
  // be reached by message.
  static void Methods(MethodTable& m) {
    m.Add("Hit", &Receiver::Hit).Add("Damage", &Receiver::Damage).Add("Say", &Receiver::Say).Add("Flinch", &Receiver::Flinch);
  }
};

TEST_F(LifecycleTest, SendMessageCallsEveryReceiverAndToleratesNone) {
  auto* go = GameObject::Create("a");
  auto* r1 = go->AddComponent<Receiver>();
  auto* r2 = go->AddComponent<Receiver>();
  // Recorder registers no methods, so each message below must pass over it without failing.
  go->AddComponent<Recorder>();
  go->SendMessage("Hit");
  go->SendMessage("Damage", 12);  // an int reaches a float parameter
  go->SendMessage("Say", std::string("hello"));
  go->SendMessage("NoSuchMethod", 3);
  go->SendMessage("Flinch", glm::vec3(0, 0, -1));
  EXPECT_EQ(r1->pushed, glm::vec3(0, 0, -1));
  EXPECT_EQ(r1->hits, 1);
  EXPECT_EQ(r2->hits, 1);
  EXPECT_FLOAT_EQ(r1->last, 12.0f);
  EXPECT_EQ(r2->text, "hello");

  go->SetActive(false);
  go->SendMessage("Hit");
  EXPECT_EQ(r1->hits, 1) << "inactive objects get no messages";
}

TEST_F(LifecycleTest, TagIndexFollowsTagChangesActivityAndDestroys) {
  std::vector<Ref<GameObject>> enemies;
  for (int i = 0; i < 5; ++i) {
    auto* go = GameObject::Create("e" + std::to_string(i));
    go->SetTag("Enemy");
    enemies.emplace_back(go);
  }
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Enemy").size(), 5u);
  enemies[0]->SetTag("DeathBody");
  enemies[1]->SetActive(false);
  Destroy(enemies[2].get());
  // Object 0 has another tag and object 1 is inactive, which leaves 2, 3 and 4; number 2 is still
  // counted because its destruction is pending.
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Enemy").size(), 3u) << "destroy is not in effect yet";
  engine.Step(0.001f);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Enemy").size(), 2u);
  EXPECT_EQ(GameObject::FindWithTag("DeathBody"), enemies[0].get());
  // After the step the index holds 1, 3 and 4: the inactive object 1 is kept, while the search
  // above leaves it out and finds two.
  EXPECT_EQ(engine.TaggedObjects("Enemy").size(), 3u) << "the raw index keeps inactive objects";
}

TEST_F(LifecycleTest, FindByNamePathAndType) {
  auto* root = GameObject::Create("Canvas");
  auto* panel = GameObject::Create("Panel", &root->transform());
  auto* button = GameObject::Create("Ok", &panel->transform());
  button->AddComponent<Receiver>();
  EXPECT_EQ(GameObject::Find("Canvas/Panel/Ok"), button);
  EXPECT_EQ(GameObject::Find("Ok"), button);
  EXPECT_EQ(GameObject::Find("Panel/Missing"), nullptr);
  // Transform::Find takes a path relative to the transform it is called on, so "Canvas" is not
  // part of it.
  EXPECT_EQ(root->transform().Find("Panel/Ok"), &button->transform());
  EXPECT_EQ(FindObjectOfType<Receiver>(), button->GetComponent<Receiver>());
  EXPECT_EQ(root->GetComponentInChildren<Receiver>(), button->GetComponent<Receiver>());
  // The button's own switch is untouched; its inactive parent is enough to hide it from the
  // searches by name and type.
  panel->SetActive(false);
  EXPECT_EQ(GameObject::Find("Ok"), nullptr);
  EXPECT_EQ(FindObjectOfType<Receiver>(), nullptr);
  // Passing true includes inactive objects in the search.
  EXPECT_NE(root->GetComponentInChildren<Receiver>(true), nullptr);
}

TEST_F(LifecycleTest, InstantiateWakesTheCopyAtOnceAndCopiesAreIndependent) {
  CodeTemplate wolf("Wolf", [](GameObject& root) {
    root.SetTag("Enemy");
    root.AddComponent<Recorder>();
    GameObject::Create("Marker", &root.transform());
  });
  GameObject* a = Instantiate(wolf, glm::vec3(1, 0, 2));
  // The copy is awake by the time Instantiate returns; no step is needed. The name shows that the
  // root already carried the template's name during Awake.
  EXPECT_EQ(Take(), (std::vector<std::string>{"Wolf.Awake", "Wolf.OnEnable"}));
  GameObject* b = Instantiate(wolf, glm::vec3(-1, 0, 0));
  ASSERT_NE(a, b);
  EXPECT_EQ(a->transform().position(), glm::vec3(1, 0, 2));
  EXPECT_EQ(b->transform().position(), glm::vec3(-1, 0, 0));
  EXPECT_EQ(a->transform().childCount(), 1);
  // Renaming the child of one copy would show up in the other if the two shared any objects.
  a->transform().GetChild(0)->gameObject().SetName("Renamed");
  EXPECT_EQ(b->transform().GetChild(0)->gameObject().name(), "Marker");
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Enemy").size(), 2u);
}

TEST_F(LifecycleTest, InstantiateWithoutAPoseKeepsTheTemplatesOwn) {
  CodeTemplate effect("Effect", [](GameObject& root) {
    root.transform().SetLocalPosition({0, 2, 0});
    root.transform().SetLocalRotation(Euler(0, 90, 0));
  });
  GameObject* free = Instantiate(effect);
  EXPECT_EQ(free->transform().position(), glm::vec3(0, 2, 0));
  EXPECT_NEAR(free->transform().eulerAngles().y, 90.0f, 1e-3f);
  auto* holder = GameObject::Create("Holder");
  holder->transform().SetPosition({10, 0, 0});
  GameObject* held = Instantiate(effect, &holder->transform());
  EXPECT_EQ(held->transform().parent(), &holder->transform());
  // The holder at (10, 0, 0) plus the template's local (0, 2, 0) gives (10, 2, 0).
  EXPECT_EQ(held->transform().position(), glm::vec3(10, 2, 0)) << "the template's pose is local to the parent";
  GameObject* placed = Instantiate(effect, glm::vec3(5, 0, 5));
  EXPECT_EQ(placed->transform().position(), glm::vec3(5, 0, 5));
  EXPECT_NEAR(placed->transform().eulerAngles().y, 90.0f, 1e-3f) << "a position alone keeps the template's rotation";
}

TEST_F(LifecycleTest, OnDestroyMayDestroyMoreInTheSamePass) {
  struct Chain : Component {
    Ref<GameObject> next;
    void OnDestroy() override {
      // Runs while the engine is already carrying out destroys, so this request joins a pass in
      // progress.
      if (next) Destroy(next.get());
    }
  };
  auto* a = GameObject::Create("a");
  auto* b = GameObject::Create("b");
  a->AddComponent<Chain>()->next = b;
  Ref<GameObject> bRef(b);
  Destroy(a);
  // A single step must remove both: a's OnDestroy asks for b, and b may not be left over for the
  // next frame.
  engine.Step(0.001f);
  EXPECT_FALSE(bRef);
}

}  // namespace
}  // namespace wildkin
