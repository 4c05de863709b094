// The Engine's destruction and unload pass: queued and immediate destruction of objects and
// components, and the teardown of whole scenes. The frame loop is in Engine.cpp.
#include <algorithm>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace engine {

void Engine::Destroy(Object& o, float delay) {
  if (!HK_ASSERT(delay >= 0.0f, "Destroy('" + o.name() + "') with a negative delay")) delay = 0.0f;
  if (auto* go = dynamic_cast<GameObject*>(&o); go && go->_destroyQueued) return;
  if (auto* c = dynamic_cast<Component*>(&o); c && c->_destroyQueued) return;
  _destroyQueue.push_back({o.handle(), _time + static_cast<double>(delay)});
}

void Engine::DestroyImmediate(Object& o) {
  DestroyNow(o);
}

void Engine::DestructionPass() {
  for (;;) {
    std::vector<std::shared_ptr<ObjectHandle>> due;
    for (auto& d : _destroyQueue)
      if (d.handle && _time + kTimeEpsilon >= d.due) {
        due.push_back(d.handle);
        d.handle.reset();
      }
    std::erase_if(_destroyQueue, [](const PendingDestroy& d) { return !d.handle || !d.handle->object; });
    if (due.empty()) break;
    for (auto& h : due)
      if (h->object) DestroyNow(*h->object);
  }
}

void Engine::DestroyNow(Object& o) {
  if (auto* go = dynamic_cast<GameObject*>(&o)) {
    DestroyGameObject(*go);
  } else if (auto* c = dynamic_cast<Component*>(&o)) {
    if (!HK_ASSERT(!dynamic_cast<Transform*>(c),
                   "a Transform cannot be destroyed on its own ('" + c->gameObject().name() + "')"))
      return;
    DestroyComponent(*c, true);
  }
}

void Engine::ForgetComponent(Component& c) {
  if (c._awoken && c._frameCallbacks) ForgetLive(c);
  // While a scene is unloaded wholesale, routines and calls of dead owners are swept at once.
  if (_unloading) return;
  _scheduler.Forget(c);
}

void Engine::ForgetLive(Component& c) {
  // Keys stay in place when a slot is emptied, so the search stays valid with holes.
  const LiveKey key = KeyOf(&c);
  auto it = std::lower_bound(_live.begin(), _live.end(), key,
                             [](const LiveEntry& x, const LiveKey& k) { return x.key < k; });
  if (it != _live.end() && it->c == &c) {
    it->c = nullptr;
    _liveHasHoles = true;
  } else {
    _forgottenAdded.insert(key.id);
  }
}

void Engine::DestroyComponent(Component& c, bool unlink) {
  if (c._destroyQueued && unlink) return;
  c._destroyQueued = true;
  GameObject& go = c.gameObject();
  if (c._awoken) {
    if (c._enabled && go.activeInHierarchy()) c.RunOnDisable();
    c.RunOnDestroy();
  }
  ForgetComponent(c);
  EachSystem([&](EngineSystem& s) { s.OnObjectDestroyed(c); });
  c.KillHandle();
  if (unlink) {
    _scheduler.Sweep();
    std::erase_if(go._components, [&c](const std::unique_ptr<Component>& p) { return p.get() == &c; });
  }
}

void Engine::DestroyGameObject(GameObject& root) {
  if (root._destroyQueued) return;
  std::vector<GameObject*> subtree;
  std::vector<Transform*> stack{&root.transform()};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    subtree.push_back(&t->gameObject());
    for (auto* ch : t->children()) stack.push_back(ch);
  }
  for (auto* go : subtree) go->_destroyQueued = true;
  // OnDisable for everything still active, then OnDestroy, then the handles die.
  for (auto* go : subtree) {
    if (!go->activeInHierarchy()) continue;
    for (auto& c : go->_components)
      if (c->_awoken && c->_enabled && !c->_destroyQueued) c->RunOnDisable();
  }
  for (auto* go : subtree)
    for (auto& c : go->_components)
      if (c->_awoken && !c->_destroyQueued) c->RunOnDestroy();
  for (auto* go : subtree) {
    for (auto& c : go->_components) {
      c->_destroyQueued = true;
      ForgetComponent(*c);
      EachSystem([&](EngineSystem& s) { s.OnObjectDestroyed(*c); });
      c->KillHandle();
    }
    EachSystem([&](EngineSystem& s) { s.OnObjectDestroyed(*go); });
    go->KillHandle();
  }
  // Unlink the root from its parent or its scene's roots, then free the whole subtree.
  Transform& rt = root.transform();
  Scene* scene = root._scene;
  if (rt._parent) {
    std::erase(rt._parent->_children, &rt);
    rt.LinkParent(nullptr);
  } else if (scene && scene != _unloading) {
    scene->RemoveRoot(&rt);
  }
  if (scene == _unloading) return;  // freed together at the end of the unload
  _scheduler.Sweep();
  if (scene) {
    std::unordered_set<GameObject*> doomed(subtree.begin(), subtree.end());
    // Take them out before freeing so destructors never see a half-erased list.
    std::vector<std::unique_ptr<GameObject>> freed;
    auto& objs = scene->_objects;
    auto it = std::stable_partition(objs.begin(), objs.end(), [&](const std::unique_ptr<GameObject>& o) {
      return !doomed.count(o.get());
    });
    for (auto j = it; j != objs.end(); ++j) freed.push_back(std::move(*j));
    objs.erase(it, objs.end());
    freed.clear();
  }
}

void Engine::UnloadScene(Scene& s) {
  Scene* outer = _unloading;
  _unloading = &s;
  // Callbacks may create objects in the dying scene; go round until it is empty.
  for (int round = 0; round < 16 && !s._objects.empty(); ++round) {
    std::vector<Ref<GameObject>> roots;
    for (auto* t : s._roots) roots.emplace_back(&t->gameObject());
    for (auto& r : roots)
      if (r) DestroyGameObject(*r);
    for (size_t i = 0; i < s._objects.size(); ++i)
      if (!s._objects[i]->_destroyQueued) DestroyGameObject(*s._objects[i]);
    s._roots.clear();
    std::vector<std::unique_ptr<GameObject>> freed;
    freed.swap(s._objects);
    for (auto& o : freed)
      if (!o->_destroyQueued) s._objects.push_back(std::move(o));
    std::erase(freed, nullptr);
    _scheduler.PurgeDeadOwners();
    freed.clear();
  }
  _unloading = outer;
}

}  // namespace engine
