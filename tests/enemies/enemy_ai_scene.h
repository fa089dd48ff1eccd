#pragma once
// Shared set-up for the enemy AI tests: the game test base on flat ground named
// "Terrain", a player to hunt or flee from, and an enemy carrying everything
// the content gives one (status, character collider, enemy AI, patrol,
// legacy clips, voices and a health bar canvas with its sound).

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "enemies/ai_set_c.h"
#include "enemies/patrolling_ai_c.h"
#include "platform/anim/animation.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_log.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine_all.h"
#include "platform/kit/bullet_status_c.h"
#include "platform/kit/status_c.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/sphere_collider.h"
#include "platform/physics/terrain.h"
#include "platform/ui/canvas.h"
#include "tests/support/game_test.h"

namespace wildkin::test {

struct EnemyOptions {
  bool aggressive = true;
  bool patrolOn = false;  // the patrol component switched on in the editor
  int attackClips = 3;
  bool withCanvas = true;
  glm::vec3 position{0.0f};
};

class EnemyAiTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Random::InitState(67);
    auto* go = GameObject::Create("Terrain");
    go->transform().SetPosition(glm::vec3(-500.0f, 0.0f, -500.0f));
    auto* t = go->AddComponent<Terrain>();
    t->SetSize(1000.0f, 1000.0f);
    t->SetHeightsFrom(3, 3, [](float, float) { return 0.0f; });
  }

  // A standing player with statistics that are never used up.
  GameObject* MakePlayer(const glm::vec3& at, const char* tag = "Player") {
    GameObject* go = GameObject::Create(tag);
    go->SetTag(tag);
    go->transform().SetPosition(at);
    auto* cc = go->AddComponent<CharacterController>();
    cc->center = glm::vec3(0.0f, 1.0f, 0.0f);
    auto* s = go->AddComponent<StatusC>();
    s->maxHealth = s->health = 1000000;
    return go;
  }

  AIsetC* MakeEnemy(const EnemyOptions& o = {}) {
    enemy = GameObject::Create("Wolf");
    enemy->transform().SetPosition(o.position);
    auto* cc = enemy->AddComponent<CharacterController>();
    cc->center = glm::vec3(0.0f, 1.0f, 0.0f);
    stat = enemy->AddComponent<StatusC>();
    stat->atk = 12;
    stat->matk = 7;
    voice = enemy->AddComponent<AudioSource>();
    clips = enemy->AddComponent<Animation>();
    for (const char* clip : {"idle", "run", "walk", "hurt", "bite1", "bite2", "bite3"}) clips->AddClip(clip, 0.6f);
    ai = enemy->AddComponent<AIsetC>();
    ai->Agressive = o.aggressive;
    ai->idleAnimation = "idle";
    ai->movingAnimation = "run";
    ai->walkAnimation = "walk";
    ai->hurtAnimation = "hurt";
    for (int k = 1; k <= o.attackClips; ++k) ai->attackAnimation.push_back("bite" + std::to_string(k));
    ai->attackVoice = attackSound;
    ai->hurtVoice = hurtSound;
    ai->bulletPrefab = Bite();
    patrol = enemy->AddComponent<PatrollingAiC>();
    patrol->SetEnabled(o.patrolOn);
    if (o.withCanvas) {
      GameObject* bar = GameObject::Create("HealthCanvas", &enemy->transform());
      canvas = bar->AddComponent<Canvas>();
      canvasSound = bar->AddComponent<AudioSource>();
    }
    return ai;
  }

  // The enemy's attack object: a damage carrier with no collider of its
  // own, so it hurts nobody and is only counted.
  std::shared_ptr<const Template> Bite() {
    return std::make_shared<CodeTemplate>("Bite", [this](GameObject& root) {
      ++bites;
      lastBite = &root;
      root.AddComponent<BulletStatusC>();
    });
  }

  // Steps single frames until `done` holds; the frames it took, or -1 after `limit`.
  template <class F>
  int RunUntil(F done, int limit = 600) {
    for (int f = 1; f <= limit; ++f) {
      engine.RunFrames(1);
      if (done()) return f;
    }
    return -1;
  }

  static float Heading(const GameObject& go) { return go.transform().eulerAngles().y; }
  static bool Whole(float degrees) { return std::abs(degrees - std::round(degrees)) < 0.01f; }
  size_t Played(const std::string& clip) const {
    size_t n = 0;
    for (const auto& r : clips->history())
      if (r.clip == clip) ++n;
    return n;
  }

  std::shared_ptr<AudioClip> attackSound = AudioClip::Create("growl", 0.5f);
  std::shared_ptr<AudioClip> hurtSound = AudioClip::Create("yelp", 0.5f);
  GameObject* enemy = nullptr;
  StatusC* stat = nullptr;
  AudioSource* voice = nullptr;
  Animation* clips = nullptr;
  AIsetC* ai = nullptr;
  PatrollingAiC* patrol = nullptr;
  Canvas* canvas = nullptr;
  AudioSource* canvasSound = nullptr;
  int bites = 0;
  Ref<GameObject> lastBite;
};

}  // namespace wildkin::test
