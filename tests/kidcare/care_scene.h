#pragma once
// A small game scene for the care screen tests: a quest controller on a care
// level of a one-animal story, the (hidden) care system with the kid, its
// effects, counters, bars and guide, and the (hidden) care canvas with its
// camera, the two drop zones and a toy, a wash and a bones item.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/saved_progress.h"
#include "kidcare/drag_drop_script.h"
#include "kidcare/kid_care_system.h"
#include "platform/anim/animator.h"
#include "platform/engine/engine_all.h"
#include "platform/input/input.h"
#include "platform/kit/status_c.h"
#include "platform/physics/box_collider2d.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite_renderer.h"
#include "platform/ui/text.h"
#include "platform/view/camera.h"
#include "platform/view/screen.h"
#include "story/quest_manager.h"
#include "tests/support/game_test.h"
#include "tests/support/scene_parts.h"

namespace wildkin::care_test {

constexpr int kFramesPerSecond = 60;
// Where things stand on the care screen (world units; the canvas is at the origin).
constexpr glm::vec3 kToyZoneAt{0.0f, 2.0f, 0.0f};
constexpr glm::vec3 kFoodZoneAt{5.0f, 2.0f, 0.0f};
constexpr glm::vec3 kToyHome{-4.0f, -3.0f, 0.0f};
constexpr glm::vec3 kWashHome{-2.0f, -3.0f, 0.0f};
constexpr glm::vec3 kBonesHome{2.0f, -3.0f, 0.0f};
constexpr int kItemOrder = 5;  // the items' own drawing order

struct CareOptions {
  int questIndex = KidCareSystem::kCareQuestA;
  int checkPoints = 6;  // of the played level
  int eats = 2;         // of the played level; not met unless a test eats
  int handIcons = 4;
  int editorCounts = 9;  // ToysCount and washCount as the scene sets them
};

struct CareScene {
  QuestManager* quest = nullptr;
  GameObject* mapPnl = nullptr;
  GameObject* mainCam = nullptr;

  GameObject* careSystem = nullptr;
  KidCareSystem* care = nullptr;
  Animator* kidAnim = nullptr;
  GameObject* mainCanvas = nullptr;
  GameObject* eatEffect = nullptr;
  GameObject* washEffect = nullptr;
  GameObject* joyEffect = nullptr;
  GameObject* foodDropEffect = nullptr;
  GameObject* toyPlayed = nullptr;
  GameObject* toyDropEffect = nullptr;
  GameObject* guidePnl = nullptr;
  Text* guideText = nullptr;
  std::vector<GameObject*> handIcons;
  Text* bonesLeft = nullptr;
  Text* toysLeft = nullptr;
  Text* washLeft = nullptr;
  Image* hunger = nullptr;
  Image* mood = nullptr;

  GameObject* careCanvas = nullptr;
  GameObject* toyZone = nullptr;
  GameObject* foodZone = nullptr;
  DragDropScript* toy = nullptr;
  DragDropScript* wash = nullptr;
  DragDropScript* bones = nullptr;

  GameObject* Hint(Text* counter) const { return &counter->transform().GetChild(0)->gameObject(); }
};

using test::Hidden;

inline Text* Counter(const char* name, Transform* parent) {
  auto* text = GameObject::Create(name, parent)->AddComponent<Text>();
  Hidden("Hint", &text->transform());
  return text;
}

inline GameObject* Zone(const char* name, const char* tag, const glm::vec3& at, Transform* parent) {
  auto* go = GameObject::Create(name, parent);
  go->SetTag(tag);
  go->transform().SetLocalPosition(at);
  auto* box = go->AddComponent<BoxCollider2D>();
  box->isTrigger = true;
  box->size = glm::vec2(2.0f);
  return go;
}

// A draggable sprite with its own box; `withParts` false leaves the body and
// collider for the item's start to add.
inline DragDropScript* Item(const char* name, Item_Type kind, const glm::vec3& home, Transform* parent,
                            bool draggable = true, bool withParts = true) {
  auto* go = GameObject::Create(name, parent);
  go->transform().SetLocalPosition(home);
  go->AddComponent<SpriteRenderer>()->sortingOrder = kItemOrder;
  if (withParts) go->AddComponent<BoxCollider2D>()->size = glm::vec2(1.0f);
  auto* item = go->AddComponent<DragDropScript>();
  item->item = kind;
  item->Draggable = draggable;
  return item;
}

inline PlayerLife Level(int checkPoints, int eats, GameObject* content) {
  PlayerLife life;
  life.Quest = content;
  life.QuestObjective = "Look after your kid";
  life.TargetName = "Kid";
  life.CheckPointsInLevel = checkPoints;
  life.EatsInLevel = eats;
  return life;
}

// Built in one batch; the quest controller loads the care level at wake-up.
inline CareScene BuildCareScene(Engine& engine, const CareOptions& o = {}) {
  Screen::Reset();
  SavedProgress::SetTutorial(1);
  SavedProgress::SetQuest(0, o.questIndex);
  CareScene s;
  engine.BeginBuild();

  auto* canvas = GameObject::Create("Canvas");
  s.mapPnl = GameObject::Create("MapPanel", &canvas->transform());
  auto* controls = GameObject::Create("Controls", &canvas->transform());
  auto* gameBtns = GameObject::Create("GameBtns", &controls->transform());
  auto* animal = Hidden("Wolf");
  animal->AddComponent<StatusC>();
  s.mainCam = GameObject::Create("WolfCam");

  Quests story;
  story.Player.Player = animal;
  story.Player.MainCam = s.mainCam;
  for (int i = 0; i <= KidCareSystem::kCareQuestB + 1; ++i) {
    auto* content = Hidden(("Quest" + std::to_string(i)).c_str());
    const bool played = i == o.questIndex;
    story.Story.push_back(Level(played ? o.checkPoints : 50, played ? o.eats : 50, content));
  }

  s.careSystem = Hidden("CareSystem");
  Transform* cs = &s.careSystem->transform();
  auto* kid = GameObject::Create("Kid", cs);
  s.kidAnim = kid->AddComponent<Animator>();
  s.mainCanvas = Hidden("MainCanvas");
  s.eatEffect = Hidden("EatEffect", cs);
  s.washEffect = Hidden("WashEffect", cs);
  s.joyEffect = Hidden("JoyEffect", cs);
  s.foodDropEffect = Hidden("FoodDropEffect", cs);
  s.toyPlayed = Hidden("ToyBeingPlayedWith", cs);
  s.toyDropEffect = Hidden("ToyDropEffect", cs);
  s.guidePnl = GameObject::Create("GuidePanel", cs);
  s.guideText = GameObject::Create("Text", &s.guidePnl->transform())->AddComponent<Text>();
  s.guideText->text = "Step 0";
  for (int i = 0; i < o.handIcons; ++i) {
    auto* icon = GameObject::Create(("Hand" + std::to_string(i)).c_str(), cs);
    icon->SetActive(i == 0);
    s.handIcons.push_back(icon);
  }
  s.bonesLeft = Counter("BonesLeft", cs);
  s.toysLeft = Counter("ToysLeft", cs);
  s.washLeft = Counter("WashLeft", cs);
  s.hunger = GameObject::Create("Hunger", cs)->AddComponent<Image>();
  s.mood = GameObject::Create("Mood", cs)->AddComponent<Image>();
  s.hunger->SetFillAmount(0.0f);
  s.mood->SetFillAmount(0.0f);

  s.care = s.careSystem->AddComponent<KidCareSystem>();
  KidCareSystem& c = *s.care;
  c.MainCanvas = s.mainCanvas;
  c.Kid = kid;
  c.eatEffect = s.eatEffect;
  c.washEffect = s.washEffect;
  c.joyEffect = s.joyEffect;
  c.FoodDropEffect = s.foodDropEffect;
  c.ToyBeingPlayedWith = s.toyPlayed;
  c.ToyDropEffect = s.toyDropEffect;
  c.GuidePnl = s.guidePnl;
  for (int i = 0; i < o.handIcons; ++i) c.instructions.push_back("Step " + std::to_string(i));
  for (auto* icon : s.handIcons) c.HandIcons.emplace_back(icon);
  c.BonesLeft = s.bonesLeft;
  c.ToysLeft = s.toysLeft;
  c.WashLeft = s.washLeft;
  c.ToysCount = o.editorCounts;
  c.washCount = o.editorCounts;
  c.Hunger = s.hunger;
  c.Mood = s.mood;

  s.careCanvas = Hidden("CareCanvas");
  Transform* cc = &s.careCanvas->transform();
  auto* cam = GameObject::Create("CareCamera", cc);
  cam->SetTag("MainCamera");
  cam->transform().SetLocalPosition({0.0f, 0.0f, -10.0f});
  auto* camera = cam->AddComponent<Camera>();
  camera->orthographic = true;
  s.toyZone = Zone("ToyZone", "ForToys", kToyZoneAt, cc);
  s.foodZone = Zone("FoodZone", "ForFood", kFoodZoneAt, cc);
  s.toy = Item("Toy", Item_Type::Toy, kToyHome, cc);
  s.wash = Item("Wash", Item_Type::Wash, kWashHome, cc);
  s.bones = Item("Bones", Item_Type::Bones, kBonesHome, cc);

  auto* holder = GameObject::Create("QuestManager");
  s.quest = holder->AddComponent<QuestManager>();
  s.quest->MainStory = {story};
  s.quest->mapPnl = s.mapPnl;
  s.quest->GameBtns = gameBtns;
  s.quest->CareSystem = s.careSystem;
  s.quest->careCanvas = s.careCanvas;

  engine.EndBuild();
  return s;
}

class CareTest : public test::GameTest {
 protected:
  // The care level started and its care screen open, its start steps run.
  CareScene Open(const CareOptions& o = {}) {
    CareScene s = BuildCareScene(engine, o);
    engine.RunFrames(1);
    s.quest->StartGame();
    engine.RunFrames(1);
    s.quest->OpenCloseCare(true);
    engine.RunFrames(1);
    return s;
  }
  void Seconds(float s) { engine.RunFrames(static_cast<int>(s * kFramesPerSecond + 0.5f)); }

  // Picks the item up, carries it onto `at` and lets go there. Physics steps
  // at 0.02 s, so one of two 1/60 s frames is sure to send the zone's trigger.
  void DropAt(DragDropScript& item, const glm::vec3& at) {
    item.OnMouseDown();
    item.transform().SetLocalPosition(at);
    engine.RunFrames(2);
    if (item.gameObject().activeInHierarchy()) item.OnMouseUp();
  }
  // Runs frames until the care action under way has ended (at most `limit` s).
  void UntilIdle(const KidCareSystem& care, float limit = 20.0f) {
    for (int i = 0; i < static_cast<int>(limit * kFramesPerSecond) && care.inAction; ++i) engine.RunFrames(1);
  }
};

}  // namespace wildkin::care_test
