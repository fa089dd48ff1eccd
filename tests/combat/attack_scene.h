/*
 * Builds the scene that the attack tests share and exposes its parts as fixture members. A test
 * calls Build once with its options, then changes fields, presses keys or runs frames, and reads
 * the outcome from those members. Hits and casts are counted by code templates that run whenever
 * the controller makes an attack object, while clip order comes from the legacy animation history.
 * The quest objects are made first and published through the static QuestManager::ins, so they
 * exist before the attack controller is added.
 */
#pragma once
// A small fight scene for the attack controller tests: an animal with its
// status, motor, collider, voice and clips (legacy or animator), a melee
// attack template that notes every hit, and a quest controller holding the
// magic attack buttons, their labels and the watch-video panel.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/animation.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine_all.h"
#include "platform/input/input_feed.h"
#include "platform/kit/bullet_status_c.h"
#include "platform/kit/character_motor.h"
#include "platform/kit/follow_camera.h"
#include "platform/kit/status_c.h"
#include "platform/physics/character_controller.h"
#include "platform/sdk/camera_shake.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/view/camera.h"
#include "player/attack_trigger_c.h"
#include "player/player_animation_c.h"
#include "player/player_mecanim_animation_c.h"
#include "story/quest_manager.h"
#include "tests/support/game_test.h"

namespace wildkin::test {

// The order matters: it becomes attackCombo, and tests expect the clips to start in this sequence.
// The same names create the clips or states, so the two can't drift apart.
inline const std::vector<std::string> kComboClips = {"bite", "claw", "maul"};

class AttackTest : public GameTest {
 protected:
  // Tests fill this with designated initialisers, which must follow declaration order, so moving a
  // field breaks callers that name several.
  struct Options {
    bool mecanim = false;
    float clipLength = 1.0f;  // every combo clip's length
    int playerLevel = 20;
    int animal = 0;
    bool attackPoint = true;  // false: neither a point nor its template
    bool camera = false;      // a main camera with follow camera and shake
    AttackTriggerC::AimType aim = AttackTriggerC::AimType::Normal;
    std::shared_ptr<const Template> attackPointPrefab = nullptr;
    std::string driverHurt = {};  // non-empty: a legacy driver holding this hurt clip
  };

  // Builds the scene in one batch and runs its first frame (start steps).
  void Build(const Options& o) {
    engine.BeginBuild();
    BuildQuest(o);
    animal = GameObject::Create("Wolf");
    stat = animal->AddComponent<StatusC>();
    animal->AddComponent<CharacterController>();
    motor = animal->AddComponent<CharacterMotor>();
    motor->readInput = false;
    animal->AddComponent<AudioSource>();
    if (o.mecanim) {
      // Only one of animator and clips is set; helpers test the pointer to tell the two modes
      // apart.
      animator = animal->AddComponent<Animator>();
      for (const auto& clip : kComboClips) animator->AddState(clip, o.clipLength, false);
      animator->AddState("cast", 1.0f, false);
      animator->AddState("hurt", 0.5f, false);
      animator->AddState("idle", 1.0f);
      animal->AddComponent<PlayerMecanimAnimationC>();
    } else {
      clips = animal->AddComponent<Animation>();
      for (const auto& clip : kComboClips) clips->AddClip(clip, o.clipLength);
      clips->AddClip("cast", 1.0f);
      clips->AddClip("hurt", 0.5f);
    }
    // Independent of mecanim, so a test can pair a legacy driver with the animator and check that
    // its hurt clip is ignored.
    if (!o.driverHurt.empty()) animal->AddComponent<PlayerAnimationC>()->hurt = o.driverHurt;
    attack = animal->AddComponent<AttackTriggerC>();
    attack->useMecanim = o.mecanim;
    attack->aimingType = o.aim;
    if (o.attackPoint) {
      point = GameObject::Create("AttackPoint", &animal->transform());
      attack->attackPoint = &point->transform();
    }
    // Assigned even when attackPoint is false; with a template here the controller makes its own
    // point, and the fixture's point stays null.
    attack->attackPointPrefab = o.attackPointPrefab;
    if (o.camera) {
      camera = GameObject::Create("Main Camera");
      camera->SetTag("MainCamera");
      camera->AddComponent<Camera>();
      follow = camera->AddComponent<FollowCamera>();
      shake = camera->AddComponent<CameraShake>();
      attack->Maincam = &camera->transform();
    }
    attack->attackCombo = kComboClips;
    // The callback runs once for each object made from the template, so hits counts attacks
    // launched, not damage dealt. It captures the fixture, which therefore has to outlive the
    // template's use.
    attack->attackPrefab = std::make_shared<CodeTemplate>("Hit", [this](GameObject& root) {
      root.AddComponent<BulletStatusC>();
      ++hits;
    });
    // Both slots share the cast clip and the casts counter; only the template names differ, Spell0
    // and Spell1.
    for (size_t slot = 0; slot < 2; ++slot) {
      attack->skill[slot].skillAnimation = "cast";
      attack->skill[slot].skillPrefab = std::make_shared<CodeTemplate>(
          "Spell" + std::to_string(slot), [this](GameObject& root) {
            root.AddComponent<BulletStatusC>();
            ++casts;
          });
    }
    engine.EndBuild();
    // Fields that a test changes after Build are changed after the controller's set-up, so they
    // can't influence it.
    engine.RunFrames(1);
  }

  void BuildQuest(const Options& o) {
    auto* holder = GameObject::Create("QuestManager");
    holder->SetActive(false);  // its panels, not its quest start-up
    quest = holder->AddComponent<QuestManager>();
    quest->C_Player = o.animal;
    quest->PlayerLevel = o.playerLevel;
    QuestManager::ins = quest;
    auto* canvas = GameObject::Create("Canvas");
    fireBall = AddMagicButton("FireBall", canvas);
    energyBall = AddMagicButton("EnergyBall", canvas);
    quest->FireBallAttackBtn = fireBall;
    quest->EnergyBallAttackBtn = energyBall;
    // Push order gives the index that Left uses: 0 reads FireBallLeft and 1 reads EnergyBallLeft.
    // The question mark lets a test tell an untouched label from a written one.
    for (const char* name : {"FireBallLeft", "EnergyBallLeft"}) {
      auto* label = GameObject::Create(name, &canvas->transform())->AddComponent<Text>();
      label->text = "?";
      quest->AttacksLeft.push_back(label);
    }
    videoPanel = GameObject::Create("AtkWatchVideoPnl", &canvas->transform());
    videoPanel->SetActive(false);
    gameBtns = GameObject::Create("GameBtns", &canvas->transform());
    mapPnl = GameObject::Create("mapPnl", &canvas->transform());
    quest->AtkWatchVideoPnl = videoPanel;
    quest->GameBtns = gameBtns;
    quest->mapPnl = mapPnl;
  }

  static Button* AddMagicButton(const char* name, GameObject* canvas) {
    auto* go = GameObject::Create(name, &canvas->transform());
    auto* image = go->AddComponent<Image>();
    image->type = Image::Type::Filled;
    // Has to remain the button's first child, because Hint looks it up by index 0 and not by name.
    auto* hint = GameObject::Create("LockHint", &go->transform());
    hint->SetActive(false);
    return go->AddComponent<Button>();
  }

  static GameObject& Hint(Button* b) { return b->transform().GetChild(0)->gameObject(); }
  // Valid ids are 0 and 1 after Build; the index isn't checked, and a negative id would turn into
  // a huge one.
  std::string Left(int id) const { return quest->AttacksLeft[static_cast<size_t>(id)]->text; }

  // Combo clips in the order they started.
  std::vector<std::string> PlayedComboClips() const {
    std::vector<std::string> out;
    // In animator mode clips is null and the list comes back empty, so such tests have to watch
    // hits instead. Repeats are kept: four attacks in a held combo give bite, claw, maul, bite.
    if (clips) {
      for (const auto& r : clips->history())
        if (r.clip != "cast" && r.clip != "hurt") out.push_back(r.clip);
    }
    return out;
  }


  InputFeed input;
  // These pointers are null until Build runs. Without the camera option, camera, follow and shake
  // stay null afterwards too.
  GameObject* animal = nullptr;
  GameObject* point = nullptr;
  GameObject* camera = nullptr;
  FollowCamera* follow = nullptr;
  CameraShake* shake = nullptr;
  StatusC* stat = nullptr;
  CharacterMotor* motor = nullptr;
  Animation* clips = nullptr;
  Animator* animator = nullptr;
  AttackTriggerC* attack = nullptr;
  QuestManager* quest = nullptr;
  Button* fireBall = nullptr;
  Button* energyBall = nullptr;
  GameObject* videoPanel = nullptr;
  GameObject* gameBtns = nullptr;
  GameObject* mapPnl = nullptr;
  // Build doesn't reset the counters; they add up over the whole test.
  int hits = 0;
  int casts = 0;
};

}  // namespace wildkin::test
