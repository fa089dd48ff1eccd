#pragma once
// Makes one care item of the care screen draggable with a finger or the
// mouse: reports pick-up and release to the care controller, hands the item
// over on the drop zone that takes its kind ("ForToys": toys and washing,
// "ForFood": cake and bones) and glides it home when it is let go.

#include <glm/glm.hpp>

#include "kidcare/item_type.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace wildkin {

class KidCareSystem;

class DragDropScript : public Component {
 public:
  Item_Type item = Item_Type::None;
  bool Draggable = false;          // follows the pointer and glides back
  glm::vec2 DragPosOffset{0.0f};   // added to the position on every drag frame

  // Run time.
  glm::vec3 InitialPos{0.0f};       // local position at start: home
  float MousePositionOffsetZ = 0.0f;  // item z minus main camera z (world), at start
  int OwnLayerOrder = 0;            // the sprite's drawing order at start (every item)
  Ref<KidCareSystem> KidCare;

  static constexpr int kHeldLayerOrder = 2;
  static constexpr float kFollow = 0.8f;     // share of the way to the pointer per drag frame
  static constexpr float kHeldZ = -2.0f;     // local z while held
  static constexpr float kGlideRate = 5.0f;  // glide share per second of smoothed frame time
  static constexpr float kHomeRadius = 0.01f;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnMouseDown() override;
  void OnMouseDrag() override;
  void OnMouseUp() override;
  void OnTriggerEnter2D(Collider2D& other) override;

  // The care controller: the one taken at start, else `KidCareSystem::ins`
  // once it is set (items may start before the controller). Null if none.
  KidCareSystem* Care();

  template <class V>
  void Reflect(V& v) {
    v("item", item);
    v("Draggable", Draggable);
    v("DragPosOffset", DragPosOffset);
    // Run-time state, for scenario checks and the inspector.
    v("InitialPos", InitialPos);
    v("MousePositionOffsetZ", MousePositionOffsetZ);
    v("OwnLayerOrder", OwnLayerOrder);
    v("KidCare", KidCare);
  }

 private:
  Routine ButtonBackOnPosition();
  void RestoreLayerOrder();

  bool started_ = false;
  bool careMissingLogged_ = false;
  bool hiddenWithScreen_ = false;  // last hidden by a parent (the care screen), not on its own
};

}  // namespace wildkin
