#pragma once
// Null-safe showing and hiding of the optional scene objects components hold
// (a reference left empty in the editor skips the step): for Ref<GameObject>
// and GameObject* alike.

namespace wildkin {

template <class P>
void SetShown(const P& obj, bool on) {
  if (obj) obj->SetActive(on);
}

template <class P>
bool IsShown(const P& obj) {
  return obj && obj->activeSelf();
}

}  // namespace wildkin
