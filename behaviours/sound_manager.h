#pragma once
// Plays the hit sound that fits what was hit, chosen by words in its name.

#include <memory>
#include <string>

#include "platform/content/reflect.h"
#include "platform/engine/component.h"
#include "platform/engine/engine_owned.h"
#include "platform/engine/object.h"

namespace wildkin {

struct AudioClip;
struct AudioSource;

class SoundManager : public Component {
 public:
  std::shared_ptr<AudioClip> MetalSound;
  std::shared_ptr<AudioClip> WoodSound;
  std::shared_ptr<AudioClip> GrassSound;
  std::shared_ptr<AudioClip> TreeSound;  // no name picks it: "tree" is a grass word
  std::shared_ptr<AudioClip> BuildingHitSound;
  std::shared_ptr<AudioClip> CarHitSound;
  Ref<AudioSource> AS;  // the source on this object, taken at the start
  bool IsPlaying = false;  // read by nothing

  static inline SingleInstance<SoundManager> ins;

  // The clip the name selects (words match case and all, anywhere in it), or
  // null when no rule matches or the selected clip is unset.
  std::shared_ptr<AudioClip> ClipFor(const std::string& name) const;
  // Plays that clip once on AS, over whatever plays.
  void PlaySound(std::string name);

  void Start() override;

  template <class V>
  void Reflect(V& v) {
    v("MetalSound", MetalSound);
    v("WoodSound", WoodSound);
    v("GrassSound", GrassSound);
    v("TreeSound", TreeSound);
    v("BuildingHitSound", BuildingHitSound);
    v("CarHitSound", CarHitSound);
    v("AS", AS);
    v("IsPlaying", IsPlaying);
  }

  static void Methods(MethodTable& m) { m.Add("PlaySound", &SoundManager::PlaySound); }
};

}  // namespace wildkin
