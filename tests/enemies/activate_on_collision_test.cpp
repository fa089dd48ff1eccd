/*
 * Moves a tagged player in and out of an area's trigger sphere and checks which guarded objects
 * the area shows, hides or leaves alone. The fixture parks the player 500 units off, MakeArea
 * builds the area at the origin with its hidden objects, PlayerTo causes an entry or an exit, and
 * Shown counts the result. Settings that shape the area go in before the first frame runs, because
 * the sphere is set up in that frame. The list of objects grows with each call of MakeArea, so a
 * test that builds several areas has to clear it in between.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "enemies/activate_on_collision.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine_all.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics.h"
#include "platform/physics/sphere_collider.h"
#include "platform/sdk/minimap_marker.h"
#include "story/quest_manager.h"
#include "tests/support/game_test.h"

namespace wildkin {
namespace {

const glm::vec3 kFarAway{500.0f, 0.0f, 0.0f};

class ActivateOnCollisionTest : public test::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // The group sizes are drawn at random, so a fixed seed makes each run see the same ones.
    Random::InitState(67);
    player = GameObject::Create("Animal");
    player->SetTag("Player");
    // Starting out of reach makes the first move to the origin a real entry.
    player->transform().SetPosition(kFarAway);
    player->AddComponent<CharacterController>();
  }

  // An area at the origin guarding `count` hidden objects, each with a
  // minimap marker on a child.
  ActivateOnCollision* MakeArea(int count) {
    area = GameObject::Create("Den");
    sphere = area->AddComponent<SphereCollider>();
    sphere->isTrigger = true;
    audio = area->AddComponent<AudioSource>();
    // It starts switched off, so that an entry can be seen switching it on.
    audio->SetEnabled(false);
    auto* a = area->AddComponent<ActivateOnCollision>();
    for (int k = 0; k < count; ++k) {
      GameObject* go = GameObject::Create("Wolf" + std::to_string(k));
      go->transform().SetPosition(glm::vec3(200.0f + 10.0f * static_cast<float>(k), 0.0f, 0.0f));
      GameObject* icon = GameObject::Create("Icon", &go->transform());
      icon->AddComponent<MinimapMarker>();
      go->SetActive(false);
      objects.push_back(go);
      // The order matters: an entry shows objects from the front of this list.
      a->Objects.emplace_back(&go->transform());
    }
    return a;
  }

  // Stands in for a running story. The holder is switched off before the component is added, as
  // the test needs only the two numbers, and the shared instance pointer is set by hand.
  void QuestAt(int animal, int questIndex) {
    GameObject* holder = GameObject::Create("QuestManager");
    holder->SetActive(false);
    QuestManager* quest = holder->AddComponent<QuestManager>();
    quest->C_Player = animal;
    quest->currentQuest = questIndex;
    QuestManager::ins = quest;
  }

  // Teleports the player, then runs three frames so that the trigger can notice the change and the
  // area can react.
  void PlayerTo(const glm::vec3& at) {
    player->transform().SetPosition(at);
    engine.RunFrames(3);
  }

  int Shown() const {
    int n = 0;
    for (GameObject* go : objects) n += go->activeSelf() ? 1 : 0;
    return n;
  }

  GameObject* player = nullptr;
  GameObject* area = nullptr;
  SphereCollider* sphere = nullptr;
  AudioSource* audio = nullptr;
  std::vector<GameObject*> objects;
};

// Forty entries give the draw ample chance to produce each size. A draw of 2 must leave objects 0
// and 1 active and 2 and 3 hidden.
TEST_F(ActivateOnCollisionTest, FourObjectsShowOneToThreeOnEachEntryAndAllHideOnExit) {
  ActivateOnCollision* a = MakeArea(4);
  engine.RunFrames(1);
  std::set<int> counts;
  for (int entry = 0; entry < 40; ++entry) {
    SCOPED_TRACE("entry " + std::to_string(entry));
    // A new capture for each entry lets the count be compared with this entry's group alone.
    ScopedLogCapture log;
    PlayerTo(glm::vec3(0.0f));
    const int shown = Shown();
    counts.insert(shown);
    EXPECT_EQ(shown, a->shownCount());
    for (int k = 0; k < 4; ++k) EXPECT_EQ(objects[static_cast<size_t>(k)]->activeSelf(), k < shown) << k;
    EXPECT_EQ(log.Count("Den"), static_cast<size_t>(shown)) << "the area's name, once per object shown";
    EXPECT_TRUE(audio->enabled());

    PlayerTo(kFarAway);
    EXPECT_EQ(Shown(), 0);
    EXPECT_FALSE(audio->enabled());
  }
  EXPECT_EQ(counts, (std::set<int>{1, 2, 3})) << "never all four";
}

// Two objects leave only one possible size, so the second is never shown and its marker works as
// the control.
TEST_F(ActivateOnCollisionTest, LeavingHidesTheMarkersOfTheObjectsItHides) {
  MakeArea(2);
  engine.RunFrames(1);
  PlayerTo(glm::vec3(0.0f));
  ASSERT_TRUE(objects[0]->activeSelf());
  ASSERT_FALSE(objects[1]->activeSelf()) << "one of two is shown";
  PlayerTo(kFarAway);
  auto marker = [](GameObject* go) { return go->transform().GetChild(0)->gameObject().GetComponent<MinimapMarker>(); };
  EXPECT_TRUE(marker(objects[0])->hidden);
  EXPECT_FALSE(marker(objects[1])->hidden) << "only objects that were shown are touched";
}

TEST_F(ActivateOnCollisionTest, SphereTakesActiveDistance) {
  ActivateOnCollision* a = MakeArea(1);
  // It has to be set before the first frame, in which the sphere takes it as its radius.
  a->activeDistance = 30.0f;
  engine.RunFrames(1);
  EXPECT_FLOAT_EQ(sphere->radius, 30.0f);
  PlayerTo(glm::vec3(0.0f, 0.0f, 31.0f));
  EXPECT_EQ(Shown(), 0);
  PlayerTo(glm::vec3(0.0f, 0.0f, 29.0f));
  EXPECT_EQ(Shown(), 1) << "a group of one always shows its object";
}

TEST_F(ActivateOnCollisionTest, ExceptionListSwitchesTheAreaOffForItsAnimalAndQuest) {
  struct Case {
    const char* what;
    bool stopCollision;
    int animal;
    int quest;
    bool works;
  };
  const Case cases[] = {
      {"listed pair", true, 2, 7, false},
      {"list not enabled", false, 2, 7, true},
      {"other animal", true, 1, 7, true},
      {"other quest", true, 2, 8, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QuestAt(c.animal, c.quest);
    ActivateOnCollision* a = MakeArea(1);
    a->stopCollision = c.stopCollision;
    a->dontWorkInLevel = {DontActive{0, 3}, DontActive{2, 7}};
    engine.RunFrames(1);
    EXPECT_EQ(sphere->enabled(), c.works);
    // 45 is the area's default distance, while 0.5 is the radius the sphere had before.
    EXPECT_FLOAT_EQ(sphere->radius, c.works ? 45.0f : 0.5f) << "an area switched off keeps its radius";
    PlayerTo(glm::vec3(0.0f));
    EXPECT_EQ(Shown(), c.works ? 1 : 0);
    PlayerTo(kFarAway);
    for (GameObject* go : objects) Destroy(go);
    // The pointers are about to dangle, and Shown would still follow them in the next case.
    objects.clear();
    Destroy(area);
    Destroy(&QuestManager::ins->gameObject());
    engine.RunFrames(1);
  }
}

TEST_F(ActivateOnCollisionTest, OtherCollidersLingeringInTheSphereAreIgnoredFromThenOn) {
  MakeArea(1);
  GameObject* rock = GameObject::Create("Rock");
  auto* rockCollider = rock->AddComponent<SphereCollider>();
  engine.RunFrames(3);
  EXPECT_TRUE(Physics::GetIgnoreCollision(sphere, rockCollider));
  EXPECT_EQ(Shown(), 0) << "only the player shows the group";
  PlayerTo(glm::vec3(0.0f));
  // The player must never land on the ignore list, or later entries would go unnoticed.
  EXPECT_FALSE(Physics::GetIgnoreCollision(sphere, player->GetComponent<CharacterController>()));
}

TEST_F(ActivateOnCollisionTest, EmptyListOrEmptySlotsDoNothing) {
  ActivateOnCollision* a = MakeArea(0);
  engine.RunFrames(1);
  PlayerTo(glm::vec3(0.0f));
  EXPECT_FALSE(audio->enabled()) << "with nothing to show, nothing happens";
  EXPECT_EQ(a->shownCount(), 0);
  PlayerTo(kFarAway);

  // Three empty slots are still a list with entries, so the sound comes on although there is
  // nothing to show.
  a->Objects = {nullptr, nullptr, nullptr};
  PlayerTo(glm::vec3(0.0f));
  EXPECT_TRUE(audio->enabled());
  PlayerTo(kFarAway);
  EXPECT_FALSE(audio->enabled());
}

TEST_F(ActivateOnCollisionTest, WithoutASphereTheAreaSaysSo) {
  ScopedLogCapture log;
  GameObject* go = GameObject::Create("Den");
  go->AddComponent<ActivateOnCollision>();
  engine.RunFrames(1);
  EXPECT_TRUE(log.Contains("ActivateOnCollision: Den: no sphere collider"));
}

}  // namespace
}  // namespace wildkin
