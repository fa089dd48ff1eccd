#include "story/cut_scene_starter.h"

#include "game/saved_progress.h"
#include "platform/content/component_registry.h"
#include "platform/engine/game_object.h"
#include "story/quest_manager.h"

namespace wildkin {


int CutSceneStarter::CutSceneFor(const QuestManager& qm) {
  // The tutorial, a daily mission and the story's end have no cut scene, nor
  // a quest the player's level has not reached (it shows no objective).
  if (qm.IsInDailyMission || qm.GameEnd) return -1;
  if (!qm.Test && SavedProgress::GetTutorial() != 1) return -1;
  const PlayerLife* quest = qm.CurrentStoryQuest();
  if (!quest || quest->SetAfterLevel != qm.PlayerLevel) return -1;
  for (size_t i = 0; i < qm.CutScenes.size(); ++i) {
    const cutSceneManager& scene = qm.CutScenes[i];
    if (scene.UseForPlayer == qm.C_Player && scene.UseInLevel == qm.currentQuest && scene.CutScene)
      return static_cast<int>(i);
  }
  return -1;
}

void CutSceneStarter::Start() {
  QuestManager* qm = QuestManager::ins.get();
  if (!qm) return;
  const int i = CutSceneFor(*qm);
  if (i < 0) return;
  if (qm->InstructionPanel) qm->InstructionPanel->SetActive(false);
  qm->PlayCutScene(i);
}

WILDKIN_REGISTER_COMPONENT(CutSceneStarter);

}  // namespace wildkin
