/*
 * Keeps a scene's objects in _objects, which owns them in creation order, and lists the transforms
 * without a parent again in _roots, which holds sibling order. Activate ends loading and hands the
 * components of active objects to the engine in one batch.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"

namespace engine {

Scene::~Scene() = default;

GameObject& Scene::CreateObject(const std::string& name, Transform* parent) {
  if (!HK_ASSERT(!parent || parent->gameObject().scene() == this,
                 "'" + name + "' made in scene \"" + _name + "\" under an object of another one"))
    parent = nullptr;
  auto go = std::make_unique<GameObject>(name);
  GameObject& ref = *go;
  ref._scene = this;
  _objects.push_back(std::move(go));
  if (parent) {
    ref._transform->LinkParent(parent);
    parent->_children.push_back(ref._transform);
    // An object made under an inactive parent starts out inactive in the hierarchy.
    ref._activeInHierarchy = parent->gameObject().activeInHierarchy();
  } else {
    _roots.push_back(ref._transform);
  }
  return ref;
}

GameObject* Scene::Find(const std::string& name) const {
  for (auto& o : _objects)
    if (!o->destroyQueued() && o->name() == name) return o.get();
  return nullptr;
}

// Takes the first match at each level and doesn't backtrack: with two roots named "A", "A/B"
// searches only the first one's children.
GameObject* Scene::FindByPath(const std::string& path) const {
  size_t start = 0;
  const std::vector<Transform*>* level = &_roots;
  GameObject* found = nullptr;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    found = nullptr;
    for (auto* t : *level)
      if (t->gameObject().name() == part && !t->gameObject().destroyQueued()) {
        found = &t->gameObject();
        break;
      }
    if (!found) return nullptr;
    if (slash == std::string::npos) break;
    level = &found->transform().children();
    start = slash + 1;
  }
  return found;
}

void Scene::Activate() {
  _loading = false;
  // Collected before any callback runs, because an Awake that creates objects would grow _objects
  // during the walk.
  std::vector<Component*> comps;
  for (auto& o : _objects) {
    if (!o->activeInHierarchy()) continue;
    for (auto& c : o->components()) comps.push_back(c.get());
  }
  Engine::Instance().AwakeAndEnable(std::move(comps));
}

void Scene::RemoveRoot(Transform* t) {
  _roots.erase(std::remove(_roots.begin(), _roots.end(), t), _roots.end());
}

// An index that is negative or past the end appends.
void Scene::AddRoot(Transform* t, int index) {
  if (index < 0 || index > static_cast<int>(_roots.size()))
    _roots.push_back(t);
  else
    _roots.insert(_roots.begin() + index, t);
}

}  // namespace engine
