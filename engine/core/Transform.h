#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TransformTable.h"
#include "engine/math/Vector.h"

namespace engine {

/// Placement of a scene object: local position, rotation and scale relative to its parent.
/// World values are derived on demand from the parent chain.
class Transform : public Component {
 public:
  Transform() : _entry(TransformTable::Acquire()) {}
  ~Transform() override;

  Vector3 localPosition() const { return _localPosition; }
  void SetLocalPosition(const Vector3& p) {
    _localPosition = p;
    Touch();
  }
  Quaternion localRotation() const { return _localRotation; }
  void SetLocalRotation(const Quaternion& q) {
    _localRotation = glm::normalize(q);
    Touch();
  }
  Vector3 localScale() const { return _localScale; }
  void SetLocalScale(const Vector3& s) {
    _localScale = s;
    Touch();
  }
  /// Local rotation as euler degrees.
  Vector3 localEulerAngles() const { return Quat::EulerAngles(_localRotation); }
  void SetLocalEulerAngles(const Vector3& e) {
    _localRotation = Quat::Euler(e);
    Touch();
  }

  /// World position.
  Vector3 position() const;
  void SetPosition(const Vector3& p);
  /// World rotation.
  Quaternion rotation() const;
  void SetRotation(const Quaternion& q);
  /// World rotation as euler degrees.
  Vector3 eulerAngles() const { return Quat::EulerAngles(rotation()); }
  void SetEulerAngles(const Vector3& e) { SetRotation(Quat::Euler(e)); }
  /// Approximate world scale (product of local scales; exact without skewed parents).
  Vector3 lossyScale() const;

  /// World +Z axis of the object; setting it turns the object to face that way (Y up).
  Vector3 forward() const { return rotation() * Vec3::forward; }
  void SetForward(const Vector3& f) { SetRotation(Quat::LookRotation(f, Vec3::up)); }
  Vector3 right() const { return rotation() * Vec3::right; }
  Vector3 up() const { return rotation() * Vec3::up; }
  /// Turns the object so that forward points at `point`.
  void LookAt(const Vector3& point, const Vector3& worldUp = Vec3::up);
  /// Moves by a world-space offset.
  void Translate(const Vector3& delta) { SetPosition(position() + delta); }

  /// Local-to-world matrix.
  Matrix4 localToWorldMatrix() const;
  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }

  /// Parent transform, or nullptr at the root.
  Transform* parent() const { return _parent; }
  /// Re-parents; with worldPositionStays the world placement is kept, else the local one. A new
  /// parent below this transform, or in another scene, is asserted against and refused.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(_children.size()); }
  /// Child by sibling index; a bad index is asserted, then throws std::out_of_range.
  Transform& GetChild(int index) const;
  void SetSiblingIndex(int index);
  /// First direct child with that name, or nullptr.
  Transform* Find(const std::string& childName) const;
  /// True when this is t or below t.
  bool IsChildOf(const Transform& t) const;
  const std::vector<Transform*>& children() const { return _children; }

  /// This transform's entry in the TransformTable, where every change of its placement or
  /// parent is recorded (engine use).
  uint32_t tableEntry() const { return _entry; }

  static void Bind(class Binder<Transform>& b);

 private:
  friend class GameObject;
  friend class Scene;
  friend class Engine;
  void Touch() const { TransformTable::Touch(_entry); }
  // Every change of parent goes through here, so the table always knows the chain.
  void LinkParent(Transform* parent);
  uint32_t _entry;
  Vector3 _localPosition{0.0f};
  Quaternion _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vector3 _localScale{1.0f};
  Transform* _parent = nullptr;
  std::vector<Transform*> _children;
};

}  // namespace engine
