#include "story/consent_panel.h"

#include "game/saved_progress.h"
#include "platform/content/component_registry.h"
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
  if (quitApplication) {
    quitApplication();
    return;
  }
  Log::Info("ConsentPanel: quit requested, but this platform installed no way to leave the app");
}

void ConsentPanel::OpenPolicy() {
  if (policyLink.empty()) {
    Log::Warning("ConsentPanel: policyLink is empty; no privacy policy page to open");
    return;
  }
  Links::Open(policyLink);
}

}  // namespace wildkin
