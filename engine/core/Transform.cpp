/*
 * Stores only local placement and derives world values by walking up the parent chain on each
 * call, so the world setters first convert into the parent's space. Changes reach TransformTable
 * through Touch or LinkParent, which is how watchers learn of them. SetParent keeps the parent
 * pointer, the sibling list (the parent's children or the scene's roots) and the table in step.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

Transform::~Transform() {
  TransformTable::Release(_entry);
}

void Transform::LinkParent(Transform* parent) {
  _parent = parent;
  TransformTable::SetParent(_entry, parent ? parent->_entry : TransformTable::kNone);
}

Matrix4 Transform::localToWorldMatrix() const {
  Matrix4 local = glm::translate(Matrix4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
                  glm::scale(Matrix4(1.0f), _localScale);
  return _parent ? _parent->localToWorldMatrix() * local : local;
}

Vector3 Transform::position() const {
  if (!_parent) return _localPosition;
  return _parent->TransformPoint(_localPosition);
}

void Transform::SetPosition(const Vector3& p) {
  _localPosition = _parent ? _parent->InverseTransformPoint(p) : p;
  Touch();
}

Quaternion Transform::rotation() const {
  return _parent ? _parent->rotation() * _localRotation : _localRotation;
}

void Transform::SetRotation(const Quaternion& q) {
  Quaternion n = glm::normalize(q);
  _localRotation = _parent ? glm::normalize(glm::inverse(_parent->rotation()) * n) : n;
  Touch();
}

Vector3 Transform::lossyScale() const {
  return _parent ? _parent->lossyScale() * _localScale : _localScale;
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
  // Scale, then rotation, then offset: unrotated, with scale 2 and position (1,0,0), the point
  // (3,0,0) becomes (7,0,0) in the parent's space.
  Vector3 v = _localRotation * (_localScale * p) + _localPosition;
  return _parent ? _parent->TransformPoint(v) : v;
}

// Undoes TransformPoint from the root downwards, so the ancestors' steps come off before this
// transform's own.
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  Vector3 v = _parent ? _parent->InverseTransformPoint(p) : p;
  v = glm::inverse(_localRotation) * (v - _localPosition);
  // An axis scaled to zero can't be inverted; it gives 0 instead of infinity or NaN.
  auto safeDiv = [](float a, float s) { return s != 0.0f ? a / s : 0.0f; };
  return {safeDiv(v.x, _localScale.x), safeDiv(v.y, _localScale.y), safeDiv(v.z, _localScale.z)};
}

void Transform::LookAt(const Vector3& point, const Vector3& worldUp) {
  Vector3 d = point - position();
  // A point closer than about 1e-6 units gives no usable direction, so the rotation stays as it
  // is.
  if (glm::length2(d) < 1e-12f) return;
  SetRotation(Quat::LookRotation(d, worldUp));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == _parent) return;
  if (!HK_ASSERT(!newParent || !newParent->IsChildOf(*this),
                 "cannot parent '" + gameObject().name() + "' under itself or its own child"))
    return;
  if (!HK_ASSERT(!newParent || newParent->gameObject().scene() == gameObject().scene(),
                 "cannot parent '" + gameObject().name() + "' under '" + newParent->gameObject().name() +
                     "' of another scene"))
    return;
  GameObject::MarkHierarchyChanged();
  // World values are read before the relinking, since afterwards they would be derived from the
  // new parent.
  Vector3 wp = position();
  Quaternion wr = rotation();
  Vector3 ws = lossyScale();
  Scene* scene = gameObject().scene();
  if (_parent) {
    auto& sib = _parent->_children;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  } else if (scene) {
    scene->RemoveRoot(this);
  }
  LinkParent(newParent);
  if (_parent) {
    _parent->_children.push_back(this);
  } else if (scene) {
    scene->AddRoot(this);
  }
  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
    // The local scale is the old world scale divided by the new parent's: 6 under a parent of 2
    // becomes 3.
    Vector3 ps = _parent ? _parent->lossyScale() : Vec3::one;
    auto safeDiv = [](float a, float s) { return s != 0.0f ? a / s : 0.0f; };
    _localScale = {safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z)};
    Touch();
  }
  // Needed even when the local placement is kept, because the new parent may differ in active
  // state; a root counts as having an active parent.
  gameObject().RefreshActive(_parent ? _parent->gameObject().activeInHierarchy() : true);
}

Transform& Transform::GetChild(int index) const {
  // Nothing to hand back in a release game either: the guard logs the throw.
  if (!HK_ASSERT(index >= 0 && index < childCount(), "child index out of range"))
    throw std::out_of_range("child index " + std::to_string(index) + " out of range on '" +
                            gameObject().name() + "' (" + std::to_string(childCount()) + " children)");
  return *_children[static_cast<size_t>(index)];
}

void Transform::SetSiblingIndex(int index) {
  std::vector<Transform*>* list = nullptr;
  if (_parent)
    list = &_parent->_children;
  else if (gameObject().scene())
    list = &gameObject().scene()->_roots;
  if (!list) return;
  // Removal comes first, so the index counts the other siblings only: among three, index 5 is
  // clamped to 2, the last place.
  list->erase(std::remove(list->begin(), list->end(), this), list->end());
  index = std::clamp(index, 0, static_cast<int>(list->size()));
  list->insert(list->begin() + index, this);
}

Transform* Transform::Find(const std::string& childName) const {
  for (auto* c : _children)
    if (c->gameObject().name() == childName) return c;
  return nullptr;
}

bool Transform::IsChildOf(const Transform& t) const {
  // The walk starts at this transform itself, which is what makes SetParent refuse a transform as
  // its own parent.
  for (const Transform* p = this; p; p = p->_parent)
    if (p == &t) return true;
  return false;
}

}  // namespace engine
