/*
 * Turns the player's entries into and exits from a sphere trigger into showing and hiding a list
 * of objects. Start may switch the sphere off for the current animal and quest, which leaves the
 * area idle; otherwise it sets the sphere's size. An audio source on the same object is switched
 * along with the group.
 */
#include "enemies/activate_on_collision.h"

#include "platform/audio/audio_source.h"
#include "platform/content/component_registry.h"
#include "platform/engine/engine_all.h"
#include "platform/physics/physics.h"
#include "platform/physics/sphere_collider.h"
#include "platform/sdk/minimap_marker.h"
#include "story/quest_manager.h"

namespace wildkin {

void ActivateOnCollision::Start() {
  auto* sphere = GetComponent<SphereCollider>();
  if (!sphere) {
    Log::Errorf("ActivateOnCollision: {}: no sphere collider to watch the player with", name());
    return;
  }
  if (stopCollision) {
    // The quest and animal are compared only here, so a later change of either does not reopen or
    // close the area. Without a quest manager no exclusion applies.
    if (QuestManager* quest = QuestManager::ins.get()) {
      for (const DontActive& entry : dontWorkInLevel) {
        if (entry.ForLevel == quest->currentQuest && entry.ForPlayer == quest->C_Player) {
          sphere->SetEnabled(false);
          break;
        }
      }
    }
  }
  if (sphere->enabled()) sphere->radius = activeDistance;
}

void ActivateOnCollision::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Player")) return;
  if (Objects.empty()) return;
  // The whole-number draw leaves out the count: never the whole group, except
  // that a group of one always shows its one object.
  x = Random::Range(1, static_cast<int>(Objects.size()));
  // Objects are shown from the front of the list, so order matters: with four entries x is 1 to 3,
  // the first is always included and the fourth never. Empty slots still count towards x.
  for (int k = 0; k < x; ++k) {
    if (GameObject* go = Objects[static_cast<size_t>(k)].gameObject()) {
      go->SetActive(true);
      Log::Info(name());
    }
  }
  if (auto* audio = GetComponent<AudioSource>()) audio->SetEnabled(true);
}

void ActivateOnCollision::OnTriggerStay(Collider& other) {
  if (other.CompareTag("Player")) return;
  // Anything else lingering in the sphere would keep sending events for nothing.
  if (auto* sphere = GetComponent<SphereCollider>()) Physics::IgnoreCollision(sphere, &other);
}

void ActivateOnCollision::OnTriggerExit(Collider& other) {
  if (!other.CompareTag("Player")) return;
  for (const TransformRef& ref : Objects) {
    GameObject* go = ref.gameObject();
    if (!go || !go->activeSelf()) continue;
    go->SetActive(false);
    // The object has just been switched off, so the search must include inactive ones to find its
    // marker.
    if (auto* marker = go->GetComponentInChildren<MinimapMarker>(true)) marker->Hide();
  }
  if (auto* audio = GetComponent<AudioSource>()) audio->SetEnabled(false);
}

WILDKIN_REGISTER_COMPONENT(ActivateOnCollision);

}  // namespace wildkin
