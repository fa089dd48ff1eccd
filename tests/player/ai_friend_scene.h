#pragma once
// A small field for the companion AI tests: the player animal (tagged
// "Player") as the companion's master, a companion with its status, character
// collider, voice, clips (legacy or animator) and an attack template that
// notes when each attack object was made, and enemies placed where a test
// wants them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/animation.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine_all.h"
#include "platform/kit/bullet_status_c.h"
#include "platform/kit/status_c.h"
#include "platform/physics/character_controller.h"
#include "player/ai_friend_c.h"
#include "tests/support/game_test.h"

namespace wildkin::ai_friend_test {

inline const std::vector<std::string> kBurstClips = {"bite", "claw", "maul"};
constexpr float kFrame = 1.0f / 60.0f;

class AIfriendTest : public test::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Random::InitState(67);
  }

  // One attack object, as the companion made it.
  struct Hit {
    float time = 0.0f;
    Ref<GameObject> object;
  };

  struct Options {
    bool master = true;  // the player animal is its master
    bool mecanim = false;
    std::vector<std::string> clips = kBurstClips;
    glm::vec3 playerAt{0.0f};
    int atk = 12;  // the companion's base attack
    int matk = 7;
    bool isPet = false;
  };

  // Builds the scene in one batch and runs its first frame (start steps).
  void Build(const Options& o) {
    engine.BeginBuild();
    player = GameObject::Create("Wolf");
    player->SetTag("Player");
    player->transform().SetPosition(o.playerAt);

    companion = GameObject::Create("Packmate");
    stat = companion->AddComponent<StatusC>();
    stat->atk = o.atk;
    stat->matk = o.matk;
    controller = companion->AddComponent<CharacterController>();
    voice = companion->AddComponent<AudioSource>();
    voice->playOnAwake = false;
    if (o.mecanim) {
      animator = companion->AddComponent<Animator>();
      animator->AddParameter("run", AnimatorControllerParameterType::Bool);
      animator->AddParameter("hurt", AnimatorControllerParameterType::Bool);
      for (const auto& clip : o.clips) animator->AddState(clip, 0.4f, false);
      animator->AddState("idle", 1.0f);
    } else {
      clips = companion->AddComponent<Animation>();
      for (const char* clip : {"run", "idle", "hurt"}) clips->AddClip(clip, 1.0f);
      for (const auto& clip : o.clips) clips->AddClip(clip, 0.4f);
    }
    ai = companion->AddComponent<AIfriendC>();
    if (o.master) ai->master = &player->transform();
    ai->isPet = o.isPet;
    ai->useMecanim = o.mecanim;
    ai->movingAnimation = "run";
    ai->idleAnimation = "idle";
    ai->hurtAnimation = "hurt";
    ai->attackAnimation = o.clips;
    ai->attackPrefab = std::make_shared<CodeTemplate>("Bite", [this](GameObject& root) {
      root.AddComponent<BulletStatusC>();
      hits.push_back({Time::time, &root});
    });
    engine.EndBuild();
    engine.RunFrames(1);
  }

  GameObject* AddEnemy(const glm::vec3& at, const std::string& name = "Boar") {
    GameObject* enemy = GameObject::Create(name);
    enemy->SetTag("Enemy");
    enemy->transform().SetPosition(at);
    return enemy;
  }

  // Puts the companion somewhere and in a state, as if it had walked there.
  void Place(const glm::vec3& at, AIfriendC::AIStatef state) {
    companion->transform().SetPosition(at);
    ai->followState = state;
  }

  float HorizontalTo(const GameObject& other) const {
    glm::vec3 d = other.transform().position() - companion->transform().position();
    d.y = 0.0f;
    return glm::length(d);
  }

  // Attack clips in the order they started, with their start times.
  std::vector<Animation::PlayRecord> AttackClipsPlayed() const {
    std::vector<Animation::PlayRecord> out;
    if (!clips) return out;
    for (const auto& r : clips->history())
      if (r.kind == Animation::PlayRecord::Kind::Queued) out.push_back(r);
    return out;
  }


  GameObject* player = nullptr;
  GameObject* companion = nullptr;
  StatusC* stat = nullptr;
  CharacterController* controller = nullptr;
  AudioSource* voice = nullptr;
  Animation* clips = nullptr;
  Animator* animator = nullptr;
  AIfriendC* ai = nullptr;
  std::vector<Hit> hits;
};

}  // namespace wildkin::ai_friend_test
