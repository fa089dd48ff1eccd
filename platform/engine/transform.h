#pragma once
// Position, rotation and scale of a GameObject, local to its parent. The world
// position and rotation are kept current on every change (and passed down to
// the children), because game code reads them far more often than it moves
// things: a read is a plain load. Forward is +z, up is +y, right is +x.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

namespace wildkin {

class GameObject;

enum class Space { World, Self };

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  // Local values.
  const glm::vec3& localPosition() const { return localPosition_; }
  const glm::quat& localRotation() const { return localRotation_; }
  const glm::vec3& localScale() const { return localScale_; }
  void SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    RefreshWorld();
  }
  void SetLocalRotation(const glm::quat& q) {
    localRotation_ = glm::normalize(q);
    RefreshWorld();
  }
  void SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    RefreshWorld();
  }
  glm::vec3 localEulerAngles() const;  // degrees
  void SetLocalEulerAngles(const glm::vec3& degrees);

  // World values.
  const glm::vec3& position() const { return position_; }
  const glm::quat& rotation() const { return rotation_; }
  glm::vec3 lossyScale() const;
  void SetPosition(const glm::vec3& p) {
    if (parent_) {
      SetPositionUnderParent(p);
      return;
    }
    localPosition_ = p;
    position_ = p;
    ++changes_;
    if (!children_.empty()) RefreshChildPositions();
  }
  void SetRotation(const glm::quat& q);
  void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);
  glm::vec3 eulerAngles() const;  // degrees
  void SetEulerAngles(const glm::vec3& degrees);

  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

  glm::mat4 localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

  glm::vec3 TransformPoint(const glm::vec3& p) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
  // Direction: rotation only (no scale), as the game's aiming expects.
  glm::vec3 TransformDirection(const glm::vec3& d) const { return rotation() * d; }
  glm::vec3 InverseTransformDirection(const glm::vec3& d) const { return glm::inverse(rotation()) * d; }
  glm::vec3 TransformVector(const glm::vec3& v) const;

  // Moves on whenever this transform's world pose or scale may have changed,
  // its own or through a parent: while it holds, everything computed from
  // the transform chain (TransformPoint, lossyScale) is unchanged. Callers
  // compare it for equality only.
  uint32_t changeStamp() const { return changes_; }

  // Turns so forward points at the target (nothing happens when it is here).
  void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = glm::vec3(0, 1, 0));
  void LookAt(const Transform& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));
  // Euler degrees applied z, x, then y.
  void Rotate(const glm::vec3& eulerDegrees, Space relativeTo = Space::Self);
  void Rotate(const glm::vec3& axis, float angleDegrees, Space relativeTo = Space::Self);
  void RotateAround(const glm::vec3& point, const glm::vec3& axis, float angleDegrees);
  void Translate(const glm::vec3& delta, Space relativeTo = Space::Self);

  // Hierarchy.
  Transform* parent() const { return parent_; }
  // worldPositionStays keeps the world pose; otherwise the local one is kept.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  Transform& root();
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  // A child by name, or a path "a/b/c" below this transform; includes inactive.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;
  int GetSiblingIndex() const;
  void SetAsLastSibling();

 private:
  friend class GameObject;
  friend class Engine;
  void DetachFromParent();
  void SetPositionUnderParent(const glm::vec3& p);
  // Recomputes the world values of this transform and everything below it.
  void RefreshWorld();
  void RefreshChildren();
  // After a move that kept every rotation in the chain: only the positions
  // below change, so the children's rotations (the same product of the same
  // values) are not computed again.
  void RefreshChildPositions();

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  glm::vec3 position_{0.0f};
  glm::quat rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  uint32_t changes_ = 0;  // see changeStamp
};

}  // namespace wildkin
