/*
 * Maps a name to a clip through ordered word rules and plays it on the source cached in Start,
 * where the component also publishes itself through ins.
 */
#include "behaviours/sound_manager.h"

#include <initializer_list>
#include <string_view>

#include "platform/audio/audio_source.h"
#include "platform/content/component_registry.h"
#include "platform/engine/engine_all.h"

namespace wildkin {

namespace {

// A plain substring search, so "table" is also found inside "vegetables".
bool ContainsAny(const std::string& name, std::initializer_list<std::string_view> words) {
  for (std::string_view w : words)
    if (name.find(w) != std::string::npos) return true;
  return false;
}

}  // namespace

void SoundManager::Start() {
  ins = this;
  AS = GetComponent<AudioSource>();
}

std::shared_ptr<AudioClip> SoundManager::ClipFor(const std::string& name) const {
  // First matching rule wins, in this order.
  if (ContainsAny(name, {"Bench", "Chair", "Parasol", "firewood", "table", "welcome", "Cube"})) return WoodSound;
  if (ContainsAny(name, {"trash", "Sign", "LetterBox", "BeverageMachine", "Crate", "StreetLight"})) return MetalSound;
  // Has to stay below the metal rule: "StreetLight" contains "tree" and would otherwise sound like
  // grass.
  if (ContainsAny(name, {"bush", "Maple", "flowerbed", "tree"})) return GrassSound;
  if (ContainsAny(name, {"Building"})) return BuildingHitSound;
  if (ContainsAny(name, {"Vehicle"})) return CarHitSound;
  return nullptr;
}

void SoundManager::PlaySound(std::string name) {
  if (!AS) return;
  // A null clip means silence, so names without a rule are simply ignored.
  if (std::shared_ptr<AudioClip> clip = ClipFor(name)) AS->PlayOneShot(clip);
}

WILDKIN_REGISTER_COMPONENT(SoundManager);

}  // namespace wildkin
