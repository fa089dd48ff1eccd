/*
 * Runs the intro as a timed routine, then hands control to the player's button presses. Start
 * hides the step controls and launches Intro, which ends by showing step x through TutInfo. From
 * there Next advances x and shows each following step until the list runs out. Running out and
 * skipping both end in Finish, which stores the flag and changes scene.
 */
#include "menus/tutorial.h"

#include "menus/menu_ui.h"
#include "menus/scene_names.h"
#include "platform/anim/animator.h"
#include "platform/content/component_registry.h"
#include "platform/engine/engine_all.h"
#include "platform/kit/follow_camera.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "story/quest_manager.h"
#include "story/saved_progress.h"

namespace wildkin {

WILDKIN_REGISTER_COMPONENT(Tutorial);

using menus::Show;

namespace {

// The intro is always played with the first animal, whichever is chosen.
PlayerInfo* FirstAnimal(QuestManager* qm) {
  if (!qm || qm->MainStory.empty()) return nullptr;
  return &qm->MainStory[0].Player;
}

void SetFollowCamera(const PlayerInfo* animal, bool on) {
  if (!animal || !animal->MainCam) return;
  if (auto* follow = animal->MainCam->GetComponent<FollowCamera>()) follow->SetEnabled(on);
}

}  // namespace

void Tutorial::Start() {
  QM = QuestManager::ins;
  if (QM && QM->pauseBtn) QM->pauseBtn->gameObject().SetActive(false);
  if (!QM) Log::Error("Tutorial: no QuestManager in the scene; the intro runs without the animal");
  Show(InfoPnl, false);
  // Everything a step reveals starts hidden, because TutInfo only turns controls on.
  for (const BtnsInfo& step : ins) Show(step.Obj, false);
  StartRoutine(Intro());
}

Routine Tutorial::Intro() {
  PlayerInfo* animal = FirstAnimal(QM.get());
  if (animal && animal->Player) {
    GameObject& model = *animal->Player;
    model.SetActive(true);
    if (CutScenePos) model.transform().SetPosition(CutScenePos->position());
    Log::Infof("Tutorial: {} is {}", model.name(), model.activeSelf() ? "active" : "inactive");
  }
  if (animal) Show(animal->MainCam, true);
  // The follow component is off while CameraPath is shown and comes back once the path is hidden.
  SetFollowCamera(animal, false);
  Show(CameraPath, true);
  if (QM) {
    Show(QM->Clans, true);
    Show(QM->mapPnl, false);
    Show(QM->GameBtns, false);
    QM->TagPlayer(false);
  }
  co_await WaitForSeconds(kIntroSeconds);

  // Each line takes 3 + 0.3 + 3 = 6.3 seconds, the gap also following the last one; two lines
  // after the 1 second intro bring the controls at about 13.6 seconds.
  for (const std::string& line : dialogue) {
    Show(DialoguesPnl, true);
    if (DialogueBox) DialogueBox->text = line;
    co_await WaitForSeconds(kLineSeconds);
    if (DialoguesPnl)
      if (auto* animator = DialoguesPnl->GetComponent<Animator>()) animator->Play(kCloseState);
    // The panel has to stay active while its close state plays; hiding it straight away would cut
    // the animation off.
    co_await WaitForSeconds(kCloseSeconds);
    Show(DialoguesPnl, false);
    co_await WaitForSeconds(kGapSeconds);
  }

  if (QM) Show(QM->GameBtns, true);
  Show(CameraPath, false);
  SetFollowCamera(animal, true);
  TutInfo(x);
}

// Earlier steps' controls stay shown, so the controls appear one at a time.
void Tutorial::TutInfo(int a) {
  if (a < 0 || static_cast<size_t>(a) >= ins.size()) return;
  if (a > 0) {
    Show(ins[static_cast<size_t>(a - 1)].animatedHand, false);
    Show(InfoPnl, false);
  }
  const BtnsInfo& step = ins[static_cast<size_t>(a)];
  Show(step.Obj, true);
  Show(step.animatedHand, true);
  Show(InfoPnl, true);
  if (Discription) Discription->text = step.info;
  Show(Nextbtn, true);
}

void Tutorial::Next() {
  x += 1;
  Show(Nextbtn, false);
  // With five steps x runs from 0 to 4; the fifth press makes it 5, which fails this test and ends
  // the tutorial.
  if (static_cast<size_t>(x) < ins.size()) {
    TutInfo(x);
    return;
  }
  gameObject().SetActive(false);
  if (!ins.empty()) Show(ins.back().animatedHand, false);
  Time::timeScale = 1.0f;
  Finish();
}

void Tutorial::SkipTutorial() { Finish(); }

void Tutorial::Finish() {
  // Stored before the load is requested, so the next scene already reads the tutorial as done.
  SavedProgress::SetTutorial(1);
  SceneManager::LoadScene(scenes::kLoading);
}

}  // namespace wildkin
