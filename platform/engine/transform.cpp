/*
 * Keeps each transform's cached world position and rotation in step with its local values, and
 * moves transforms between parents. World setters convert to local values first; a refresh then
 * reads the parent and passes down through the children, so a parent must be current before its
 * children are refreshed. World scale is not cached: lossyScale, the matrix and the point
 * conversions walk up the parent chain on every call.
 */
#include "platform/engine/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/internal/engine_hooks.h"
#include "platform/engine/log.h"
#include "platform/engine/math_util.h"

namespace wildkin {

glm::vec3 Transform::localEulerAngles() const { return EulerAngles(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(Euler(degrees)); }
glm::vec3 Transform::eulerAngles() const { return EulerAngles(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(Euler(degrees)); }

// Multiplies axis by axis and ignores rotation: a parent of (2,1,1) and a child of (3,1,1) give
// (6,1,1). With a rotated child under an unevenly scaled parent this is only an approximation.
glm::vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void Transform::RefreshWorld() {
  ++changes_;
  if (parent_) {
    position_ = parent_->TransformPoint(localPosition_);
    // Uses the parent's cached rotation, which must already be current. Normalizing stops rounding
    // errors from building up down a deep chain.
    rotation_ = glm::normalize(parent_->rotation_ * localRotation_);
  } else {
    position_ = localPosition_;
    rotation_ = localRotation_;
  }
  RefreshChildren();
}

void Transform::RefreshChildren() {
  for (Transform* child : children_) child->RefreshWorld();
}

void Transform::RefreshChildPositions() {
  for (Transform* child : children_) {
    // The stamp moves on although the rotation stays the same, because results such as
    // TransformPoint change with the position.
    ++child->changes_;
    child->position_ = TransformPoint(child->localPosition_);
    if (!child->children_.empty()) child->RefreshChildPositions();
  }
}

// Needs a parent. With an unrotated parent at (10,0,0) and scale 2, world (14,0,0) becomes local
// (2,0,0). The world position is then recomputed from the local one, so on an axis where the
// parent's scale is 0 it can differ from `p`.
void Transform::SetPositionUnderParent(const glm::vec3& p) {
  localPosition_ = parent_->InverseTransformPoint(p);
  RefreshWorld();
}

void Transform::SetRotation(const glm::quat& q) {
  // World rotation is parent times local, so the parent's inverse on the left gives the local
  // part.
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation_) * q : q);
}

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
  SetPosition(p);
  SetRotation(q);
}

glm::mat4 Transform::localToWorldMatrix() const {
  // Read from right to left: scale, then rotate, then translate, the same order as TransformPoint.
  glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                    glm::scale(glm::mat4(1.0f), localScale_);
  return parent_ ? parent_->localToWorldMatrix() * local : local;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
  const glm::vec3 q = localPosition_ + localRotation_ * (localScale_ * p);
  return parent_ ? parent_->TransformPoint(q) : q;
}

// Undoes TransformPoint from the outermost parent inwards, and at each level in reverse order:
// translation, rotation, scale. An axis with scale 0 cannot be undone and gives 0 instead of
// infinity or NaN.
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
  const glm::vec3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
  const glm::vec3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
  auto safeDiv = [](float a, float s) { return s == 0.0f ? 0.0f : a / s; };
  return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
          safeDiv(unrotated.z, localScale_.z)};
}

glm::vec3 Transform::TransformVector(const glm::vec3& v) const {
  const glm::vec3 q = localRotation_ * (localScale_ * v);
  return parent_ ? parent_->TransformVector(q) : q;
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
  const glm::vec3 dir = worldTarget - position();
  // The length is squared, so this skips targets closer than about 1e-6 units, which give no
  // usable direction.
  if (glm::dot(dir, dir) < 1e-12f) return;
  SetRotation(LookRotation(dir, worldUp));
}

void Transform::LookAt(const Transform& target, const glm::vec3& worldUp) { LookAt(target.position(), worldUp); }

void Transform::Rotate(const glm::vec3& eulerDegrees, Space relativeTo) {
  const glm::quat q = Euler(eulerDegrees);
  // Multiplying on the right turns about the transform's own axes, on the left about the world
  // axes.
  if (relativeTo == Space::Self)
    SetLocalRotation(localRotation_ * q);
  else
    SetRotation(q * rotation());
}

void Transform::Rotate(const glm::vec3& axis, float angleDegrees, Space relativeTo) {
  const glm::quat q = AngleAxis(angleDegrees, axis);
  if (relativeTo == Space::Self)
    SetLocalRotation(localRotation_ * q);
  else
    SetRotation(q * rotation());
}

void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float angleDegrees) {
  const glm::quat q = AngleAxis(angleDegrees, axis);
  // Turns the offset from the point, then the transform itself by the same rotation. Half a turn
  // about y around the origin takes (1,0,0) to (-1,0,0).
  SetPosition(point + q * (position() - point));
  SetRotation(q * rotation());
}

void Transform::Translate(const glm::vec3& delta, Space relativeTo) {
  SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  // Walks up from the new parent; meeting this transform, even as the first step, would close a
  // loop, and RefreshWorld would then recurse without end.
  for (Transform* t = newParent; t; t = t->parent_) {
    if (t == this) {
      Log::Errorf("engine: cannot parent '{}' under its own child '{}'", owner_->name(), newParent->owner_->name());
      return;
    }
  }
  // Copied before detaching, because the setters below overwrite the cached values and lossyScale
  // reads the old parent chain.
  const glm::vec3 worldPos = position();
  const glm::quat worldRot = rotation();
  const glm::vec3 worldScale = lossyScale();
  DetachFromParent();
  parent_ = newParent;
  if (parent_) {
    parent_->children_.push_back(this);
    owner_->scene_ = parent_->owner_->scene_;
  }
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    const glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
    auto safeDiv = [](float a, float s) { return s == 0.0f ? 0.0f : a / s; };
    // Divides out the new parent's scale: a world scale of 6 under a parent of 2 gives a local 3.
    localScale_ = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                   safeDiv(worldScale.z, parentScale.z)};
  }
  // Needed in both cases: with the local pose kept, the cached values still belong to the old
  // chain; otherwise localScale_ was written directly, which moves the children.
  RefreshWorld();
  EngineHooks::SetParentActivity(*owner_);
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  std::erase(parent_->children_, this);
  parent_ = nullptr;
  ++changes_;  // its world values were read from the chain it left (callers refresh or free the subtree)
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

// Follows the first child matching each part and never goes back to try a later one of the same
// name. An empty path gives null, and "a/" finds the same child as "a".
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* child : at->children_) {
      if (child->owner_->name() == part) {
        next = child;
        break;
      }
    }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return at == this ? nullptr : const_cast<Transform*>(at);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

// Only the order changes, not the pose, so no refresh is needed.
void Transform::SetAsLastSibling() {
  if (!parent_) return;
  std::erase(parent_->children_, this);
  parent_->children_.push_back(this);
}

}  // namespace wildkin
