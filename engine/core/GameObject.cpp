/*
 * Builds a scene object around its Transform and keeps its cached activity in step with its
 * ancestors. SetActive changes the object's own flag, then RefreshActive carries the result down
 * the tree, an object's own components before its children. Component callbacks start from here
 * only when the object has a scene that is not loading.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(std::string name) {
  SetName(std::move(name));
  // Made like any component, so the frame walks skip it: it has no per-frame callbacks.
  auto t = MakeComponent<Transform>();
  _transform = t.get();
  t->_gameObject = this;
  _components.push_back(std::move(t));
}

GameObject::~GameObject() = default;

void GameObject::AttachComponent(std::unique_ptr<Component> c) {
  if (!HK_ASSERT(c, "no component to attach to '" + name() + "'")) return;
  if (!HK_ASSERT(!c->_gameObject, "a component is attached to one object only")) return;
  Component& ref = *c;
  ref._gameObject = this;
  ref.SetName(name());
  _components.push_back(std::move(c));
  MarkHierarchyChanged();
  if (_scene && !_scene->loading() && _activeInHierarchy) Engine::Instance().AwakeAndEnable({&ref});
}

void GameObject::SetLayer(int layer) {
  if (!HK_ASSERT(layer >= 0 && layer < kLayerCount,
                 "layer " + std::to_string(layer) + " of '" + name() + "' out of range"))
    return;
  if (_layer == layer) return;
  _layer = layer;
  ++s_layerVersion;
}

void GameObject::SetActive(bool value) {
  if (value == _activeSelf) return;
  _activeSelf = value;
  MarkActivityChanged();
  Transform* p = _transform->parent();
  RefreshActive(p ? p->gameObject().activeInHierarchy() : true);
}

void GameObject::RefreshActive(bool parentActive) {
  bool now = _activeSelf && parentActive;
  // Descendants take only this result from above, so no change here means none below. Switching on
  // a child of an inactive parent gives true && false = false, and nothing runs.
  if (now == _activeInHierarchy) return;
  _activeInHierarchy = now;
  bool live = _scene && !_scene->loading() && Engine::HasInstance();
  if (!now) {
    // Children first lose activity too; each gets OnDisable and loses its routines.
    if (live) {
      for (auto& c : _components) {
        if (c->_awoken && c->_enabled && !c->_destroyQueued) {
          c->RunOnDisable();
        }
        // Outside the check above, so a disabled component loses its routines too.
        Engine::Instance().StopRoutines(*c, nullptr);
      }
    }
    for (auto* ch : _transform->children()) ch->gameObject().RefreshActive(false);
  } else {
    if (live) {
      // A separate list, so a component added by a callback does not disturb this walk.
      std::vector<Component*> comps;
      for (auto& c : _components) comps.push_back(c.get());
      Engine::Instance().AwakeAndEnable(std::move(comps));
    }
    // A callback above may have switched us off again.
    if (!_activeInHierarchy) return;
    for (auto* ch : _transform->children()) ch->gameObject().RefreshActive(true);
  }
}

std::string GameObject::path() const {
  std::string p = name();
  // Each step up prepends a parent: "Name", then "Child/Name", then "Root/Child/Name".
  for (const Transform* t = _transform->parent(); t; t = t->parent()) p = t->gameObject().name() + "/" + p;
  return p;
}

}  // namespace engine
