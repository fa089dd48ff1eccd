#pragma once
// A scripted world event: once the shared event counter it watches reaches
// its value, it spawns, enables, deletes or messages a target. Also holds the
// shared freeze flags that followers, AI and the player's controls obey.

#include <array>
#include <memory>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/engine/engine_owned.h"
#include "platform/engine/enum_names.h"
#include "platform/engine/object.h"

namespace wildkin {

enum class EvAction { Spawn = 0, Enable = 1, Delete = 2, None = 3 };

constexpr auto EnumNames(EvAction) {
  return std::array{EnumName{0, "Spawn"}, EnumName{1, "Enable"}, EnumName{2, "Delete"}, EnumName{3, "None"}};
}

class GlobalConditionC : public Component {
 public:
  static constexpr int kEventCount = 20;

  // Shared by every condition and by the game. Nothing here sets eventVar or
  // freezeAll; they are the hooks scripted sequences use.
  static inline EngineOwned<std::array<int, kEventCount>> eventVar;
  static inline EngineOwned<bool> freezeAll = false;     // stops every follower, companion and enemy
  static inline EngineOwned<bool> freezePlayer = false;  // stops the player's attacks and movement animation
  static inline EngineOwned<bool> interacting = false;
  static inline EngineOwned<int> playerId = 0;

  int eventId = 1;
  int conditionValue = 1;
  // The scene object that Enable, Delete and None act on.
  Ref<GameObject> targetObject;
  // What Spawn copies: scene objects cannot be copied, only templates.
  std::shared_ptr<const Template> targetTemplate;
  EvAction eventAction = EvAction::Spawn;
  std::string sendMsgTo;  // message sent to the target; empty sends none
  bool keepUpdate = false;
  bool checkFromStart = true;
  bool destroyWhenPass = true;

  // Acts when eventVar[eventId] has reached conditionValue.
  void CheckCondition();

  void Start() override;
  void Update() override;

  template <class V>
  void Reflect(V& v) {
    v("eventId", eventId);
    v("conditionValue", conditionValue);
    v("targetObject", targetObject);
    v("targetTemplate", targetTemplate);
    v("eventAction", eventAction);
    v("sendMsgTo", sendMsgTo);
    v("keepUpdate", keepUpdate);
    v("checkFromStart", checkFromStart);
    v("destroyWhenPass", destroyWhenPass);
  }

  static void Methods(MethodTable& m) { m.Add("CheckCondition", &GlobalConditionC::CheckCondition); }

 private:
  bool reportedBadEvent_ = false;
};

}  // namespace wildkin
