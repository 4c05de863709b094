#pragma once
#include "engine/content/Template.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

namespace engine {

/// Clones a hierarchy into the active scene: bound fields are copied, references that point
/// inside the original hierarchy point inside the copy. The clone wakes up at once.
GameObject& Instantiate(const GameObject& original);
GameObject& Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation);
/// As a child of `parent`, keeping the original's local placement.
GameObject& Instantiate(const GameObject& original, Transform& parent);
GameObject& Instantiate(const Template& t);
GameObject& Instantiate(const Template& t, const Vector3& position, const Quaternion& rotation);
GameObject& Instantiate(const Template& t, Transform& parent);

/// Instantiate and return the component of type T on the clone's root (throws if absent).
template <class T>
T& InstantiateAs(const Template& t, const Vector3& position, const Quaternion& rotation) {
  GameObject& go = Instantiate(t, position, rotation);
  T* c = go.GetComponent<T>();
  if (!c) throw MissingReferenceError("template '" + t.name() + "' has no such component on its root");
  return *c;
}

/// Clones `original` into `scene` without waking it (used by templates and loaders).
GameObject& CloneInto(const GameObject& original, Scene& scene, Transform* parent);

}  // namespace engine
