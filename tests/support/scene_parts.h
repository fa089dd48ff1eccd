#pragma once
// Small builders the game's test scenes share.

#include "platform/engine/engine_all.h"
#include "platform/ui/text.h"

namespace wildkin::test {

// An object that starts switched off (panels, effects, markers).
inline GameObject* Hidden(const char* name, Transform* parent = nullptr) {
  auto* go = GameObject::Create(name, parent);
  go->SetActive(false);
  return go;
}

inline Text* AddText(const char* name, Transform* parent = nullptr) {
  return GameObject::Create(name, parent)->AddComponent<Text>();
}

}  // namespace wildkin::test
