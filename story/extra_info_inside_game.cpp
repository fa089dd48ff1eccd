/*
 * Finds the hint written for the running quest and shows it after a delay, unless it was closed
 * before. Start fixes Level, which ShowInfo and CloseInfo then use to reach the same entry.
 */
#include "story/extra_info_inside_game.h"

#include "game/saved_progress.h"
#include "platform/content/component_registry.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "story/quest_manager.h"

namespace wildkin {

WILDKIN_REGISTER_COMPONENT(extraInfoInsideGame);

void extraInfoInsideGame::Start() {
  if (!QuestManager::ins) {
    Log::Warning("extraInfoInsideGame: no QuestManager in the scene; no hint offered");
    return;
  }
  const int quest = QuestManager::ins->currentQuest;
  int found = -1;
  // The first match wins: with levelNo values 3 and 7, quest 7 gives position 1.
  for (size_t i = 0; i < Info.size(); ++i) {
    if (Info[i].levelNo == quest) {
      found = static_cast<int>(i);
      break;
    }
  }
  // Most of the fields stay untouched for a quest without a hint.
  if (found < 0) return;

  // Remembered by position in Info, not by quest index: the list order is
  // part of the saved format.
  Level = found;
  if (SavedProgress::GetInfo(Level) == 1) {
    gameObject().SetActive(false);
    return;
  }
  StartRoutine(ShowInfo());
}

Routine extraInfoInsideGame::ShowInfo() {
  // Counts from the scene start, so the hint may come up over the
  // instruction panel.
  co_await WaitForSeconds(waitTime);
  if (QuestManager::ins) QuestManager::ins->TagPlayer(false);
  if (infoPnl) infoPnl->SetActive(true);
  // Checked again after the wait, because Level and Info are open to change from outside.
  if (Level < 0 || static_cast<size_t>(Level) >= Info.size()) {
    Log::Warningf("extraInfoInsideGame: Level {} is outside Info (size {})", Level, Info.size());
    co_return;
  }
  const extraInfo& hint = Info[static_cast<size_t>(Level)];
  if (hint.Hand) hint.Hand->SetActive(true);
  if (InfoField) InfoField->text = hint.instruction;
}

void extraInfoInsideGame::CloseInfo() {
  // Brings back what ShowInfo took out of play.
  if (QuestManager::ins) QuestManager::ins->TagPlayer(true);
  gameObject().SetActive(false);
  if (infoPnl) infoPnl->SetActive(false);
  if (InfoField) InfoField->text.clear();
  if (Level < 0 || static_cast<size_t>(Level) >= Info.size()) {
    Log::Warningf("extraInfoInsideGame: Level {} is outside Info (size {}); nothing remembered", Level, Info.size());
    return;
  }
  const extraInfo& hint = Info[static_cast<size_t>(Level)];
  if (hint.Hand) hint.Hand->SetActive(false);
  // Stored only on closing, so a hint that was never closed is offered again.
  SavedProgress::SetInfo(Level, 1);
}

}  // namespace wildkin
