#include "frontend/bench_scene.h"

#include <cmath>

#include "platform/anim/animation.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/transform.h"
#include "platform/kit/status_c.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/terrain.h"
#include "platform/ui/mesh_renderer.h"

namespace wildkin {
namespace {

constexpr float kSize = 160.0f;

float Hills(float x, float z) {
  return 3.0f * std::sin(x * 0.05f) * std::cos(z * 0.045f) + 1.5f * std::sin(x * 0.13f + z * 0.07f) + 4.0f;
}

GameObject* Creature(const char* name, const char* mesh, const char* tag, glm::vec3 at, float yaw, bool runs) {
  Engine& engine = Engine::Current();
  GameObject* go = engine.CreateObject(name, nullptr);
  go->SetTag(tag);
  at.y = Hills(at.x + kSize * 0.5f, at.z + kSize * 0.5f);
  go->transform().SetPosition(at);
  go->transform().SetRotation(glm::angleAxis(yaw, glm::vec3(0, 1, 0)));
  engine.AddComponent<MeshRenderer>(*go)->mesh = mesh;
  engine.AddComponent<StatusC>(*go);
  if (runs) {
    auto* animation = engine.AddComponent<Animation>(*go);
    animation->AddClip("run", 0.6f);
    animation->clip = "run";
  }
  return go;
}

}  // namespace

void RegisterBenchScene(int enemies) {
  SceneManager::RegisterScene(kBenchSceneName, [enemies] {
    Engine& engine = Engine::Current();
    GameObject* ground = engine.CreateObject("Terrain", nullptr);
    ground->transform().SetPosition(glm::vec3(-kSize * 0.5f, 0.0f, -kSize * 0.5f));
    auto* terrain = engine.AddComponent<Terrain>(*ground);
    terrain->SetSize(kSize, kSize);
    terrain->SetHeightsFrom(129, 129, Hills);
    GameObject* pond = engine.CreateObject("Pond", nullptr);
    pond->SetTag("Water");
    pond->transform().SetPosition(glm::vec3(10.0f, 3.0f, 14.0f));
    engine.AddComponent<BoxCollider>(*pond)->size = glm::vec3(14.0f, 2.0f, 10.0f);

    Creature("Wolf", "wolf", "Player", glm::vec3(0, 0, 0), 0.3f, true);
    Creature("Mate", "wolf", "Untagged", glm::vec3(-2.5f, 0, -1.5f), 0.2f, true);
    Creature("Pup", "rabbit", "Untagged", glm::vec3(2.0f, 0, -2.0f), 0.5f, false);
    for (int i = 0; i < enemies; ++i) {
      // A sunflower spiral: even spacing, some close, most far.
      const float r = 4.0f + 5.0f * std::sqrt(static_cast<float>(i));
      const float a = static_cast<float>(i) * 2.39996f;
      Creature("Deer", i % 3 == 0 ? "bear" : "deer", "Enemy", glm::vec3(std::cos(a) * r, 0, std::sin(a) * r), a, i % 2 == 0);
    }
  });
}

}  // namespace wildkin
