/*
 * Shows the consent panel while the stored policy answer is "not given" and handles its three
 * buttons. Agree stores the answer, so later starts keep the panel hidden.
 */
#include "story/consent_panel.h"

#include "game/saved_progress.h"
#include "platform/content/component_registry.h"
#include "platform/engine/application.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/io/links.h"

namespace wildkin {

WILDKIN_REGISTER_COMPONENT(ConsentPanel);

std::function<void()> ConsentPanel::quitApplication;

void ConsentPanel::Start() {
  if (panel) panel->SetActive(SavedProgress::GetPolicy() == SavedProgress::kPolicyNotGiven);
}

void ConsentPanel::Agree() {
  SavedProgress::SetPolicy(SavedProgress::kPolicyGiven);
  if (panel) panel->SetActive(false);
}

void ConsentPanel::Exit() {
  // An installed hook replaces the engine's quit entirely; the two are never both run.
  if (quitApplication) {
    quitApplication();
    return;
  }
  // No platform hook: the engine's own quit ends the run, as the menus' quit buttons do.
  Application::Quit();
}

void ConsentPanel::OpenPolicy() {
  if (policyLink.empty()) {
    Log::Warning("ConsentPanel: policyLink is empty; no privacy policy page to open");
    return;
  }
  Links::Open(policyLink);
}

}  // namespace wildkin
