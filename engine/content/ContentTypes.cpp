/*
 * Enters GameObject, Transform and Template in the registry; the bindings here let content call
 * SetActive on an object and expose nothing of Transform.
 */
#include "engine/content/ContentTypes.h"

#include "engine/content/Codec.h"
#include "engine/content/Template.h"
#include "engine/core/GameObject.h"

namespace engine {

void GameObject::Bind(Binder<GameObject>& b) {
  b.Method("SetActive", &GameObject::SetActive);
}
void Transform::Bind(Binder<Transform>&) {}

void RegisterContentTypes() {
  auto& r = Registry::Get();
  r.Register<GameObject>();
  r.Register<Transform>();
  r.Register<Template>();
}

}  // namespace engine
