#pragma once
// Starts the cut scene that belongs to the quest the game scene opens with:
// the quest controller's cut scene records name an animal and a quest index
// (UseForPlayer, UseInLevel), and nothing in the quest flow plays them. In a
// story quest at the player's level, once every object has woken, the first
// record for the chosen animal and quest plays in place of the instruction
// panel; its end loads the quest, which brings the panel back.
#include "platform/engine/component.h"

namespace wildkin {

class QuestManager;

class CutSceneStarter : public Component {
 public:
  void Start() override;

  // The cut scene for the controller's running quest, or -1.
  static int CutSceneFor(const QuestManager& qm);

  template <class V>
  void Reflect(V&) {}
};

}  // namespace wildkin
