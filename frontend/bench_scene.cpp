/*
 * Builds an outdoor scene in code with nothing random in it, so a given enemy count yields the
 * same layout each time. RegisterBenchScene hands the scene manager a builder; when that runs, it
 * makes the ground and the pond, then places every animal through Creature. The terrain and
 * Creature both take their heights from Hills, which keeps the animals at ground level.
 */
#include "frontend/bench_scene.h"

#include <algorithm>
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
constexpr float kPlayerYaw = 0.3f;  // radians about +y

float Hills(float x, float z) {
  return 3.0f * std::sin(x * 0.05f) * std::cos(z * 0.045f) + 1.5f * std::sin(x * 0.13f + z * 0.07f) + 4.0f;
}

GameObject* Creature(const char* name, const char* mesh, const char* tag, glm::vec3 at, float yaw, bool runs) {
  Engine& engine = Engine::Current();
  GameObject* go = engine.CreateObject(name, nullptr);
  go->SetTag(tag);
  // The terrain's corner lies at -80, -80, so world x 0 is 80 to Hills. The y the caller passed is
  // overwritten.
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

    Creature("Wolf", "wolf", "Player", glm::vec3(0, 0, 0), kPlayerYaw, true);
    Creature("Mate", "wolf", "Untagged", glm::vec3(-2.5f, 0, -1.5f), 0.2f, true);
    Creature("Pup", "rabbit", "Untagged", glm::vec3(2.0f, 0, -2.0f), 0.5f, false);
    // The enemies stand in front of the player, inside the follow view (whose
    // horizontal half-angle is about 45 degrees), so every one of them is on
    // screen: a sunflower pattern squeezed into a +-35 degree sector from 5 to
    // 70 m, evenly spaced, most of them far as in a real herd.
    const glm::vec3 forward = glm::angleAxis(kPlayerYaw, glm::vec3(0, 1, 0)) * glm::vec3(0, 0, 1);
    // Forward turned a quarter about +y and still of length one, so the sum in the loop lies
    // exactly r from the player.
    const glm::vec3 right(forward.z, 0.0f, -forward.x);
    for (int i = 0; i < enemies; ++i) {
      const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(std::max(enemies, 1));
      // The root offsets the sector widening with distance. With 100 enemies r runs from about 9.6
      // to 69.8, and only a quarter of them stand nearer than 37.5.
      const float r = 5.0f + 65.0f * std::sqrt(t);
      const float spread = std::fmod(static_cast<float>(i) * 0.618034f, 1.0f) * 2.0f - 1.0f;
      const float a = glm::radians(35.0f) * spread;
      const glm::vec3 at = (forward * std::cos(a) + right * std::sin(a)) * r;
      Creature("Deer", i % 3 == 0 ? "bear" : "deer", "Enemy", at, static_cast<float>(i) * 2.39996f, i % 2 == 0);
    }
  });
}

}  // namespace wildkin
